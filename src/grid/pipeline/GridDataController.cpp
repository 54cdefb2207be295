/*
 * Holds a grid's bands, columns and view settings, and turns the bound table's visible records
 * into display rows. rebuild reads the records, filterSortGroup starts again from the records
 * already read, and sortGroup from the filtered ones, so a setter enters the chain at the first
 * stage its setting affects. Record numbers pass between the stages in m_visible and m_filtered,
 * and m_rows holds the result that the row queries answer from. Changes to the rows are bracketed
 * by a signal before and one after, so a listener can let go of old row numbers in time. Grouping
 * columns lead the sort keys, and level-indexed code relies on that.
 */
#include "pipeline/GridDataController.h"

#include "Decimal4.h"
#include "TDataSource.h"
#include "texts/GridTextRegistry.h"
#include "TMemTable.h"

#include <algorithm>
#include <numeric>

GridDataController::GridDataController(QObject* parent) : QObject(parent) {}

// QObject cuts its connections only after this class's members are destroyed, so they are cut here
// while a late signal could still find the members alive.
GridDataController::~GridDataController()
{
    for (const auto& c : m_sourceConnections)
        disconnect(c);
    for (const auto& c : m_lookupConnections)
        disconnect(c);
}

void GridDataController::setBands(QList<GridBand> bands)
{
    m_bands = std::move(bands);
    emit bandsChanged();
}

void GridDataController::setBandCaption(int band, const QString& caption)
{
    // An unknown band or an unchanged caption returns before the signal, so listeners don't lay
    // out again for nothing.
    if (band < 0 || band >= m_bands.size() || m_bands[band].caption == caption)
        return;
    m_bands[band].caption = caption;
    emit bandsChanged();
}

// Settings that refer to columns do so by index, not by field name. What stays in range is kept,
// so a sort key on column 3 applies to whatever column is now at 3, and is dropped when only three
// columns remain.
void GridDataController::setColumns(QList<GridColumn> columns)
{
    emit rowsAboutToBeReset();
    m_columns = std::move(columns);
    const int count = columnCount();
    auto inRange = [count](const QList<GridSortKey>& keys) {
        QList<GridSortKey> kept;
        for (const GridSortKey& k : keys) {
            if (k.column >= 0 && k.column < count)
                kept.append(k);
        }
        return kept;
    };
    m_defaultSort = inRange(m_defaultSort);
    std::vector<int> grouping;
    for (const int g : m_groups.columns()) {
        if (canGroupBy(g))
            grouping.push_back(g);
    }
    if (grouping != m_groups.columns())
        m_groups.setColumns(std::move(grouping));
    // The vector is indexed by grouping level, so its length must match the number of grouping
    // columns.
    m_groupOrders.resize(m_groups.columns().size());
    std::erase_if(m_sortedBeforeGrouping, [this](int c) { return !isGrouping(c); });
    // This has to follow the change of the grouping, because the keys are put behind the grouping
    // columns that are left.
    m_sort.setKeys(m_sort.ledByGrouping(groupingColumns(), inRange(m_sort.keys())));
    connectLookups();
    m_summaries.setColumnCount(count);
    // The old rows were built for the old columns. They are dropped and the records detached from
    // the table before listeners hear of the new columns; the rebuild at the end fills the rows
    // again in a second reset.
    m_rows.clear();
    m_records.resolve(nullptr, m_columns);
    emit rowsReset();
    emit columnsChanged();
    rebuild();
}

// The old connections go first; otherwise each call of setColumns would add another rebuild to
// every refresh of a lookup table.
void GridDataController::connectLookups()
{
    for (const auto& c : m_lookupConnections)
        disconnect(c);
    m_lookupConnections.clear();
    for (const GridColumn& column : std::as_const(m_columns)) {
        if (column.lookup && column.lookup->source) {
            // A change of the lookup table changes the texts shown.
            m_lookupConnections.push_back(
                connect(column.lookup->source, &TDataSource::refreshed, this, &GridDataController::rebuild));
        }
    }
}

