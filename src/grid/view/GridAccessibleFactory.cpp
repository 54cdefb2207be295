/*
 * Picks the accessible interface for a grid's widgets. install() registers create() with the
 * toolkit, which then offers it an object under one class name at a time; a null answer leaves the
 * object to the toolkit's other choices. A widget counts as a holder either through the property
 * that markHost() sets or through a GridView among its direct children.
 */
#include "view/GridAccessibleFactory.h"

#include "filterui/GridFilterPanel.h"
#include "view/GridFieldChooser.h"
#include "view/GridFooter.h"
#include "view/GridFooterCellAccessible.h"
#include "view/GridGroupByBox.h"
#include "view/GridGroupByBoxAccessible.h"
#include "view/GridHostAccessible.h"
#include "view/GridSideAccessible.h"
#include "view/GridViewAccessible.h"

#include <QAccessible>
#include <QLabel>
#include <QTreeView>
#include <QWidget>

namespace {

constexpr char kHostProperty[] = "gridViewHost";

// Only direct children are searched, so a view nested deeper is found through the mark alone. An
// unset property reads as false.
bool holdsGridView(const QObject* object)
{
    if (object->property(kHostProperty).toBool())
        return true;
    for (const QObject* child : object->children()) {
        if (child->isWidgetType() && child->inherits("GridView"))
            return true;
    }
    return false;
}

QAccessibleInterface* create(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Asked first for the most derived class: one interface per object.
    if (className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    // The class is matched by name, so the cast relies on GridView deriving from QTreeView.
    if (widget->inherits("GridView"))
        return new GridViewAccessible(static_cast<QTreeView*>(widget));
    if (auto* box = qobject_cast<GridGroupByBox*>(widget))
        return new GridGroupByBoxAccessible(box);
    if (qobject_cast<GridFooter*>(widget))
        return new GridSideAccessible(widget, QAccessible::Footer);
    if (qobject_cast<GridFieldChooser*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Window);
    // A label outside a footer falls through to the later tests.
    if (auto* cell = qobject_cast<QLabel*>(widget)) {
        if (const auto* footer = qobject_cast<const GridFooter*>(cell->parentWidget()))
            return new GridFooterCellAccessible(cell, *footer);
    }
    if (qobject_cast<GridFilterPanel*>(widget))
        return new GridSideAccessible(widget, QAccessible::Grouping);
    // A window is left to the toolkit's own interface, even when it is marked or holds a view.
    if (!widget->isWindow() && holdsGridView(widget))
        return new GridHostAccessible(widget);
    return nullptr;
}

}  // namespace

void GridAccessibleFactory::markHost(QWidget& host)
{
    host.setProperty(kHostProperty, true);
}

void GridAccessibleFactory::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&create);
}
