#pragma once

#include <compare>

// A rectangle of cells, first and last row and column included, from 0.
struct XlsRange
{
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;

    friend constexpr bool operator==(const XlsRange&, const XlsRange&) = default;
};
