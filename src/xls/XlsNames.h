#pragma once

#include <QString>

// The names a workbook file and its sheet get.
class XlsNames final
{
public:
    XlsNames() = delete;

    static constexpr int kMaxSheetNameLength = 31;

    // The path with the extension of its file name (from the last period of
    // the name to its end) replaced by a period and `extension`; a name
    // without a period gets them appended. An empty `extension` leaves the
    // path as it is.
    static QString withExtension(const QString& path, const QString& extension);

    // The base name of `path`: no folder, no extension.
    static QString baseName(const QString& path);

    // A sheet name from `text`: the characters a sheet name may not hold
    // removed (: \ / ? * [ ], control characters, an apostrophe at either
    // end), cut to 31 characters; "Аркуш1" when nothing is left.
    static QString sheetName(const QString& text);
};
