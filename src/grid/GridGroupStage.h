#pragma once

#include "GridRow.h"

#include <vector>

class GridRecordSource;

// Turns the sorted records into display rows: under each grouping column a
// group row above the records that share its value, the data rows one level
// deeper. The grouping columns lead the sort order, so a group's records
// stand together. While no column groups, every record is a top-level data
// row in sorted order.
class GridGroupStage final
{
public:
    // The grouping columns, outermost first.
    const std::vector<int>& columns() const { return m_columns; }

    std::vector<GridRow> rows(const GridRecordSource& source, const std::vector<int>& sortedRecords) const;

private:
    std::vector<int> m_columns;
};
