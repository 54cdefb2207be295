/*
 * Turns the controller's flat list of display rows into a tree for Qt's views, holding no cell
 * values itself but two maps between model sections and controller columns. An index carries its
 * display row in its internal id, so it leads straight to a controller row, whose kind then
 * decides how data() answers. The controller's signals drive the change notices: a reset rebuilds
 * the maps between its begin and its end, while a reorder notes the records behind the persistent
 * indexes first and finds their rows again afterwards.
 */
#include "view/GridModel.h"

#include "core/GridRole.h"
#include "pipeline/GridDataController.h"
#include "view/GridSummaryReading.h"

GridModel::GridModel(GridDataController& controller, QObject* parent)
    : QAbstractItemModel(parent), m_controller(controller)
{
    connect(&controller, &GridDataController::rowsAboutToBeReset, this, &GridModel::beginResetModel);
    connect(&controller, &GridDataController::rowsReset, this, [this] {
        mapColumns();  // columns change only inside a reset
        endResetModel();
    });
    connect(&controller, &GridDataController::bandsChanged, this, &GridModel::headerChanged);
    connect(&controller, &GridDataController::sortingChanged, this, &GridModel::headerChanged);
    connect(&controller, &GridDataController::rowsAboutToBeReordered, this, &GridModel::beginReorder);
    connect(&controller, &GridDataController::rowsReordered, this, &GridModel::endReorder);
    connect(&controller, &GridDataController::columnChanged, this, &GridModel::columnChanged);
    mapColumns();
}

// Numbers the columns that are not hidden keys in controller order and fills both directions
// together, so that they stay inverse. With three columns of which column 1 is a hidden key, the
// sections map to {0, 2} and the columns to {0, -1, 1}.
void GridModel::mapColumns()
{
    m_columnOfSection.clear();
    m_sectionOfColumn.assign(static_cast<std::size_t>(m_controller.columnCount()), -1);
    for (int c = 0; c < m_controller.columnCount(); ++c) {
        if (m_controller.column(c).hiddenKey)
            continue;
        m_sectionOfColumn[static_cast<std::size_t>(c)] = static_cast<int>(m_columnOfSection.size());
        m_columnOfSection.push_back(c);
    }
}

int GridModel::sectionOfColumn(int column) const
{
    if (column < 0 || static_cast<std::size_t>(column) >= m_sectionOfColumn.size())
        return -1;
    return m_sectionOfColumn[static_cast<std::size_t>(column)];
}

int GridModel::columnOfSection(int section) const
{
    if (section < 0 || static_cast<std::size_t>(section) >= m_columnOfSection.size())
        return -1;
    return m_columnOfSection[static_cast<std::size_t>(section)];
}

const GridColumn& GridModel::columnAt(int section) const
{
    return m_controller.column(columnOfSection(section));
}

void GridModel::beginReorder()
{
    // Announced before the list is taken, since selection models and views make persistent indexes
    // of their own in answer to this signal, and those have to be followed too.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_persistent = persistentIndexList();
    m_persistentRows.clear();
    for (const QModelIndex& index : std::as_const(m_persistent)) {
        const int row = displayRow(index);
        // An index that names no current row still gets an entry, as endReorder pairs the two
        // lists by position.
        if (row >= 0 && row < m_controller.rowCount())
            m_persistentRows.push_back(
                {m_controller.row(row).record, m_controller.row(row).kind, m_controller.row(row).level});
        else
            m_persistentRows.push_back({});
    }
}

