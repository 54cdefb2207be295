#pragma once

#include <vector>

// What measuring a view's rows needs of its columns, taken once for many rows
// while nothing changes the columns shown or the styles: the height of one
// line in the shown columns that do not wrap, and the shown ones that do
// (model sections), whose texts decide the rest. See GridView::rowMeasure.
struct GridRowMeasure
{
    int oneLine = 0;
    std::vector<int> wrapping;
};
