#pragma once

// A display row of the grid: a data row showing one record, a group row
// above the rows that share a grouping value, or a group's footer, the last
// row under a group while group footers show. Display rows are kept in view
// order, depth first, so a row's index is its position when every group is
// expanded.
enum class GridRowKind
{
    Data,
    Group,
    GroupFooter,
};

struct GridRow
{
    GridRowKind kind = GridRowKind::Data;
    int record = -1;  // load-order record index of a data row; for a group row or footer, the group's first record
    int level = 0;    // grouping depth; 0 at the top
    int parent = -1;  // display index of the group row above; -1 at the top
    int indexInParent = 0;  // position among the parent's children
};
