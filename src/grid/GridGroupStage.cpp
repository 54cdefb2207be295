/*
 * Wraps each sorted record in a data row, one for one and in the same order, without group rows.
 */
#include "GridGroupStage.h"

std::vector<GridRow> GridGroupStage::rows(const GridRecordSource&, const std::vector<int>& sortedRecords) const
{
    std::vector<GridRow> rows;
    rows.reserve(sortedRecords.size());
    for (const int record : sortedRecords) {
        GridRow row;
        row.kind = GridRowKind::Data;
        row.record = record;
        rows.push_back(row);
    }
    return rows;
}
