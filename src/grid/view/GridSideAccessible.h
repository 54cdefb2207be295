#pragma once

#include <QAccessibleWidget>

// A side widget of a banded view (its footer, its filter panel) as a reader
// meets it: a member of the widget that holds the view, not of the view,
// whose own interface lists only header and cells. Of its children it lists
// those that show: the footer keeps a hidden cell for every hidden column.
class GridSideAccessible final : public QAccessibleWidget
{
public:
    GridSideAccessible(QWidget* widget, QAccessible::Role role);

    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    // The child that says it has the focus (the footer's focused cell).
    QAccessibleInterface* focusChild() const override;

    // The widget that holds the view of `side`, where a reader finds it.
    static QWidget* hostOf(const QWidget* side);

private:
    QList<QWidget*> shownChildren() const;
};
