#pragma once

#include <QAccessibleWidget>

// The widget that holds a banded view, as a reader meets it: a panel named
// as the widget is, whose members are its child widgets with each view's
// side widgets beside the view: the group-by box before it, the footer and
// the filter panel after it, each while it shows.
class GridHostAccessible final : public QAccessibleWidget
{
public:
    explicit GridHostAccessible(QWidget* widget);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QList<QWidget*> members() const;
};
