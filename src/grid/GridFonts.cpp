/*
 * Makes Tahoma available to Qt, loading it from Wine's font folder if no installed family has that
 * name, and lets it stand in for MS Sans Serif.
 */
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
constexpr const char* kTahomaFiles[] = {"tahoma.ttf", "tahomabd.ttf"};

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
    // Asked again, since the files may be absent or fail to load; without Tahoma no substitution
    // is set.
    const bool haveTahoma = QFontDatabase::hasFamily(kTahoma);
    if (haveTahoma)
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), kTahoma);
    return haveTahoma;
}

}  // namespace GridFonts
