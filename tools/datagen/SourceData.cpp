#include "SourceData.h"

#include <QDir>

namespace datagen::SourceData {

QString folder()
{
    return QStringLiteral(VERK_SOURCE_DATA_DIR);
}

QString territories()
{
    return QDir(folder()).filePath(QStringLiteral("territories.tsv"));
}

QString schoolTypes()
{
    return QDir(folder()).filePath(QStringLiteral("school-types.tsv"));
}

QString settlements()
{
    return QDir(folder()).filePath(QStringLiteral("settlements.tsv"));
}

}  // namespace datagen::SourceData
