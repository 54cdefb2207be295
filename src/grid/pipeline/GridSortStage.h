#pragma once

#include "core/GridSortKey.h"

#include <QCollator>
#include <QList>

#include <optional>
#include <span>
#include <vector>

class GridRecordSource;

// The sort order of the grid and the sorting of records by it. Texts compare
// by GridCollation's total order (the locale's collation, case ignored, ties
// by code point), numbers by value, a lookup column by the text it shows,
// nulls first; records equal in every key keep their load order. A text
// field whose ranks in that order the table keeps (GridTextRanker) is
// compared by rank, which orders the same.
//
// The grouping columns, once there are any, lead the order: the edits below
// keep their keys in front and leave them alone.
class GridSortStage final
{
public:
    GridSortStage();

    const QList<GridSortKey>& keys() const { return m_keys; }
    void setKeys(QList<GridSortKey> keys) { m_keys = std::move(keys); }
    std::optional<Qt::SortOrder> orderOf(int column) const;
    int priorityOf(int column) const;  // -1 when not sorted
    const QCollator& collator() const { return m_collator; }

    // The order with `column` as the only key after the grouping columns'.
    QList<GridSortKey> sortedAlone(std::span<const int> grouping, int column, Qt::SortOrder order) const;
    // A click on a column header: alone (or, with `add`, joined to the
    // order), ascending at first and turned round at the next click.
    QList<GridSortKey> clicked(std::span<const int> grouping, int column, bool add) const;
    // The order without the keys of the columns that do not group.
    QList<GridSortKey> withoutNonGrouping(std::span<const int> grouping) const;
    // `keys` with the grouping columns in front, in grouping order: each
    // keeps its direction from `keys`, or else from the current order, or
    // else ascending; the other keys follow in their order.
    QList<GridSortKey> ledByGrouping(std::span<const int> grouping, const QList<GridSortKey>& keys) const;
    // Whether a column that does not group is sorted.
    bool sortsNonGrouping(std::span<const int> grouping) const;

    // A key compared by ranks given per record (smaller first in ascending
    // order) instead of by its column's values: groups ordered by a summary.
    struct RankedKey
    {
        int keyIndex = 0;
        const std::vector<int>* rankOfRecord = nullptr;  // by load-order record
        Qt::SortOrder order = Qt::AscendingOrder;
    };

    // Sorts `records` in place by the keys. Keys on columns the table lacks
    // are passed over.
    void sort(const GridRecordSource& source, std::vector<int>& records, std::span<const RankedKey> ranked = {}) const;

private:
    QList<GridSortKey> m_keys;
    QCollator m_collator;
    QString m_orderName;  // of m_collator's order, for the ranks a table keeps
};
