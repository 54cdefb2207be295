#pragma once

#include "core/GridColumn.h"
#include "core/GridSummary.h"

#include <QLocale>
#include <QString>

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

    // Each group of `level` ranked by its summary of `summaryColumn` (empty
    // summaries first, equal ones in their present order), given to every
    // record of the group; -1 for the records of no group. For sorting the
    // groups by a summary.
    std::vector<int> groupRanks(const GridDisplayRows& rows, int level, int summaryColumn, int recordCount) const;

    // A summary as its column shows it: a count as a whole number, an
    // average with two decimals, the others in the column's format; empty
    // for no value.
    static QString text(const GridSummaryValue& value, const GridColumn& column, const QLocale& locale);
    // The kind's name as the footer menu reads it ("Sum").
    static QString name(GridSummaryKind kind);

private:
    std::vector<GridSummaryKind> m_footerKinds;
    std::vector<GridSummaryKind> m_groupKinds;
    std::vector<GridSummaryValue> m_footer;               // per column
    std::vector<int> m_groupSlot;                         // per display row: index into m_groups; -1
    std::vector<std::vector<GridSummaryValue>> m_groups;  // per group row, per column
};
