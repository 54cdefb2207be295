#pragma once

#include "pipeline/GridRow.h"

#include <QSet>
#include <QString>

#include <vector>

class GridRecordSource;

// Turns the sorted records into display rows: under each grouping column a
// group row above the records that share its value, the data rows one level
// deeper. The grouping columns lead the sort order, so a group's records
// stand together. While no column groups, every record is a top-level data
// row in sorted order.
//
// Records share a group when the column's values are equal as the sort
// compares them: texts that differ in any way stay apart, numbers by value,
// a lookup column by the text it shows, and every null (or missing lookup
// text) forms one group of its own.
//
// The stage also keeps which groups are open. A group is known by its path
// of values from the outermost level, so a group stays open across a new
// sort, a change of the user's filter or a re-binding while the same value
// path exists; a change of the grouping columns closes every group.
class GridGroupStage final
{
public:
    // The grouping columns, outermost first.
    const std::vector<int>& columns() const { return m_columns; }
    // New grouping columns; every group starts closed.
    void setColumns(std::vector<int> columns);
    // Whether each group ends with a footer row.
    void setFooters(bool footers) { m_footers = footers; }
    bool hasFooters() const { return m_footers && !m_columns.empty(); }

    // The display rows of `sortedRecords`; remembers each group row's path.
    std::vector<GridRow> build(const GridRecordSource& source, const std::vector<int>& sortedRecords);

    // --- open and closed groups, by display row of the last build ---
    bool isExpanded(int displayRow) const;
    // False when the row is not a group row of the last build.
    bool setExpanded(int displayRow, bool expanded);
    void expandAll();
    void collapseAll();

private:
    QString levelKey(const GridRecordSource& source, int record, int column) const;
    void closeGroups(std::vector<GridRow>& rows, std::vector<int>& openRows, int fromLevel);

    std::vector<int> m_columns;
    bool m_footers = false;
    QSet<QString> m_expandedPaths;
    std::vector<QString> m_pathOfRow;  // per display row; null for a data row
    std::vector<char> m_expandedRow;   // per display row
};
