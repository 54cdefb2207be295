/*
 * Presents the controller's flat list of display rows to Qt as a tree. Each index carries its
 * display row in its internal id, so a call turns the index back into that row and asks the
 * controller for the rest; the model stores no rows of its own. Children are looked up by the
 * parent's display row, with -1 for the top level. As ids are positions in the list, rows may only
 * change between the controller's two reset signals.
 */
#include "GridModel.h"

#include "GridDataController.h"
#include "GridRole.h"

GridModel::GridModel(GridDataController& controller, QObject* parent) : QAbstractItemModel(parent), m_controller(controller)
{
    // beginResetModel() and endResetModel() must come as a pair, so the controller has to emit
    // both signals around each change of rows.
    connect(&controller, &GridDataController::rowsAboutToBeReset, this, &GridModel::beginResetModel);
    connect(&controller, &GridDataController::rowsReset, this, &GridModel::endResetModel);
    connect(&controller, &GridDataController::bandsChanged, this, &GridModel::headerChanged);
    connect(&controller, &GridDataController::sortingChanged, this, &GridModel::headerChanged);
}

void GridModel::headerChanged()
{
    // Without columns the last section would be -1, which is no valid range to announce.
    if (m_controller.columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_controller.columnCount() - 1);
}

// An index's internal id is its display row plus one; zero stays free so that
// a default id never names a row.
int GridModel::displayRow(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    // Display row 0 has id 1, and an id of 0 gives -1.
    return static_cast<int>(index.internalId()) - 1;
}

QModelIndex GridModel::indexOfDisplayRow(int row, int column) const
{
    if (row < 0 || row >= m_controller.rowCount() || column < 0 || column >= m_controller.columnCount())
        return {};
    // The index's row is its place among its siblings, while the id holds its place in the whole
    // list.
    return createIndex(m_controller.row(row).indexInParent, column, static_cast<quintptr>(row) + 1);
}

QModelIndex GridModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= m_controller.columnCount() || row < 0)
        return {};
    // Only column 0 has children, as is the custom in Qt's tree models; rowCount() keeps to the
    // same rule.
    if (parent.isValid() && parent.column() != 0)
        return {};
    const std::span<const int> rows = m_controller.children(parent.isValid() ? displayRow(parent) : -1);
    if (static_cast<std::size_t>(row) >= rows.size())
        return {};
    // If the parent's children are display rows 3, 5 and 8, row 1 becomes an index with id 6.
    return createIndex(row, column, static_cast<quintptr>(rows[static_cast<std::size_t>(row)]) + 1);
}

QModelIndex GridModel::parent(const QModelIndex& child) const
{
    const int row = displayRow(child);
    if (row < 0 || row >= m_controller.rowCount())
        return {};
    // A parent of -1 fails the range check there and comes back as an invalid index, which Qt
    // reads as the top level.
    return indexOfDisplayRow(m_controller.row(row).parent, 0);
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return static_cast<int>(m_controller.children(parent.isValid() ? displayRow(parent) : -1).size());
}

int GridModel::columnCount(const QModelIndex&) const
{
    return m_controller.columnCount();
}

bool GridModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    const int row = displayRow(index);
    // Covers foreign and default indexes as well as rows past the present end of the list.
    if (row < 0 || row >= m_controller.rowCount())
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_controller.displayText(row, column);
    case Qt::TextAlignmentRole:
        return static_cast<int>(m_controller.column(column).alignment);
    case GridRole::RawValue:
        return m_controller.value(row, column);
    case GridRole::Record: {
        const GridRow& r = m_controller.row(row);
        // A row that is not a data row answers -1, so a reader cannot take it for a record.
        return r.kind == GridRowKind::Data ? r.record : -1;
    }
    case GridRole::RowPosition:
        return row;
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_controller.columnCount())
        return {};
    const GridColumn& column = m_controller.column(section);
    const auto& bands = m_controller.bands();
    // A band number outside the list gives an empty caption instead of a read past its end.
    const QString bandCaption = column.band >= 0 && column.band < bands.size() ? bands[column.band].caption : QString();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return column.caption;
    case Qt::AccessibleDescriptionRole:
    case GridRole::BandCaption:
        return bandCaption;
    case Qt::TextAlignmentRole:
        return static_cast<int>(column.headerAlignment);
    case GridRole::Band:
        return column.band;
    case GridRole::SortOrder:
        // Qt::AscendingOrder is 0, so an unsorted column must answer with an invalid variant, not
        // with a zero.
        if (const auto order = m_controller.sortOrderOf(section))
            return static_cast<int>(*order);
        return {};
    case GridRole::SortPriority: {
        const int p = m_controller.sortPriorityOf(section);
        // Priority 0 is a real answer, so a negative one becomes an invalid variant.
        return p < 0 ? QVariant() : QVariant(p);
    }
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    const int row = displayRow(index);
    if (row < 0 || row >= m_controller.rowCount())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Lets a view skip asking data rows for children.
    if (m_controller.row(row).kind == GridRowKind::Data)
        f |= Qt::ItemNeverHasChildren;
    return f;
}
