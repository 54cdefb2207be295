#pragma once

#include "XlsRgb.h"

#include <QString>

#include <optional>

// The font of a cell format. Black text and no colour both mean the
// automatic colour: spreadsheet programs draw it in the window-text colour.
struct XlsFont
{
    QString name = QStringLiteral("Arial");
    quint16 heightTwips = 200;  // the point size × 20
    bool bold = false;
    bool italic = false;
    bool underline = false;  // single underline
    bool strikeOut = false;
    quint8 charSet = 1;  // 0 ANSI, 1 default, 204 Cyrillic…
    std::optional<XlsRgb> color;

    friend bool operator==(const XlsFont&, const XlsFont&) = default;
};
