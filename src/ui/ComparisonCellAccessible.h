#pragma once

#include <QAccessible>
#include <QPointer>

class ComparisonAccessible;
class ComparisonPanel;

// One cell of the comparison panel's accessible table (ComparisonAccessible):
// a column header (row -1), a row header (column -1) or a number.
class ComparisonCellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    ComparisonCellAccessible(ComparisonPanel* panel, int row, int column);

    // QAccessibleInterface
    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    ComparisonAccessible* tableInterface() const;

    QPointer<ComparisonPanel> m_panel;
    int m_row;
    int m_column;
};
