#pragma once

#include <QAccessibleWidget>
#include <QHash>

class ComparisonPanel;

// The comparison panel as a screen reader meets it: a table named
// "Порівняння" of a row per series (its row header the series' name) and a
// column for the participants and each band (its column header the grid's
// caption), each cell the number the chart shows. With nothing to compare
// the table has no rows and its description says so. The children are the
// column headers, then per row its header and its cells.
class ComparisonAccessible final : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit ComparisonAccessible(ComparisonPanel* panel);
    ~ComparisonAccessible() override;

    // Registers the interface with the toolkit; later calls do nothing.
    static void install();

    // QAccessibleInterface
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // A header or cell: row -1 is the column headers' row, column -1 the
    // row headers' column.
    QAccessibleInterface* cellInterface(int row, int column) const;

private:
    ComparisonPanel* panel() const;
    void forgetCells();

    mutable QHash<std::pair<int, int>, QAccessible::Id> m_cells;
};
