#pragma once

#include <QColor>
#include <QFont>

#include <optional>

// A cell style of the grid library: each part is optional, so that a style
// can set only the font (a bold column) and leave the row's colours in force.
struct GridStyle
{
    std::optional<QColor> background;
    std::optional<QColor> textColor;
    std::optional<QFont> font;

    // A colour stored as the number 0x00BBGGRR (blue, green, red from the top).
    static QColor fromBgr(quint32 bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
};
