/*
 * Indexes a finished row list so that later queries need no walk through the tree. One pass in
 * assign fills the child lists, the data row totals and the record table, and the query methods
 * then read them. The spans from children point into these lists, so they must not be kept across
 * a new assign or clear.
 */
#include "pipeline/GridDisplayRows.h"

#include <algorithm>

void GridDisplayRows::assign(std::vector<GridRow> rows, int recordCount)
{
    m_rows = std::move(rows);
    m_topLevel.clear();
    m_children.assign(m_rows.size(), {});
    m_dataRowsUnder.assign(m_rows.size(), 0);
    m_rowOfRecord.clear();
    m_dataRows = 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        GridRow& r = m_rows[i];
        std::vector<int>& siblings = r.parent < 0 ? m_topLevel : m_children[static_cast<std::size_t>(r.parent)];
        r.indexInParent = static_cast<int>(siblings.size());
        siblings.push_back(static_cast<int>(i));
        if (r.kind != GridRowKind::Data)
            continue;
        ++m_dataRows;
        // Climbs to the top, so a data row under two nested groups counts once for the inner and
        // once for the outer group. Footers and group rows were skipped above.
        for (int p = r.parent; p >= 0; p = m_rows[static_cast<std::size_t>(p)].parent)
            ++m_dataRowsUnder[static_cast<std::size_t>(p)];
        if (r.record >= 0 && r.record < recordCount)
            m_rowOfRecord.emplace_back(r.record, static_cast<int>(i));
    }
    std::sort(m_rowOfRecord.begin(), m_rowOfRecord.end());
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
    // Display rows start at 0, so a pair with -1 sorts before every real pair of this record and
    // the search lands on its first one.
    const auto at = std::lower_bound(m_rowOfRecord.begin(), m_rowOfRecord.end(), std::pair(record, -1));
    return at != m_rowOfRecord.end() && at->first == record ? at->second : -1;
}

int GridDisplayRows::dataRowsUnder(int displayRow) const
{
    if (displayRow < 0 || static_cast<std::size_t>(displayRow) >= m_dataRowsUnder.size())
        return 0;
    return m_dataRowsUnder[static_cast<std::size_t>(displayRow)];
}
