#pragma once

#include <QString>

// Checks a finished .xlsx package before it takes a target's place: the zip
// opens, and every XML part in it is complete, ending in the closing tag of
// its root element. A part cut short while it was staged on disk fails.
class XlsxPackageCheck final
{
public:
    XlsxPackageCheck() = delete;

    // Empty when the package is whole; else what is wrong, in words that
    // follow "Cannot write FILE: ".
    static QString check(const QString& path);

    // Whether `xml` ends in the closing tag of its first element, after any
    // trailing white space.
    static bool isComplete(QByteArrayView xml);
};
