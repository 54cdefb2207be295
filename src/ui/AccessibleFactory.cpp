#include "AccessibleFactory.h"

#include "DoalogForm.h"
#include "ScrollPanel.h"
#include "SplitterHandle.h"
#include "SplitterHandleAccessible.h"
#include "ToolBarButtonAccessible.h"

#include <QAccessibleWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

QAccessibleInterface* create(const QString& className, QObject* object)
{
    if (className == QLatin1String(ScrollPanel::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
    if (className == QLatin1String(TfrmDoalog::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    if (className == QLatin1String(SplitterHandle::staticMetaObject.className()))
        return new SplitterHandleAccessible(static_cast<SplitterHandle*>(object));
    // The buttons a toolbar makes for its actions, not the toolbar's own
    // extension button, which is of a class of its own.
    if (className == QLatin1String(QToolButton::staticMetaObject.className())
        && object->metaObject() == &QToolButton::staticMetaObject && qobject_cast<QToolBar*>(object->parent()))
        return new ToolBarButtonAccessible(static_cast<QToolButton*>(object));
    return nullptr;
}

}  // namespace

void AccessibleFactory::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&create);
}
