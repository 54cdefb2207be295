#pragma once

#include "XlsFont.h"
#include "XlsRgb.h"

#include <optional>

enum class XlsHorizontalAlignment : quint8
{
    Left = 1,
    Centre = 2,
    Right = 3
};

// Everything a cell's look needs: its font, horizontal alignment (the text
// always hangs from the top), wrapping, a thin line on each side that has a
// colour, and a solid fill or none.
struct XlsCellFormat
{
    XlsFont font;
    XlsHorizontalAlignment alignment = XlsHorizontalAlignment::Left;
    bool wrap = true;
    std::optional<XlsRgb> borderLeft;
    std::optional<XlsRgb> borderRight;
    std::optional<XlsRgb> borderTop;
    std::optional<XlsRgb> borderBottom;
    std::optional<XlsRgb> fill;

    // The same thin line on all four sides.
    void setBorders(XlsRgb color) { borderLeft = borderRight = borderTop = borderBottom = color; }

    friend bool operator==(const XlsCellFormat&, const XlsCellFormat&) = default;
};
