/*
 * Presents the comparison panel to assistive technology as a table whose cells are made on demand.
 * Qt's accessibility factory creates the table object, and requests by child index or by row and
 * column both end in cellInterface, which makes a cell once and then finds it again by its
 * registered id. Row and column counts are read from the panel at each call, so the object itself
 * holds nothing but the cell ids. Those ids must be dropped whenever the series change and when
 * the table goes.
 */
#include "ComparisonAccessible.h"

#include "ComparisonCellAccessible.h"
#include "ComparisonPanel.h"

namespace {

constexpr int kColumns = ComparisonPanel::kColumns;

QAccessibleInterface* create(const QString& className, QObject* object)
{
    // Qt offers the class names of an object in turn; a null answer leaves the others to other
    // factories or to Qt's own interface.
    if (className == QLatin1String(ComparisonPanel::staticMetaObject.className()))
        return new ComparisonAccessible(static_cast<ComparisonPanel*>(object));
    return nullptr;
}

}  // namespace

ComparisonAccessible::ComparisonAccessible(ComparisonPanel* panel) : QAccessibleWidget(panel, QAccessible::Table) {}

ComparisonAccessible::~ComparisonAccessible()
{
    // The cells are registered with QAccessible, not owned by this object, so they would outlive
    // the table if not deleted here.
    forgetCells();
}

void ComparisonAccessible::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&create);
}

ComparisonPanel* ComparisonAccessible::panel() const
{
    return static_cast<ComparisonPanel*>(widget());
}

QString ComparisonAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Description && panel()->series().isEmpty())
        return ComparisonPanel::nothingToCompareText();
    return QAccessibleWidget::text(t);
}

int ComparisonAccessible::rowCount() const
{
    return static_cast<int>(panel()->series().size());
}

int ComparisonAccessible::columnCount() const
{
    return kColumns;
}

int ComparisonAccessible::childCount() const
{
    // The extra one in each row is its row header, which is a child but not counted by
    // columnCount().
    return kColumns + rowCount() * (1 + kColumns);
}

QAccessibleInterface* ComparisonAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    if (index < kColumns)
        return cellInterface(-1, index);
    // Past the column headers each row takes 1 + kColumns places, its header first. So index
    // kColumns gives row 0, column -1, and index kColumns + 1 gives row 0, column 0. indexOfChild
    // is the inverse and must change together with this.
    const int inRows = index - kColumns;
    return cellInterface(inRows / (1 + kColumns), inRows % (1 + kColumns) - 1);
}

int ComparisonAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child || child->parent() != this)
        return -1;
    // The cast is needed because tableCellInterface() is not const; the cell is only read.
    const QAccessibleTableCellInterface* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    if (!cell)
        return -1;
    if (cell->rowIndex() < 0)
        return cell->columnIndex();
    return kColumns + cell->rowIndex() * (1 + kColumns) + cell->columnIndex() + 1;
}

void* ComparisonAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Qt asks here for the table side of the object; without this answer readers would find no
    // rows or columns in it.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* ComparisonAccessible::cellAt(int row, int column) const
{
    // Only numbers are given out here: the headers' -1 is refused, and headers are reached through
    // child() or a cell's header lists.
    if (row < 0 || row >= rowCount() || column < 0 || column >= kColumns)
        return nullptr;
    return cellInterface(row, column);
}

QAccessibleInterface* ComparisonAccessible::cellInterface(int row, int column) const
{
    // Does not check its range, so callers must. The cache is mutable because const queries fill
    // it, and it keeps ids rather than pointers, as QAccessible owns the registered interface.
    const std::pair key{row, column};
    if (const auto it = m_cells.constFind(key); it != m_cells.cend())
        return QAccessible::accessibleInterface(*it);
    auto* cell = new ComparisonCellAccessible(panel(), row, column);
    m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QString ComparisonAccessible::columnDescription(int column) const
{
    return panel()->columnCaption(column);
}

QString ComparisonAccessible::rowDescription(int row) const
{
    return row >= 0 && row < rowCount() ? panel()->series()[row].name : QString();
}

void ComparisonAccessible::modelChange(QAccessibleTableModelChangeEvent*)
{
    // Every change is a new set of series: the cells are made anew.
    forgetCells();
}

void ComparisonAccessible::forgetCells()
{
    // Deleting by id also destroys the cell, so a pointer obtained earlier must not be used after
    // this.
    for (QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
    m_cells.clear();
}