// The case of the name is ignored, and the first match wins when two columns show the same field.
int GridDataController::columnOfField(QStringView fieldName) const
{
    for (int c = 0; c < m_columns.size(); ++c) {
        if (fieldName.compare(m_columns[c].fieldName, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

void GridDataController::setColumnAlignment(int column, Qt::Alignment horizontal)
{
    if (column < 0 || column >= columnCount())
        return;
    GridColumn& c = m_columns[column];
    // Only the horizontal part of the argument counts. Right and top given to a column that is
    // left and vertically centred makes it right and vertically centred.
    const Qt::Alignment aligned = (horizontal & Qt::AlignHorizontal_Mask) | (c.alignment & Qt::AlignVertical_Mask);
    if (aligned == c.alignment)
        return;
    c.alignment = aligned;
    emit columnChanged(column);
}

void GridDataController::setColumnWidth(int column, int width)
{
    if (column < 0 || column >= columnCount() || width <= 0 || m_columns[column].width == width)
        return;
    m_columns[column].width = width;
    emit columnWidthsChanged();
}

void GridDataController::setColumnVisible(int column, bool visible)
{
    // A hidden key is refused whichever way `visible` points, so its flag can't be changed from
    // here.
    if (column < 0 || column >= columnCount() || m_columns[column].hiddenKey || m_columns[column].visible == visible)
        return;
    m_columns[column].visible = visible;
    emit columnVisibilityChanged(column);
}

bool GridDataController::isColumnShown(int column) const
{
    return column >= 0 && column < columnCount() && m_columns[column].visible && !m_columns[column].hiddenKey;
}

TMemTable* GridDataController::dataSet() const
{
    return m_source ? m_source->DataSet() : nullptr;
}

void GridDataController::setDataSource(TDataSource* source)
{
    if (source == m_source)
        return;
    for (const auto& c : m_sourceConnections)
        disconnect(c);
    m_sourceConnections.clear();
    m_source = source;
    if (source) {
        m_sourceConnections.push_back(connect(source, &TDataSource::refreshed, this, &GridDataController::rebuild));
        m_sourceConnections.push_back(
            connect(source, &TDataSource::dataSetChanged, this, &GridDataController::followDataSet));
        // With m_source null, dataSet() returns null, so followDataSet goes on to rebuild without
        // a table and nothing asks the dying source for one.
        m_sourceConnections.push_back(connect(source, &QObject::destroyed, this, [this] {
            m_source = nullptr;
            followDataSet();
        }));
    }
    followDataSet();
}

// The record lists are emptied along with the rows, so that a resort or a new filter before the
// next rebuild works on nothing and not on record numbers of the earlier table.
void GridDataController::clearRows()
{
    emit rowsAboutToBeReset();
    m_visible.clear();
    m_filtered.clear();
    m_records.resolve(nullptr, m_columns);
    m_rows.clear();
    emit rowsReset();
}

void GridDataController::followDataSet()
{
    // The default keys are compared in the form they would be stored in, with the grouping columns
    // in front; the bare default would differ from the current keys whenever something groups.
    const QList<GridSortKey> defaultKeys = m_sort.ledByGrouping(groupingColumns(), m_defaultSort);
    if (!m_userSorted && m_sort.keys() != defaultKeys) {
        m_sort.setKeys(defaultKeys);
        emit sortingChanged();
    }
    const TMemTable* table = dataSet();
    if (table && table->ControlsDisabled()) {
        // The table's last EnableControls refreshes it: one rebuild then.
        if (!m_rows.isEmpty() || m_records.table())
            clearRows();
        return;
    }
    rebuild();
}

void GridDataController::rebuild()
{
    emit rowsAboutToBeReset();
    m_records.resolve(dataSet(), m_columns);
    m_visible = m_records.visibleRecords();
    filterSortGroup();
    emit rowsReset();
}

void GridDataController::filterSortGroup()
{
    // The filter narrows a fresh copy in place. m_visible stays whole, so loosening the filter
    // brings records back without reading the table.
    m_filtered = m_visible;
    m_filter.apply(m_records, m_filtered);
    sortGroup();
}

void GridDataController::sortGroup()
{
    // A copy is sorted, so m_filtered keeps its load order and every sort starts from the same
    // sequence, whatever order was shown before.
    std::vector<int> sorted = m_filtered;
    m_sort.sort(m_records, sorted);
    m_rows.assign(m_groups.build(m_records, sorted), m_records.tableRecordCount());
    m_summaries.apply(m_records, m_rows);
    if (!ordersBySummary())
        return;
    // Groups ordered by a summary: the summaries of the first pass rank each
    // level's groups, and the records sort again with those ranks in place
    // of the grouping values.
    std::vector<std::vector<int>> ranks;
    // `ranked` keeps pointers to elements of this vector. At most one is added per level, so the
    // reserve rules out a reallocation that would leave those pointers dangling.
    ranks.reserve(m_groupOrders.size());
    std::vector<GridSortStage::RankedKey> ranked;
    for (std::size_t level = 0; level < m_groupOrders.size(); ++level) {
        const GroupOrder& o = m_groupOrders[level];
        // A level ordered by value gets no entry. With three levels and a summary order on level 1
        // alone, `ranks` has one element and `ranked` one key, which carries level 1.
        if (o.summaryColumn < 0 || groupSummary(o.summaryColumn) == GridSummaryKind::None)
            continue;
        ranks.push_back(
            m_summaries.groupRanks(m_rows, static_cast<int>(level), o.summaryColumn, m_records.tableRecordCount()));
        ranked.push_back({static_cast<int>(level), &ranks.back(), o.order});
    }
    sorted = m_filtered;
    m_sort.sort(m_records, sorted, ranked);
    // The second sort may move groups to other display rows, so the rows and the summaries of the
    // first pass are both replaced.
    m_rows.assign(m_groups.build(m_records, sorted), m_records.tableRecordCount());
    m_summaries.apply(m_records, m_rows);
}

bool GridDataController::ordersBySummary() const
{
    return std::any_of(m_groupOrders.begin(), m_groupOrders.end(), [this](const GroupOrder& o) {
        return o.summaryColumn >= 0 && groupSummary(o.summaryColumn) != GridSummaryKind::None;
    });
}

void GridDataController::sortGroupsBy(int level, int summaryColumn, Qt::SortOrder order)
{
    if (level < 0 || static_cast<std::size_t>(level) >= m_groupOrders.size())
        return;
    GroupOrder& o = m_groupOrders[static_cast<std::size_t>(level)];
    if (summaryColumn < 0) {
        o.summaryColumn = -1;
        QList<GridSortKey> keys = m_sort.keys();
        keys[level].order = order;  // the grouping columns lead the keys
        // The level may have been ordered by a summary until now, with its value key already in
        // the wanted direction. applySortKeys would see equal keys and return without sorting, so
        // the rows are sorted here.
        if (keys == m_sort.keys()) {
            resort();
            return;
        }
        applySortKeys(std::move(keys), true);
        return;
    }
    if (groupSummary(summaryColumn) == GridSummaryKind::None)
        return;
    o.summaryColumn = summaryColumn;
    o.order = order;
    resort();
}

int GridDataController::groupSortColumn(int level) const
{
    if (level < 0 || static_cast<std::size_t>(level) >= m_groupOrders.size())
        return -1;
    const GroupOrder& o = m_groupOrders[static_cast<std::size_t>(level)];
    // The chosen column stays stored when its group summary is switched off, but then counts as no
    // summary order, and the level reports -1.
    return o.summaryColumn >= 0 && groupSummary(o.summaryColumn) != GridSummaryKind::None ? o.summaryColumn : -1;
}

Qt::SortOrder GridDataController::groupSortOrder(int level) const
{
    if (groupSortColumn(level) >= 0)
        return m_groupOrders[static_cast<std::size_t>(level)].order;
    const QList<GridSortKey>& keys = m_sort.keys();
    // The key at index `level` belongs to that level's grouping column, since those columns lead
    // the keys.
    return level >= 0 && level < keys.size() ? keys[level].order : Qt::AscendingOrder;
}

void GridDataController::resort()
{
    emit rowsAboutToBeReordered();
    sortGroup();
    emit rowsReordered();
}

void GridDataController::setUserFilter(GridUserFilterStage::Predicate predicate)
{
    emit rowsAboutToBeReset();
    m_filter.setPredicate(std::move(predicate));
    filterSortGroup();
    emit rowsReset();
}

QVariant GridDataController::value(int displayRow, int column) const
{
    if (displayRow < 0 || displayRow >= rowCount())
        return {};
    const GridRow& r = row(displayRow);
    if (r.kind != GridRowKind::Data)
        return {};
    return m_records.value(r.record, column);
}

GridCellNumber GridDataController::number(int displayRow, int column) const
{
    if (displayRow < 0 || displayRow >= rowCount())
        return {};
    const GridRow& r = row(displayRow);
    return r.kind == GridRowKind::Data ? m_records.number(r.record, column) : GridCellNumber();
}

void GridDataController::setDefaultSort(QList<GridSortKey> keys)
{
    m_defaultSort = std::move(keys);
    if (!m_userSorted)
        applySortKeys(m_defaultSort, false);
}

void GridDataController::applySortKeys(QList<GridSortKey> keys, bool byUser)
{
    // Noted before the keys are compared, so a user who picks the order already in force still
    // stops the default from being applied later. Nothing here sets the flag back.
    m_userSorted = m_userSorted || byUser;
    keys = m_sort.ledByGrouping(groupingColumns(), keys);
    if (keys == m_sort.keys())
        return;
    m_sort.setKeys(std::move(keys));
    emit sortingChanged();
    resort();
}

void GridDataController::sortByColumn(int column, bool addToSort)
{
    if (column < 0 || column >= columnCount() || !m_columns[column].sortable)
        return;
    applySortKeys(m_sort.clicked(groupingColumns(), column, addToSort), true);
}

void GridDataController::sortColumnAlone(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount() || !m_columns[column].sortable)
        return;
    applySortKeys(m_sort.sortedAlone(groupingColumns(), column, order), true);
}

void GridDataController::setSortKeys(QList<GridSortKey> keys)
{
    applySortKeys(std::move(keys), true);
}

void GridDataController::clearSorting()
{
    // Applied as the user's choice; otherwise the default sort would return at the next binding.
    applySortKeys(m_sort.withoutNonGrouping(groupingColumns()), true);
}

bool GridDataController::canClearSorting() const
{
    return m_sort.sortsNonGrouping(groupingColumns());
}

bool GridDataController::isGrouping(int column) const
{
    const std::span<const int> grouping = groupingColumns();
    return std::find(grouping.begin(), grouping.end(), column) != grouping.end();
}

bool GridDataController::canGroupBy(int column) const
{
    return column >= 0 && column < columnCount() && m_columns[column].groupable && !m_columns[column].hiddenKey;
}

void GridDataController::regroup(std::vector<int> columns, QList<GridSortKey> keys)
{
    emit rowsAboutToBeReset();
    // A grouping column keeps the order of its groups at its new level.
    const std::span<const int> before = m_groups.columns();
    // Collected in a new vector because the old orders are still being read, and before m_groups
    // changes, because `before` views its columns. Going from columns 2, 5 to 5, 2, column 5 is
    // found at old level 1 and takes that order to level 0.
    std::vector<GroupOrder> orders;
    orders.reserve(columns.size());
    for (const int column : columns) {
        const auto at = std::find(before.begin(), before.end(), column);
        orders.push_back(at == before.end() ? GroupOrder{}
                                            : m_groupOrders[static_cast<std::size_t>(at - before.begin())]);
    }
    m_groupOrders = std::move(orders);
    m_groups.setColumns(std::move(columns));
    const bool sortChanged = keys != m_sort.keys();
    m_sort.setKeys(m_sort.ledByGrouping(groupingColumns(), keys));
    sortGroup();
    emit rowsReset();
    emit groupingChanged();
    if (sortChanged)
        emit sortingChanged();
}

bool GridDataController::groupBy(int column, int level)
{
    if (!canGroupBy(column))
        return false;
    std::vector<int> columns = m_groups.columns();
    // A column that moves is taken out first, so `level` counts among the others. With groups 3,
    // 1, 4, moving 3 to level 1 gives 1, 3, 4; level 9 is cut to 2 and gives 1, 4, 3.
    if (isGrouping(column))
        std::erase(columns, column);
    else if (sortOrderOf(column))
        m_sortedBeforeGrouping.push_back(column);
    const int at = level < 0 ? static_cast<int>(columns.size()) : std::min(level, static_cast<int>(columns.size()));
    columns.insert(columns.begin() + at, column);
    // Only a grouping column put back in its own place gets here, so no reset is needed.
    if (columns == m_groups.columns())
        return true;
    regroup(std::move(columns), m_sort.keys());
    return true;
}

void GridDataController::ungroup(int column)
{
    if (!isGrouping(column))
        return;
    std::vector<int> columns = m_groups.columns();
    std::erase(columns, column);
    QList<GridSortKey> keys = m_sort.keys();
    // An entry here means the column had a sort key before it grouped, so the key stays and only
    // the note is removed. Otherwise the key goes with the grouping.
    const auto wasSorted = std::find(m_sortedBeforeGrouping.begin(), m_sortedBeforeGrouping.end(), column);
    if (wasSorted != m_sortedBeforeGrouping.end())
        m_sortedBeforeGrouping.erase(wasSorted);
    else
        keys.removeIf([column](const GridSortKey& k) { return k.column == column; });
    regroup(std::move(columns), std::move(keys));
}

void GridDataController::reverseGroupOrder(int column)
{
    if (!isGrouping(column))
        return;
    QList<GridSortKey> keys = m_sort.keys();
    for (GridSortKey& k : keys) {
        if (k.column == column)
            k.order = k.order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    applySortKeys(std::move(keys), true);
}

bool GridDataController::canSummarise(int column, GridSummaryKind kind) const
{
    if (column < 0 || column >= columnCount())
        return false;
    if (kind == GridSummaryKind::None || kind == GridSummaryKind::Count)
        return true;
    // A numeric format says so before a table is bound; the field's type
    // once it is, as the sort and the filter decide.
    return !m_columns[column].lookup && (m_columns[column].format.isNumeric() || m_records.isNumberColumn(column));
}

void GridDataController::setFooterSummary(int column, GridSummaryKind kind)
{
    if (!canSummarise(column, kind) || footerSummary(column) == kind)
        return;
    m_summaries.setFooterKind(column, kind);
    // A footer's kind affects neither the rows nor their order, so only the summaries are worked
    // out again.
    m_summaries.apply(m_records, m_rows);
    emit summariesChanged();
}

void GridDataController::setGroupSummary(int column, GridSummaryKind kind)
{
    if (!canSummarise(column, kind) || groupSummary(column) == kind)
        return;
    // Worked out before the kind changes, because ordersBySummary reads the current kinds. The
    // second test catches a stored order that was dormant: if a level is ordered by column 6 and
    // its kind goes from none to a sum, that order takes effect now.
    const bool reorders = ordersBySummary()
                          || std::any_of(m_groupOrders.begin(), m_groupOrders.end(),
                                         [column](const GroupOrder& o) { return o.summaryColumn == column; });
    m_summaries.setGroupKind(column, kind);
    if (reorders) {
        resort();  // the groups' order follows the summary
    } else {
        m_summaries.apply(m_records, m_rows);
    }
    emit summariesChanged();
}

GridSummaryValue GridDataController::groupValue(int displayRow, int column) const
{
    if (displayRow < 0 || displayRow >= rowCount())
        return {};
    const GridRow& r = row(displayRow);
    // A group's summaries are kept under its group row, so a footer looks them up through its
    // parent.
    return m_summaries.group(r.kind == GridRowKind::GroupFooter ? r.parent : displayRow, column);
}

void GridDataController::setGroupFootersShown(bool shown)
{
    if (shown == m_groupFooters)
        return;
    m_groupFooters = shown;
    // Without groups there are no footer rows to add or remove, so the setting is passed on
    // without a reset.
    if (m_groups.columns().empty()) {
        m_groups.setFooters(shown);  // for the next grouping
        return;
    }
    emit rowsAboutToBeReset();
    m_groups.setFooters(shown);
    sortGroup();
    emit rowsReset();
}

void GridDataController::setExpanded(int displayRow, bool expanded)
{
    // The group stage is asked to change only when the state differs, and no signal goes out when
    // it reports false.
    if (m_groups.isExpanded(displayRow) == expanded || !m_groups.setExpanded(displayRow, expanded))
        return;
    emit expansionChanged(displayRow, expanded);
}

void GridDataController::expandAll()
{
    m_groups.expandAll();
    emit expansionReset();
}

void GridDataController::collapseAll()
{
    m_groups.collapseAll();
    emit expansionReset();
}

void GridDataController::expandTo(int displayRow)
{
    if (displayRow < 0 || displayRow >= rowCount())
        return;
    // The walk starts at the parent, so a group row given here is not opened itself.
    for (int p = row(displayRow).parent; p >= 0; p = row(p).parent)
        setExpanded(p, true);
}

int GridDataController::shownRowOf(int displayRow) const
{
    if (displayRow < 0 || displayRow >= rowCount())
        return -1;
    int shown = displayRow;
    // The walk goes outwards and a later closed group replaces an earlier one. For row 7 inside
    // group 5 inside group 0, the answer is 5 if only 5 is closed, and 0 if both are.
    for (int p = row(displayRow).parent; p >= 0; p = row(p).parent) {
        if (!m_groups.isExpanded(p))
            shown = p;
    }
    return shown;
}

int GridDataController::groupColumnOf(int displayRow) const
{
    return m_texts.groupColumnOf(displayRow);
}

QString GridDataController::groupText(int displayRow, const QLocale& locale) const
{
    return m_texts.groupText(displayRow, locale);
}

QString GridDataController::displayText(int displayRow, int column) const
{
    return m_texts.displayText(displayRow, column, QLocale());
}

QString GridDataController::displayText(int displayRow, int column, const QLocale& locale) const
{
    return m_texts.displayText(displayRow, column, locale);
}

QString GridDataController::summaryText(const GridSummaryValue& value, int column, const QLocale& locale) const
{
    // The column's format is needed to write the value, so an unknown column gives an empty text.
    if (column < 0 || column >= columnCount())
        return {};
    return GridSummaryStage::text(value, m_columns[column], locale);
}

QString GridDataController::summaryName(GridSummaryKind kind)
{
    return GridSummaryStage::name(kind);
}
