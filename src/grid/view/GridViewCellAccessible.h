#pragma once

#include "widgets/AccessibleLeaf.h"

#include <QPersistentModelIndex>
#include <QPointer>

class GridViewAccessible;
class QTreeView;

// A cell of a banded view's accessible table (GridViewAccessible): a data,
// group or group footer cell reading the model's accessible text, or, for a
// column header, its caption with its band as the description.
class GridViewCellAccessible final : public AccessibleTableCell
{
public:
    // A cell of the rows.
    GridViewCellAccessible(QTreeView* view, const QModelIndex& index);
    // The header cell of a model section.
    GridViewCellAccessible(QTreeView* view, int section);

    bool isValid() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override;
    int rowIndex() const override;

private:
    GridViewAccessible* tableOf() const;
    bool isHeader() const { return m_section >= 0; }

    QPointer<QTreeView> m_view;
    QPersistentModelIndex m_index;  // a cell of the rows
    int m_section = -1;             // a header cell
};
