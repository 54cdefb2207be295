/*
 * Presents a tree view to assistive tools as a flat table: a header row, then one row for each
 * display row that open groups leave reachable. A client asks by child number, table position or
 * screen point, and each route ends in cell() or headerCell(), which register an interface on
 * first request and reuse its id afterwards. The row list and its reverse map are built lazily and
 * dropped, together with the data cells, whenever the model or the open groups change. The static
 * notify functions go the other way, turning the view's focus and selection changes into
 * accessibility events that carry a child number.
 */
#include "view/GridViewAccessible.h"

#include "view/GridViewCellAccessible.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>

GridViewAccessible::GridViewAccessible(QTreeView* view)
    : QAccessibleWidget(view, QAccessible::Tree), m_watch(std::make_unique<QObject>())
{
    // Serves as the context of the connections below: they end when it is destroyed, so the lambda
    // holding `this` cannot run after this object is gone.
    QObject* watch = m_watch.get();
    const auto changed = [this] { forget(); };
    QAbstractItemModel* model = view->model();
    if (model) {
        QObject::connect(model, &QAbstractItemModel::modelReset, watch, changed);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, watch, changed);
        QObject::connect(model, &QAbstractItemModel::rowsInserted, watch, changed);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, watch, changed);
    }
    // Opening or closing a group changes which rows are shown without any change in the model, and
    // every row number below it shifts.
    QObject::connect(view, &QTreeView::expanded, watch, changed);
    QObject::connect(view, &QTreeView::collapsed, watch, changed);
}

GridViewAccessible::~GridViewAccessible()
{
    // The cell interfaces were handed to Qt's registry, which keeps them until they are deleted by
    // id. Header cells need their own loop because forget() leaves them in place.
    forget();
    for (const QAccessible::Id id : std::as_const(m_headerCells))
        QAccessible::deleteAccessibleInterface(id);
}

QTreeView* GridViewAccessible::view() const
{
    return static_cast<QTreeView*>(widget());
}

QHeaderView* GridViewAccessible::header() const
{
    return view()->header();
}

void* GridViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The result travels as void*, so it must point exactly at the table base; without the cast it
    // would be the address of the whole object, which may differ under multiple inheritance.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// Drops everything that depends on row positions. Header cells stay, being keyed by section rather
// than by row. References obtained from rows() see an empty list afterwards.
void GridViewAccessible::forget()
{
    m_rowsKnown = false;
    m_rows.clear();
    m_rowOf.clear();
    for (const QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
    m_cells.clear();
}

void GridViewAccessible::modelChange(QAccessibleTableModelChangeEvent*)
{
    forget();
}

// Walks the view once and fills the list and its reverse map together, so both always agree; later
// calls return the cached list until forget(). Entries are indexes of column 0.
const QList<QPersistentModelIndex>& GridViewAccessible::rows() const
{
    if (!m_rowsKnown) {
        m_rowsKnown = true;
        const QAbstractItemModel* model = view()->model();
        // Each shown row in turn: indexBelow passes over what closed groups hold.
        for (QModelIndex i = model ? model->index(0, 0) : QModelIndex(); i.isValid(); i = view()->indexBelow(i)) {
            m_rowOf.insert(QPersistentModelIndex(i), static_cast<int>(m_rows.size()));
            m_rows.append(QPersistentModelIndex(i));
        }
    }
    return m_rows;
}

// Lists logical sections in their order on screen, without hidden ones. A table column is a
// position in this list: with sections shown as 2, 0, 1, column 0 is section 2.
QList<int> GridViewAccessible::shownSections() const
{
    QList<int> sections;
    const QHeaderView* h = header();
    for (int v = 0; v < h->count(); ++v) {
        const int logical = h->logicalIndex(v);
        if (!h->isSectionHidden(logical))
            sections.append(logical);
    }
    return sections;
}

int GridViewAccessible::columnCount() const
{
    return static_cast<int>(shownSections().size());
}

int GridViewAccessible::rowCount() const
{
    return static_cast<int>(rows().size());
}

int GridViewAccessible::rowOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return -1;
    // Called only to make sure m_rowOf is filled. Its keys are column 0 indexes, hence the sibling
    // on the next line; a row inside a closed group is not found and gives -1.
    rows();
    return m_rowOf.value(QPersistentModelIndex(index.siblingAtColumn(0)), -1);
}

int GridViewAccessible::columnOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<int>(shownSections().indexOf(index.column())) : -1;
}

QAccessibleInterface* GridViewAccessible::cell(const QModelIndex& index) const
{
    if (!index.isValid())
        return nullptr;
    const QPersistentModelIndex key(index);
    QAccessible::Id id = m_cells.value(key);
    // A missing key yields id 0, which Qt never assigns to a registered interface.
    if (!id) {
        id = QAccessible::registerAccessibleInterface(new GridViewCellAccessible(view(), index));
        m_cells.insert(key, id);
    }
    return QAccessible::accessibleInterface(id);
}

QAccessibleInterface* GridViewAccessible::headerCell(int section) const
{
    if (section < 0 || section >= header()->count())
        return nullptr;
    QAccessible::Id id = m_headerCells.value(section);
    if (!id) {
        id = QAccessible::registerAccessibleInterface(new GridViewCellAccessible(view(), section));
        m_headerCells.insert(section, id);
    }
    return QAccessible::accessibleInterface(id);
}

QAccessibleInterface* GridViewAccessible::cellAt(int row, int column) const
{
    const QList<int> sections = shownSections();
    if (row < 0 || row >= rowCount() || column < 0 || column >= sections.size())
        return nullptr;
    return cell(QModelIndex(rows()[row]).siblingAtColumn(sections[column]));
}

