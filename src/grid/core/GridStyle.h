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
};
