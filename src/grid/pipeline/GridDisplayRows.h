#pragma once

#include "pipeline/GridRow.h"

#include <span>
#include <utility>
#include <vector>

// The last stage's product and the one truth of what the grid shows: group
// rows and data rows in view order (depth first), each with its level and
// parent. The view paints them, the clipboard and the export read them.
class GridDisplayRows final
{
public:
    // Takes rows whose kind, record, level and parent are set; works out the
    // children of each row and where each record shows. `recordCount` is the
    // bound table's.
    void assign(std::vector<GridRow> rows, int recordCount);
    void clear() { assign({}, 0); }

    int count() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    const GridRow& at(int displayRow) const { return m_rows[static_cast<std::size_t>(displayRow)]; }
    // The display rows under a group row, or the top-level rows for -1.
    std::span<const int> children(int parentRow) const;
    // The display row of a record's data row; -1 when the record is not shown.
    int rowOfRecord(int record) const;
    int dataRowCount() const { return m_dataRows; }
    // How many data rows a group row holds, at every level below it; 0 for
    // any other row.
    int dataRowsUnder(int displayRow) const;

private:
    std::vector<GridRow> m_rows;
    std::vector<int> m_topLevel;
    std::vector<std::vector<int>> m_children;  // per display row; empty for data rows
    std::vector<int> m_dataRowsUnder;          // per display row
    // (record, display row) of every data row, by record: what a rebinding
    // costs grows with the rows shown, not with the table's records.
    std::vector<std::pair<int, int>> m_rowOfRecord;
    int m_dataRows = 0;
};
