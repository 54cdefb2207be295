/*
 * Keeps the display rows as one flat list and derives from it, in a single pass, the children of
 * each row and the way back from a record to its row. The spans from children() point into these
 * lists and hold only until the next assign.
 */
#include "GridDisplayRows.h"

void GridDisplayRows::assign(std::vector<GridRow> rows, int recordCount)
{
    m_rows = std::move(rows);
    m_topLevel.clear();
    m_children.assign(m_rows.size(), {});
    m_rowOfRecord.assign(static_cast<std::size_t>(std::max(recordCount, 0)), -1);
    m_dataRows = 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        GridRow& r = m_rows[i];
        // A parent is an index into the same list, negative at the top: a group at 0 with data
        // rows 1 and 2 gives m_topLevel {0}, m_children[0] {1, 2}, and indexInParent 0 and 1 for
        // the two.
        std::vector<int>& siblings = r.parent < 0 ? m_topLevel : m_children[static_cast<std::size_t>(r.parent)];
        r.indexInParent = static_cast<int>(siblings.size());
        siblings.push_back(static_cast<int>(i));
        if (r.kind != GridRowKind::Data)
            continue;
        ++m_dataRows;
        if (r.record >= 0 && static_cast<std::size_t>(r.record) < m_rowOfRecord.size())
            m_rowOfRecord[static_cast<std::size_t>(r.record)] = static_cast<int>(i);
    }
}

std::span<const int> GridDisplayRows::children(int parentRow) const
{
    if (parentRow < 0)
        return m_topLevel;
    if (static_cast<std::size_t>(parentRow) >= m_children.size())
        return {};
    return m_children[static_cast<std::size_t>(parentRow)];
}

int GridDisplayRows::rowOfRecord(int record) const
{
    if (record < 0 || static_cast<std::size_t>(record) >= m_rowOfRecord.size())
        return -1;
    return m_rowOfRecord[static_cast<std::size_t>(record)];
}
