#pragma once

#include "core/GridBand.h"
#include "core/GridColumn.h"
#include "core/GridSortKey.h"
#include "core/GridSummary.h"
#include "pipeline/GridDisplayRows.h"
#include "pipeline/GridGroupStage.h"
#include "pipeline/GridRow.h"
#include "pipeline/GridRowTexts.h"
#include "pipeline/GridSortStage.h"
#include "pipeline/GridSummaryStage.h"
#include "pipeline/GridUserFilterStage.h"
#include "source/GridCellNumber.h"
#include "source/GridRecordSource.h"
#include "TDataSource.h"
#include "TMemTable.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <optional>
#include <span>
#include <vector>

// What a grid shows, worked out in stages: the bound table's visible records
// (GridRecordSource) → the user's filter → the sort order → groups →
// summaries → the display rows. The banded view paints these rows and the
// export reads the same rows, so there is one truth for "what the grid
// shows". Each stage has its own settings; changing one runs the pipeline
// from that stage on and keeps every other setting.
//
// The controller follows the table through its data source: every refresh of
// the table reads the records again (a reset). When a table is bound while
// its controls are disabled, the rows wait for the refresh its last
// EnableControls raises. A change of the sort order only reorders the rows
// (rowsAboutToBeReordered / rowsReordered), so views keep their focus.
//
// The view settings (columns' alignment and visibility, the sort order, and
// the filter) belong to the controller and survive a re-binding; nothing is
// stored anywhere else.
class GridDataController final : public QObject
{
    Q_OBJECT

public:
    explicit GridDataController(QObject* parent = nullptr);
    ~GridDataController() override;
    Q_DISABLE_COPY_MOVE(GridDataController)

    // --- shape ---
    void setBands(QList<GridBand> bands);
    const QList<GridBand>& bands() const { return m_bands; }
    void setBandCaption(int band, const QString& caption);
    // The columns; the sort keys on columns that remain are kept.
    void setColumns(QList<GridColumn> columns);
    const QList<GridColumn>& columns() const { return m_columns; }
    const GridColumn& column(int column) const { return m_columns[column]; }
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    int columnOfField(QStringView fieldName) const;  // -1 when none
    // The field that identifies a record ("RecId").
    void setKeyField(const QString& fieldName) { m_keyField = fieldName; }
    const QString& keyField() const { return m_keyField; }

    // --- per-column view settings ---
    void setColumnAlignment(int column, Qt::Alignment horizontal);
    // A column's design width, its share when the columns fill the view.
    void setColumnWidth(int column, int width);
    // Shows or hides a column the user may see; hidden keys stay hidden.
    void setColumnVisible(int column, bool visible);
    bool isColumnShown(int column) const;

    // --- binding ---
    void setDataSource(TDataSource* source);  // null detaches
    TDataSource* dataSource() const { return m_source; }
    TMemTable* dataSet() const;
    const GridRecordSource& recordSource() const { return m_records; }

    // --- user filter ---
    void setUserFilter(GridUserFilterStage::Predicate predicate);
    bool hasUserFilter() const { return m_filter.isActive(); }

    // --- sorting ---
    // The order the rows take while the user has not sorted; applied again
    // at every binding until the user sorts.
    void setDefaultSort(QList<GridSortKey> keys);
    const QList<GridSortKey>& sortKeys() const { return m_sort.keys(); }
    bool userSorted() const { return m_userSorted; }
    // A click on a column header: by that column alone, ascending, then
    // descending at the next click; with `addToSort`, the column joins the
    // sort order (or turns round if it is in it already).
    void sortByColumn(int column, bool addToSort);
    // By `column` alone in `order`; the grouping columns keep their keys in front.
    void sortColumnAlone(int column, Qt::SortOrder order);
    // The user's sort order as a whole.
    void setSortKeys(QList<GridSortKey> keys);
    // Removes the sorting of every column that does not group.
    void clearSorting();
    // Whether clearSorting() would change anything.
    bool canClearSorting() const;
    std::optional<Qt::SortOrder> sortOrderOf(int column) const { return m_sort.orderOf(column); }
    int sortPriorityOf(int column) const { return m_sort.priorityOf(column); }
    const QCollator& collator() const { return m_sort.collator(); }

    // --- grouping ---
    // The grouping columns, outermost first. Each leads the sort order in
    // its place and leaves the view's header while it groups.
    std::span<const int> groupingColumns() const { return m_groups.columns(); }
    bool isGrouping(int column) const;
    bool canGroupBy(int column) const;
    // Groups by `column` at `level` among the grouping columns (the last for
    // -1); a grouping column moves there. Every group starts closed. False
    // when the column cannot group.
    bool groupBy(int column, int level = -1);
    // Ends grouping by `column`. A column the user had sorted before it
    // grouped stays sorted; one that grouping sorted no longer is.
    void ungroup(int column);
    // Turns the order of a grouping column's groups round.
    void reverseGroupOrder(int column);
    // The grouping column a group row stands for; -1 for a data row.
    int groupColumnOf(int displayRow) const;
    // What a group row shows: the column's caption, the value as the column
    // shows it and the group's count of data rows, then each group summary
    // after three spaces with its column's caption
    // ("Type : lyceum (9)   Pupils, Sum: 1234"); empty for a data row.
    QString groupText(int displayRow, const QLocale& locale = QLocale()) const;

