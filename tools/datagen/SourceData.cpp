/*
 * Builds the paths of the source data files without checking that they exist.
 */
#include "SourceData.h"

#include <QCoreApplication>
#include <QDir>

namespace datagen::SourceData {

QString folder()
{
    // applicationDirPath needs a QCoreApplication to exist already. cleanPath resolves ".." in the
    // text alone, without touching the disk.
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(VERK_DATADIR_FROM_BIN)));
}

QString territories(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("territories.tsv"));
}

QString schoolTypes(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("school-types.tsv"));
}

QString settlements(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("settlements.tsv"));
}

}  // namespace datagen::SourceData
