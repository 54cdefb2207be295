#pragma once

#include "widgets/AccessibleLeaf.h"

#include <QAccessibleActionInterface>
#include <QPointer>

class GridGroupByBox;

// A chip of the group-by box as a reader meets it: a button reading its
// column's caption and the direction of its groups. Press turns the groups'
// order round, as a click does; show menu opens the chip's column menu, as
// the context-menu key does.
class GridChipAccessible final : public AccessibleLeaf, public QAccessibleActionInterface
{
public:
    GridChipAccessible(GridGroupByBox* box, int level);

    bool isValid() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QPointer<GridGroupByBox> m_box;
    int m_level;
};
