/*
 * Declares the accessible object for one position in the comparison table, holding that position
 * and a guarded link to the panel, with all content looked up when asked.
 */
#pragma once

#include "widgets/AccessibleLeaf.h"

#include <QPointer>

class ComparisonAccessible;
class ComparisonPanel;

// One cell of the comparison panel's accessible table (ComparisonAccessible):
// a column header (row -1), a row header (column -1) or a number.
class ComparisonCellAccessible final : public AccessibleTableCell
{
public:
    // The position is fixed for the cell's life; the table discards its cells when the series
    // change instead of renumbering them.
    ComparisonCellAccessible(ComparisonPanel* panel, int row, int column);

    // QAccessibleInterface
    bool isValid() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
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

private:
    // Null once the panel is destroyed, so callers must check.
    ComparisonAccessible* tableInterface() const;

    // Clears itself when the panel is destroyed, which lets a reader still holding the cell learn
    // that it is no longer valid.
    QPointer<ComparisonPanel> m_panel;
    int m_row;
    int m_column;
};
