#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPersistentModelIndex>

#include <memory>

class QHeaderView;
class QItemSelection;
class QTreeView;

// A banded view as a reader meets it: a tree table of the columns shown and
// the rows shown. The toolkit's own interface of a tree view lists every
// column of the model, so a hidden or grouping column would stay in the table
// with its values in every row, at width 0; this one leaves it out as the
// screen does. Its children are the shown columns' header cells, then the
// cells of each shown row (rows inside closed groups are not shown), row by
// row; a cell reads its accessible text (a group footer's cell, its summary
// with its column and kind).
//
// The view's focus and selection events name a child by this numbering:
// the view sends them through notifyFocus and notifySelection instead of
// the tree view's, which count the hidden columns.
class GridViewAccessible final : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit GridViewAccessible(QTreeView* view);
    ~GridViewAccessible() override;
    Q_DISABLE_COPY_MOVE(GridViewAccessible)

    // --- QAccessibleInterface ---
    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // --- QAccessibleTableInterface ---
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // --- for the cells ---
    QTreeView* view() const;
    // The model sections shown, left to right.
    QList<int> shownSections() const;
    // A cell's place in the table: its row among the shown rows and its
    // column among the shown columns; -1 for one not shown.
    int rowOf(const QModelIndex& index) const;
    int columnOf(const QModelIndex& index) const;
    QAccessibleInterface* headerCell(int section) const;

    // The view's focus moved to `current`, or its selection changed: tells a
    // reader, naming the cell by this table's numbering. A column not shown
    // stands for the first one shown.
    static void notifyFocus(QTreeView* view, const QModelIndex& current);
    static void notifySelection(QTreeView* view, const QItemSelection& selected, const QItemSelection& deselected);

private:
    const QList<QPersistentModelIndex>& rows() const;
    void forget();
    int childIndexOf(const QModelIndex& index) const;
    QModelIndex shownIndex(const QModelIndex& index) const;
    QAccessibleInterface* cell(const QModelIndex& index) const;

    QHeaderView* header() const;

    // The rows shown (column 0), worked out when first asked for after a
    // change, and the row of each.
    mutable QList<QPersistentModelIndex> m_rows;
    mutable QHash<QPersistentModelIndex, int> m_rowOf;
    mutable bool m_rowsKnown = false;
    // The interfaces handed out, kept in the toolkit's registry; forgotten
    // (deleted) when the rows change.
    mutable QHash<QPersistentModelIndex, QAccessible::Id> m_cells;
    mutable QHash<int, QAccessible::Id> m_headerCells;
    std::unique_ptr<QObject> m_watch;  // holds the connections to the model and the view
};