    // --- summaries ---
    // Whether a column offers a kind: a count (and none) on every column, a
    // sum, minimum, maximum and average on columns that show numbers of
    // their own (not through a lookup): of a numeric format, or of a number
    // field of the bound table.
    bool canSummarise(int column, GridSummaryKind kind) const;
    GridSummaryKind footerSummary(int column) const { return m_summaries.footerKind(column); }
    GridSummaryKind groupSummary(int column) const { return m_summaries.groupKind(column); }
    void setFooterSummary(int column, GridSummaryKind kind);
    void setGroupSummary(int column, GridSummaryKind kind);
    GridSummaryValue footerValue(int column) const { return m_summaries.footer(column); }
    // A group row's summary, or that of a group footer's group.
    GridSummaryValue groupValue(int displayRow, int column) const;
    // A summary as the grid shows it: sums, minimums and maximums in the
    // column's format, averages with two decimals, counts as plain digits;
    // empty for an empty summary.
    QString summaryText(const GridSummaryValue& value, int column, const QLocale& locale = QLocale()) const;
    // A summary's name as the footer menu gives it ("Сума").
    static QString summaryName(GridSummaryKind kind);

    // The order of the groups of a grouping level: by their value (the
    // grouping column's sort, `summaryColumn` -1) or by the group summary of
    // `summaryColumn`, ascending or descending. A summary order gives way to
    // the value's once the column's group summary is gone.
    void sortGroupsBy(int level, int summaryColumn, Qt::SortOrder order);
    int groupSortColumn(int level) const;  // -1: by value
    Qt::SortOrder groupSortOrder(int level) const;

    // Group footers: the setting, kept while nothing groups; they show only
    // while the view is grouped.
    void setGroupFootersShown(bool shown);
    bool groupFootersSetting() const { return m_groupFooters; }
    bool groupFootersShown() const { return m_groupFooters && !m_groups.columns().empty(); }

    // --- open and closed groups ---
    bool isExpanded(int displayRow) const { return m_groups.isExpanded(displayRow); }
    void setExpanded(int displayRow, bool expanded);
    // Opens or closes every group; the export opens them all.
    void expandAll();
    void collapseAll();
    // Opens every group above a row.
    void expandTo(int displayRow);
    // The row itself while it shows, else the outermost closed group above it.
    int shownRowOf(int displayRow) const;

    // --- display rows ---
    const GridDisplayRows& displayRows() const { return m_rows; }
    int rowCount() const { return m_rows.count(); }
    const GridRow& row(int displayRow) const { return m_rows.at(displayRow); }
    std::span<const int> children(int parentRow) const { return m_rows.children(parentRow); }
    int rowOfRecord(int record) const { return m_rows.rowOfRecord(record); }
    // The raw value of a cell: null, QString, int or Decimal4; a lookup
    // column gives its key value. Null for a group row.
    QVariant value(int displayRow, int column) const;
    // The number a data row's cell holds where its column shows numbers of
    // its own (GridRecordSource::number); none for a group row.
    GridCellNumber number(int displayRow, int column) const;
    // What the cell shows: the formatted value, or a lookup column's text; a
    // group row shows its text (groupText) in every column, a group footer
    // its group summary of the column (empty where there is none).
    QString displayText(int displayRow, int column) const;
    QString displayText(int displayRow, int column, const QLocale& locale) const;

    // Reads the visible records again and runs every stage.
    void rebuild();
    // Sorts the rows again without reading the table.
    void resort();

signals:
    void rowsAboutToBeReset();
    void rowsReset();
    // The same rows in another order; display row numbers change.
    void rowsAboutToBeReordered();
    void rowsReordered();
    void columnsChanged();
    // A column's alignment changed: its cells repaint.
    void columnChanged(int column);
    void columnVisibilityChanged(int column);
    void columnWidthsChanged();
    void bandsChanged();
    void sortingChanged();
    // The grouping columns changed (inside a reset of the rows).
    void groupingChanged();
    // One group opened or closed; many at once.
    void expansionChanged(int displayRow, bool expanded);
    void expansionReset();
    // The summaries' kinds or values changed without a change of the rows.
    void summariesChanged();

private:
    void followDataSet();
    void connectLookups();
    void filterSortGroup();
    void sortGroup();
    void applySortKeys(QList<GridSortKey> keys, bool byUser);
    void regroup(std::vector<int> columns, QList<GridSortKey> keys);
    void clearRows();

    QList<GridBand> m_bands;
    QList<GridColumn> m_columns;
    QString m_keyField = QStringLiteral("RecId");

    QPointer<TDataSource> m_source;
    std::vector<QMetaObject::Connection> m_sourceConnections;
    std::vector<QMetaObject::Connection> m_lookupConnections;

    GridRecordSource m_records;
    GridUserFilterStage m_filter;
    GridSortStage m_sort;
    GridGroupStage m_groups;
    GridSummaryStage m_summaries;
    GridDisplayRows m_rows;
    GridRowTexts m_texts{m_columns, m_records, m_groups, m_rows, m_summaries};

    std::vector<int> m_visible;   // the table's visible records, as read
    std::vector<int> m_filtered;  // those the user's filter keeps, in load order

    QList<GridSortKey> m_defaultSort;
    bool m_userSorted = false;
    bool m_groupFooters = false;
    struct GroupOrder
    {
        int summaryColumn = -1;
        Qt::SortOrder order = Qt::AscendingOrder;
    };
    std::vector<GroupOrder> m_groupOrders;  // per grouping level

    bool ordersBySummary() const;
    std::vector<int> m_sortedBeforeGrouping;  // grouping columns the user had sorted
};