int GridViewAccessible::childCount() const
{
    // The extra row is the header, whose cells come first in the child numbering.
    return columnCount() * (rowCount() + 1);
}

QAccessibleInterface* GridViewAccessible::child(int index) const
{
    const int columns = columnCount();
    if (index < 0 || columns == 0)
        return nullptr;
    if (index < columns)
        return headerCell(shownSections()[index]);
    // With 3 columns, child 7 is row 7 / 3 - 1 = 1 and column 7 % 3 = 1. indexOfChild() and
    // childIndexOf() reverse this: (1 + 1) * 3 + 1 = 7.
    return cellAt(index / columns - 1, index % columns);
}

int GridViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // The cast is needed because tableCellInterface() is not a const function; the child is not
    // modified.
    auto* c = const_cast<QAccessibleInterface*>(child);
    const QAccessibleTableCellInterface* cell = c ? c->tableCellInterface() : nullptr;
    if (!cell || c->parent() != this)
        return -1;
    // A header cell takes row -1, so the formula below reduces to its column. For a data cell -1
    // means not shown, which is why the role is checked again before giving up.
    const int row = c->role() == QAccessible::ColumnHeader ? -1 : cell->rowIndex();
    const int column = cell->columnIndex();
    if (column < 0 || (row < 0 && c->role() != QAccessible::ColumnHeader))
        return -1;
    return (row + 1) * columnCount() + column;
}

int GridViewAccessible::childIndexOf(const QModelIndex& index) const
{
    const int row = rowOf(index);
    const int column = columnOf(shownIndex(index));
    return row < 0 || column < 0 ? -1 : (row + 1) * columnCount() + column;
}

// Moves an index in a hidden column to the first shown column of the same row, since a hidden cell
// has no child number. Invalid when every column is hidden.
QModelIndex GridViewAccessible::shownIndex(const QModelIndex& index) const
{
    if (!index.isValid() || !header()->isSectionHidden(index.column()))
        return index;
    const QList<int> sections = shownSections();
    return sections.isEmpty() ? QModelIndex() : index.siblingAtColumn(sections.first());
}

QAccessibleInterface* GridViewAccessible::childAt(int x, int y) const
{
    const QPoint global(x, y);
    QHeaderView* h = header();
    // The point is in screen coordinates, while the header and the viewport each expect their own.
    if (h->isVisible() && h->rect().contains(h->mapFromGlobal(global)))
        return headerCell(h->logicalIndexAt(h->mapFromGlobal(global)));
    const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(global));
    return index.isValid() ? cell(index) : nullptr;
}

QAccessibleInterface* GridViewAccessible::focusChild() const
{
    if (!view()->hasFocus())
        return nullptr;
    return cell(shownIndex(view()->currentIndex()));
}

QString GridViewAccessible::columnDescription(int column) const
{
    const QList<int> sections = shownSections();
    if (column < 0 || column >= sections.size() || !view()->model())
        return {};
    return view()->model()->headerData(sections[column], Qt::Horizontal).toString();
}

int GridViewAccessible::selectedRowCount() const
{
    return static_cast<int>(selectedRows().size());
}

QList<int> GridViewAccessible::selectedRows() const
{
    QList<int> selected;
    if (const QItemSelectionModel* s = view()->selectionModel()) {
        // Rows that are selected but sit inside a closed group have no row number and are skipped.
        for (const QModelIndex& index : s->selectedRows())
            if (const int row = rowOf(index); row >= 0)
                selected.append(row);
    }
    return selected;
}

bool GridViewAccessible::isRowSelected(int row) const
{
    return selectedRows().contains(row);
}

int GridViewAccessible::selectedCellCount() const
{
    return selectedRowCount() * columnCount();
}

QList<QAccessibleInterface*> GridViewAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    const int columns = columnCount();
    for (const int row : selectedRows()) {
        for (int column = 0; column < columns; ++column)
            cells.append(cellAt(row, column));
    }
    return cells;
}

bool GridViewAccessible::selectRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    view()->setCurrentIndex(shownIndex(QModelIndex(rows()[row])));
    return true;
}

namespace {

GridViewAccessible* tableOf(QTreeView* view)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(view);
    // The view may be served by an interface of another class; the result is then null and callers
    // send nothing.
    return a && a->tableInterface() ? dynamic_cast<GridViewAccessible*>(a) : nullptr;
}

void send(QTreeView* view, QAccessible::Event type, int child)
{
    // An event without a valid child would refer to the view itself rather than to a cell.
    if (child < 0)
        return;
    QAccessibleEvent event(view, type);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

void GridViewAccessible::notifyFocus(QTreeView* view, const QModelIndex& current)
{
    // Without an active client the interface is not even created.
    if (!QAccessible::isActive() || !current.isValid() || !view->hasFocus())
        return;
    if (const GridViewAccessible* table = tableOf(view))
        send(view, QAccessible::Focus, table->childIndexOf(current));
}

void GridViewAccessible::notifySelection(QTreeView* view, const QItemSelection& selected,
                                         const QItemSelection& deselected)
{
    if (!QAccessible::isActive())
        return;
    const GridViewAccessible* table = tableOf(view);
    if (!table)
        return;
    // One event for each direction is enough for whole-row selection: the first index stands for
    // its row. An index that is invalid or no longer shown gives -1, and send() drops it.
    if (!deselected.isEmpty())
        send(view, QAccessible::SelectionRemove, table->childIndexOf(deselected.indexes().value(0)));
    if (!selected.isEmpty())
        send(view, QAccessible::SelectionAdd, table->childIndexOf(selected.indexes().value(0)));
}
