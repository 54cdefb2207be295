#pragma once

#include <QAccessibleInterface>
#include <QPersistentModelIndex>
#include <QPointer>

class GridViewAccessible;
class QTreeView;

// A cell of a banded view's accessible table (GridViewAccessible): a data,
// group or group footer cell reading the model's accessible text, or, for a
// column header, its caption with its band as the description.
class GridViewCellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    // A cell of the rows.
    GridViewCellAccessible(QTreeView* view, const QModelIndex& index);
    // The header cell of a model section.
    GridViewCellAccessible(QTreeView* view, int section);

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

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    GridViewAccessible* tableOf() const;
    bool isHeader() const { return m_section >= 0; }

    QPointer<QTreeView> m_view;
    QPersistentModelIndex m_index;  // a cell of the rows
    int m_section = -1;             // a header cell
};
