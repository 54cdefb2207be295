#pragma once

#include "core/GridSummary.h"

#include <vector>

class GridDisplayRows;
class GridRecordSource;

// The summaries of the footer and of the groups, worked out over the display
// rows: a footer summary over every data row (the rows the user's filter
// keeps), a group summary over the data rows of each group. Each column has
// at most one footer kind and one group kind. Summaries are read beside the
// rows, never mixed into them.
class GridSummaryStage final
{
public:
    void setColumnCount(int count);
    GridSummaryKind footerKind(int column) const;
    GridSummaryKind groupKind(int column) const;
    void setFooterKind(int column, GridSummaryKind kind);
    void setGroupKind(int column, GridSummaryKind kind);

    void apply(const GridRecordSource& source, const GridDisplayRows& rows);

    // After apply(): the footer summary of a column, and a group row's.
    GridSummaryValue footer(int column) const;
    GridSummaryValue group(int displayRow, int column) const;

private:
    std::vector<GridSummaryKind> m_footerKinds;
    std::vector<GridSummaryKind> m_groupKinds;
    std::vector<GridSummaryValue> m_footer;               // per column
    std::vector<int> m_groupSlot;                         // per display row: index into m_groups; -1
    std::vector<std::vector<GridSummaryValue>> m_groups;  // per group row, per column
};
