/*
 * Turns the bound table's records into display rows in a fixed chain: the visible records are
 * read, filtered, sorted, grouped and summarised. rebuild runs the whole chain, setUserFilter
 * starts again at the filter and resort at the sort, each from the list the stage before it left
 * behind. A refresh of the data source or of a lookup source leads to rebuild, while a newly bound
 * table comes in through followDataSet. Row changes happen between a pair of signals, the first
 * sent while the old rows still stand.
 */
#include "GridDataController.h"

#include "TDataSource.h"
#include "TMemTable.h"

#include <algorithm>

GridDataController::GridDataController(QObject* parent) : QObject(parent) {}

GridDataController::~GridDataController()
{
    // QObject's own destructor would drop these only after the members are gone, and until then a
    // signal could still reach rebuild.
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
    if (band < 0 || band >= m_bands.size() || m_bands[band].caption == caption)
        return;
    m_bands[band].caption = caption;
    emit bandsChanged();
}

void GridDataController::setColumns(QList<GridColumn> columns)
{
    // Sent before m_columns changes, so a listener that reads the old rows still finds the columns
    // they belong to.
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
    // Sort keys name columns by index, so those beyond the new columns must go: with four columns,
    // keys on 1 and 5 leave only the key on 1.
    m_defaultSort = inRange(m_defaultSort);
    m_sort.setKeys(inRange(m_sort.keys()));
    connectLookups();
    // The rows are emptied within this first reset, so listeners to columnsChanged never meet rows
    // made for the old columns; rebuild then fills them in a reset of its own.
    m_rows.clear();
    m_records.resolve(nullptr, m_columns);
    emit rowsReset();
    emit columnsChanged();
    rebuild();
}

void GridDataController::connectLookups()
{
    // The old connections go first; otherwise a source used both before and after the change would
    // call rebuild one more time after each setColumns.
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
    // Only the horizontal part is taken from the argument: AlignRight on a column set to AlignLeft
    // | AlignVCenter gives AlignRight | AlignVCenter, and a vertical flag passed in is dropped.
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
    // A hiddenKey column keeps its flag whatever is asked; isColumnShown hides it in either case.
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
        // The source is already being destroyed when this runs, so m_source is cleared before
        // followDataSet asks dataSet() for a table.
        m_sourceConnections.push_back(connect(source, &QObject::destroyed, this, [this] {
            m_source = nullptr;
            followDataSet();
        }));
    }
    followDataSet();
}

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
    // Only the keys change here, without a resort: the next rebuild, below or at the table's
    // refresh, sorts by them.
    if (!m_userSorted && m_sort.keys() != m_defaultSort) {
        m_sort.setKeys(m_defaultSort);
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
    // The filter narrows the list it is given, so it works on a copy; m_visible stays whole, and a
    // looser filter can bring records back without reading the table.
    m_filtered = m_visible;
    m_filter.apply(m_records, m_filtered);
    sortGroup();
}

void GridDataController::sortGroup()
{
    // Sorting a copy leaves m_filtered in the order it was read, so the next sort starts from that
    // order and not from the result of this one.
    std::vector<int> sorted = m_filtered;
    m_sort.sort(m_records, sorted);
    // The rows must be in place before the summaries, which are worked out on m_rows.
    m_rows.assign(m_groups.rows(m_records, sorted), m_records.tableRecordCount());
    m_summaries.apply(m_records, m_rows);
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

QString GridDataController::displayText(int displayRow, int column) const
{
    return displayText(displayRow, column, QLocale());
}

QString GridDataController::displayText(int displayRow, int column, const QLocale& locale) const
{
    if (displayRow < 0 || displayRow >= rowCount() || row(displayRow).kind != GridRowKind::Data)
        return {};
    return m_records.displayText(row(displayRow).record, column, locale);
}

void GridDataController::setDefaultSort(QList<GridSortKey> keys)
{
    m_defaultSort = std::move(keys);
    if (!m_userSorted)
        applySortKeys(m_defaultSort, false);
}

void GridDataController::applySortKeys(QList<GridSortKey> keys, bool byUser)
{
    // Set before the test for equal keys: a user who picks the order already in force still counts
    // as having sorted, and later bindings no longer bring back the default order.
    m_userSorted = m_userSorted || byUser;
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
    // Keys on grouping columns stay. This counts as the user's choice, so the default sort does
    // not return at the next binding.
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
