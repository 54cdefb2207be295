/*
 * Answers a screen reader's questions about one header cell or one row cell of a tree view,
 * reading text, geometry and state from the view and its model at each call. A section number of 0
 * or more makes it a header cell; otherwise a persistent index names the cell. Row and column
 * numbers and focus come from the view's table interface, which tableOf looks up anew each time.
 * Text, rectangle, state and position check isValid first, so a cell whose view or index has gone
 * gives empty values or -1.
 */
#include "view/GridViewCellAccessible.h"

#include "view/GridViewAccessible.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>

GridViewCellAccessible::GridViewCellAccessible(QTreeView* view, const QModelIndex& index) : m_view(view), m_index(index)
{}

GridViewCellAccessible::GridViewCellAccessible(QTreeView* view, int section) : m_view(view), m_section(section) {}

bool GridViewCellAccessible::isValid() const
{
    if (!m_view || !m_view->model())
        return false;
    // A persistent index turns invalid by itself when the model removes its row; a section number
    // does not, so it is checked against the header's count.
    return isHeader() ? m_section < m_view->header()->count() : m_index.isValid();
}

GridViewAccessible* GridViewCellAccessible::tableOf() const
{
    QAccessibleInterface* a = m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
    // The cast gives null when the view's registered interface is of another class, so the methods
    // that use the table check for null.
    return a ? dynamic_cast<GridViewAccessible*>(a) : nullptr;
}

QAccessibleInterface* GridViewCellAccessible::parent() const
{
    return tableOf();
}

QString GridViewCellAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    const QAbstractItemModel* model = m_view->model();
    if (isHeader()) {
        if (t == QAccessible::Name)
            return model->headerData(m_section, Qt::Horizontal, Qt::AccessibleTextRole).toString();
        if (t == QAccessible::Description)
            return model->headerData(m_section, Qt::Horizontal, Qt::AccessibleDescriptionRole).toString();
        return {};
    }
    if (t != QAccessible::Name)
        return {};
    // Only an invalid variant falls back to the displayed text; an accessible text that is valid
    // but empty is kept as it is.
    const QVariant reading = m_index.data(Qt::AccessibleTextRole);
    return reading.isValid() ? reading.toString() : m_index.data(Qt::DisplayRole).toString();
}

QRect GridViewCellAccessible::rect() const
{
    if (!isValid())
        return {};
    if (isHeader()) {
        const QHeaderView* h = m_view->header();
        const QRect r(h->sectionViewportPosition(m_section), 0, h->sectionSize(m_section), h->height());
        return QRect(h->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    const QRect r = m_view->visualRect(m_index);
    return r.isValid() ? QRect(m_view->viewport()->mapToGlobal(r.topLeft()), r.size()) : QRect();
}

QAccessible::Role GridViewCellAccessible::role() const
{
    return isHeader() ? QAccessible::ColumnHeader : QAccessible::Cell;
}

QAccessible::State GridViewCellAccessible::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invisible = true;
        return s;
    }
    if (isHeader())
        return s;
    const QRect r = m_view->visualRect(m_index);
    s.offscreen = !r.isValid() || !m_view->viewport()->rect().intersects(r);
    s.focusable = true;
    s.selectable = true;
    s.selected = isSelected();
    const GridViewAccessible* table = tableOf();
    // This compares pointers, so it relies on the table handing out one and the same object for a
    // cell.
    s.focused = m_view->hasFocus() && table && table->focusChild() == this;
    // The children of a row hang on its column 0, but the cell in the first shown column reports
    // them. With model column 0 hidden and column 2 shown first, the cell of column 2 carries the
    // expanded state.
    const QModelIndex first = QModelIndex(m_index).siblingAtColumn(0);
    if (m_view->model()->hasChildren(first) && table && table->columnOf(m_index) == 0) {
        s.expandable = true;
        s.expanded = m_view->isExpanded(first);
    }
    return s;
}

void* GridViewCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
}

bool GridViewCellAccessible::isSelected() const
{
    return !isHeader() && isValid() && m_view->selectionModel() && m_view->selectionModel()->isSelected(m_index);
}

QList<QAccessibleInterface*> GridViewCellAccessible::columnHeaderCells() const
{
    const GridViewAccessible* table = tableOf();
    if (isHeader() || !isValid() || !table)
        return {};
    return {table->headerCell(m_index.column())};
}

int GridViewCellAccessible::columnIndex() const
{
    const GridViewAccessible* table = tableOf();
    if (!table || !isValid())
        return -1;
    // The position counts shown sections in their order on screen: with sections 2, 0, 3 shown,
    // section 0 is column 1, and a hidden section gives -1.
    return isHeader() ? static_cast<int>(table->shownSections().indexOf(m_section)) : table->columnOf(m_index);
}

int GridViewCellAccessible::rowIndex() const
{
    const GridViewAccessible* table = tableOf();
    if (!table || !isValid())
        return -1;
    return isHeader() ? -1 : table->rowOf(m_index);
}
