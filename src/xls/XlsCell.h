#pragma once

#include <QString>

// One cell of the sheet. Format 0 is the workbook's default cell format;
// the sheet hands out other numbers for the formats added to it.
struct XlsCell
{
    enum class Kind : quint8
    {
        Blank,
        Text,
        Number
    };

    Kind kind = Kind::Blank;
    bool merged = false;  // covered by a merged range
    quint16 format = 0;
    double number = 0;
    QString text;
};
