#pragma once

#include <Qt>

// One level of the sort order: a column of the controller and its direction.
struct GridSortKey
{
    int column = -1;
    Qt::SortOrder order = Qt::AscendingOrder;

    friend bool operator==(const GridSortKey&, const GridSortKey&) = default;
};