// A data row follows its record; a group row follows the group that holds
// its first record at its level, since a record stays in its groups
// whatever the order.
int GridModel::rowAfterReorder(const RowIdentity& identity) const
{
    int row = m_controller.rowOfRecord(identity.record);
    if (identity.kind == GridRowKind::Data)
        return row;
    // A footer is the last row under the group one level up.
    const int groupLevel = identity.kind == GridRowKind::GroupFooter ? identity.level - 1 : identity.level;
    // Climbs through the parents from the record's new row. For a footer at level 2 the climb
    // stops at the group of level 1, whose last child is then taken if it is a footer. Running out
    // of parents leaves -1, the answer for a row that is gone.
    while (row >= 0 && !(m_controller.row(row).kind == GridRowKind::Group && m_controller.row(row).level == groupLevel))
        row = m_controller.row(row).parent;
    if (row < 0 || identity.kind == GridRowKind::Group)
        return row;
    const std::span<const int> children = m_controller.children(row);
    return !children.empty() && m_controller.row(children.back()).kind == GridRowKind::GroupFooter ? children.back()
                                                                                                   : -1;
}

// Needs the controller's new order and the lists beginReorder filled. A row not found again gives
// an invalid index, which drops that persistent index; the column stays as it was. The indexes
// have to be swapped before layoutChanged, when listeners read them again.
void GridModel::endReorder()
{
    QModelIndexList moved;
    moved.reserve(m_persistent.size());
    for (qsizetype i = 0; i < m_persistent.size(); ++i) {
        const int row = rowAfterReorder(m_persistentRows[static_cast<std::size_t>(i)]);
        moved.append(indexOfDisplayRow(row, m_persistent[i].column()));
    }
    changePersistentIndexList(m_persistent, moved);
    m_persistent.clear();
    m_persistentRows.clear();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void GridModel::columnChanged(int column)
{
    const int section = sectionOfColumn(column);
    if (section < 0 || m_controller.rowCount() == 0)
        return;
    // Every row's cell of the column; the view repaints what shows.
    emit dataChanged(index(0, section), index(rowCount() - 1, section), {Qt::TextAlignmentRole});
    // A dataChanged range may not cross parents, so the notice above covers the top-level rows
    // alone, and each group, nested ones included, announces its own children.
    for (int r = 0; r < m_controller.rowCount(); ++r) {
        if (m_controller.row(r).kind == GridRowKind::Group)
            emit dataChanged(indexOfDisplayRow(m_controller.children(r).front(), section),
                             indexOfDisplayRow(m_controller.children(r).back(), section), {Qt::TextAlignmentRole});
    }
}

void GridModel::headerChanged()
{
    // With no sections the last one would be -1, which is no range to announce.
    if (!m_columnOfSection.empty())
        emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(m_columnOfSection.size()) - 1);
}

// An index's internal id is its display row plus one; zero stays free so that
// a default id never names a row.
int GridModel::displayRow(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    return static_cast<int>(index.internalId()) - 1;
}

// Row 0 gets id 1, row 4 id 5. The index's row number is the place under the parent, not the
// display row, and has to match what index() builds for the same row, since Qt compares indexes by
// row, column and id.
QModelIndex GridModel::indexOfDisplayRow(int row, int column) const
{
    if (row < 0 || row >= m_controller.rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(m_controller.row(row).indexInParent, column, static_cast<quintptr>(row) + 1);
}

QModelIndex GridModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= columnCount() || row < 0)
        return {};
    // Children hang from column 0 alone, the usual rule for tree models; rowCount() gives 0 under
    // the other columns to agree.
    if (parent.isValid() && parent.column() != 0)
        return {};
    // The top-level rows are listed as the children of -1. The entries are display rows, which is
    // what goes into the id.
    const std::span<const int> rows = m_controller.children(parent.isValid() ? displayRow(parent) : -1);
    if (static_cast<std::size_t>(row) >= rows.size())
        return {};
    return createIndex(row, column, static_cast<quintptr>(rows[static_cast<std::size_t>(row)]) + 1);
}

QModelIndex GridModel::parent(const QModelIndex& child) const
{
    const int row = displayRow(child);
    if (row < 0 || row >= m_controller.rowCount())
        return {};
    // A top-level row has parent -1, which indexOfDisplayRow turns into the invalid index Qt takes
    // for the root.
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
    return static_cast<int>(m_columnOfSection.size());
}

