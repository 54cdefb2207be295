#pragma once

#include <QtGlobal>

#include <compare>

// A colour as the workbook stores it: red, green and blue, eight bits each.
struct XlsRgb
{
    quint8 red = 0;
    quint8 green = 0;
    quint8 blue = 0;

    friend constexpr bool operator==(XlsRgb, XlsRgb) = default;
    friend constexpr auto operator<=>(XlsRgb, XlsRgb) = default;
};
