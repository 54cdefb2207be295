/*
 * Places a side widget in the accessibility tree next to the view that is its parent widget.
 * Upwards it answers with the view's own parent, downwards with its direct children. Count, index
 * and focus lookups all read one list, rebuilt on each call, so their numbering agrees.
 */
#include "view/GridSideAccessible.h"

#include <QWidget>

GridSideAccessible::GridSideAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

QWidget* GridSideAccessible::hostOf(const QWidget* side)
{
    // A view that is itself a window has no holder; parent() then falls back to the toolkit's
    // answer.
    const QWidget* view = side->parentWidget();
    return view && !view->isWindow() ? view->parentWidget() : nullptr;
}

QAccessibleInterface* GridSideAccessible::parent() const
{
    if (QWidget* host = hostOf(widget()))
        return QAccessible::queryAccessibleInterface(host);
    return QAccessibleWidget::parent();
}

QList<QWidget*> GridSideAccessible::shownChildren() const
{
    QList<QWidget*> shown;
    for (QWidget* child : widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // isHidden, not isVisible: children still count while only an ancestor is hidden.
        if (!child->isWindow() && !child->isHidden())
            shown.append(child);
    }
    return shown;
}

int GridSideAccessible::childCount() const
{
    return static_cast<int>(shownChildren().size());
}

QAccessibleInterface* GridSideAccessible::child(int index) const
{
    const QList<QWidget*> shown = shownChildren();
    return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index]) : nullptr;
}

int GridSideAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // The cast below needs a widget; a hidden child also gives -1, from indexOf.
    if (!child || !child->object() || !child->object()->isWidgetType())
        return -1;
    return static_cast<int>(shownChildren().indexOf(static_cast<QWidget*>(child->object())));
}

QAccessibleInterface* GridSideAccessible::focusChild() const
{
    for (QWidget* child : shownChildren()) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(child);
        if (a && a->state().focused)
            return a;
    }
    return nullptr;
}