bool GridModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    const int row = displayRow(index);
    if (row < 0 || row >= m_controller.rowCount())
        return {};
    // Group rows are answered by section, because their text sits in one section; group footers
    // and data rows are answered by controller column.
    const int column = columnOfSection(index.column());
    if (m_controller.row(row).kind == GridRowKind::Group)
        return groupData(row, index.column(), role);
    if (m_controller.row(row).kind == GridRowKind::GroupFooter)
        return groupFooterData(row, column, role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return m_controller.displayText(row, column);
    case Qt::TextAlignmentRole: return static_cast<int>(m_controller.column(column).alignment);
    case GridRole::RawValue: return m_controller.value(row, column);
    case GridRole::Record: {
        const GridRow& r = m_controller.row(row);
        return r.kind == GridRowKind::Data ? r.record : -1;
    }
    case GridRole::RowPosition: return row;
    default: return {};
    }
}

int GridModel::labelSection() const
{
    for (std::size_t s = 0; s < m_columnOfSection.size(); ++s) {
        const int c = m_columnOfSection[s];
        if (m_controller.column(c).visible && !m_controller.isGrouping(c))
            return static_cast<int>(s);
    }
    // When every visible column groups, section 0 carries the group's text.
    return 0;
}

QVariant GridModel::groupData(int row, int section, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return section == labelSection() ? QVariant(m_controller.groupText(row)) : QVariant(QString());
    case GridRole::RawValue:
        if (section != labelSection())
            return {};
        // The value is read unformatted from the record the group row keeps, in the column it
        // groups by.
        return m_controller.recordSource().value(m_controller.row(row).record, m_controller.groupColumnOf(row));
    // A group row keeps a record inside but reports -1, so that callers do not take it for a data
    // row.
    case GridRole::Record: return -1;
    case GridRole::RowPosition: return row;
    default: return {};
    }
}

QVariant GridModel::groupFooterData(int row, int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return m_controller.summaryText(m_controller.groupValue(row, column), column);
    case Qt::AccessibleTextRole:
        return gridSummaryReading(m_controller, column, m_controller.groupSummary(column),
                                  m_controller.summaryText(m_controller.groupValue(row, column), column));
    case Qt::TextAlignmentRole: return static_cast<int>(m_controller.column(column).alignment);
    case GridRole::Record: return -1;
    case GridRole::RowPosition: return row;
    default: return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const int c = columnOfSection(section);
    if (orientation != Qt::Horizontal || c < 0)
        return {};
    const GridColumn& column = m_controller.column(c);
    const auto& bands = m_controller.bands();
    // The band number is checked against the list, so a column outside any band has an empty
    // caption and counts as not resizable by band.
    const QString bandCaption = column.band >= 0 && column.band < bands.size() ? bands[column.band].caption : QString();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return column.caption;
    case Qt::AccessibleDescriptionRole:
    case GridRole::BandCaption: return bandCaption;
    case Qt::TextAlignmentRole: return static_cast<int>(column.headerAlignment);
    case GridRole::Band: return column.band;
    case GridRole::BandResizable: return column.band >= 0 && column.band < bands.size() && bands[column.band].resizable;
    case GridRole::SortOrder:
        if (const auto order = m_controller.sortOrderOf(c))
            return static_cast<int>(*order);
        return {};
    case GridRole::SortPriority: {
        const int p = m_controller.sortPriorityOf(c);
        // Priority 0 is a real answer, so a column without one gives an empty variant instead of a
        // number.
        return p < 0 ? QVariant() : QVariant(p);
    }
    default: return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    const int row = displayRow(index);
    if (row < 0 || row >= m_controller.rowCount())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_controller.row(row).kind != GridRowKind::Group)
        f |= Qt::ItemNeverHasChildren;
    return f;
}
