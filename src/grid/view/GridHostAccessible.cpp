/*
 * Gives a reader the host panel's members as one flat list, with a view's side widgets lifted out
 * of the view to stand next to it. Counting, fetching by index and finding an index all go through
 * members(), which walks the child widgets afresh on each call, so the three agree only while no
 * widget is added, removed, shown or hidden in between.
 */
#include "view/GridHostAccessible.h"

#include "filterui/GridFilterPanel.h"
#include "view/GridFooter.h"
#include "view/GridGroupByBox.h"

#include <QWidget>

namespace {

template <class Side>
void addShown(QList<QWidget*>& members, const QWidget* view)
{
    // isHidden() is true only for an explicitly hidden widget, so a side widget still counts while
    // its window is not yet on screen.
    if (auto* side = view->findChild<Side*>(QString(), Qt::FindDirectChildrenOnly); side && !side->isHidden())
        members.append(side);
}

}  // namespace

GridHostAccessible::GridHostAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Grouping) {}

QList<QWidget*> GridHostAccessible::members() const
{
    QList<QWidget*> members;
    for (QWidget* child : widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        if (!child->inherits("GridView")) {
            members.append(child);
            continue;
        }
        // With the box and the footer showing and the filter panel hidden, a lone view gives box
        // 0, view 1, footer 2.
        addShown<GridGroupByBox>(members, child);
        members.append(child);
        addShown<GridFooter>(members, child);
        addShown<GridFilterPanel>(members, child);
    }
    return members;
}

int GridHostAccessible::childCount() const
{
    return static_cast<int>(members().size());
}

QAccessibleInterface* GridHostAccessible::child(int index) const
{
    const QList<QWidget*> list = members();
    return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list[index]) : nullptr;
}

int GridHostAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child || !child->object() || !child->object()->isWidgetType())
        return -1;
    return static_cast<int>(members().indexOf(static_cast<QWidget*>(child->object())));
}
