#include "GridFonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QString>

namespace GridFonts {

namespace {

const QLatin1StringView kTahoma("Tahoma");

// Folders that ship a scalable Tahoma outside the system's font path.
constexpr const char* kFontFolders[] = {"/usr/share/wine/fonts"};
// Only the regular face: with the bold file there, Cyrillic bold text comes
// out as spaced-out regular letters. Without it the bold weight is drawn from
// the regular outlines, which reads as bold.
constexpr const char* kTahomaFiles[] = {"tahoma.ttf"};

}  // namespace

bool install()
{
    if (!QFontDatabase::hasFamily(kTahoma)) {
        for (const char* folder : kFontFolders) {
            for (const char* file : kTahomaFiles) {
                const QString path = QString::fromLatin1(folder) + QLatin1Char('/') + QLatin1String(file);
                if (QFile::exists(path))
                    QFontDatabase::addApplicationFont(path);
            }
        }
    }
    const bool haveTahoma = QFontDatabase::hasFamily(kTahoma);
    if (haveTahoma)
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), kTahoma);
    return haveTahoma;
}

}  // namespace GridFonts
