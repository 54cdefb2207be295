#include "AccessibleFactory.h"

#include "DoalogForm.h"
#include "PressableAccessible.h"
#include "ScrollPanel.h"
#include "SplitterHandle.h"

#include <QAccessibleWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

bool isClass(const QString& className, const QMetaObject& meta)
{
    return className == QLatin1String(meta.className());
}

QAccessibleInterface* create(const QString& className, QObject* object)
{
    if (isClass(className, ScrollPanel::staticMetaObject))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
    if (isClass(className, TfrmDoalog::staticMetaObject))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    // The grip reads as a button that folds the tree: the desktop's
    // accessibility bus has no role for a grip, a reader would say unknown.
    if (isClass(className, SplitterHandle::staticMetaObject)) {
        auto* handle = static_cast<SplitterHandle*>(object);
        return new PressableAccessible(handle, [handle] { handle->clickHotZone(); });
    }
    // A button a toolbar made for its action (not the toolbar's extension
    // button, of a class of its own). The toolkit's press clicks inside the
    // reader's request, so About or the export's save dialog would hold the
    // request until they closed, and the reader with it; this press is
    // queued, and the request returns first.
    if (isClass(className, QToolButton::staticMetaObject) && object->metaObject() == &QToolButton::staticMetaObject
        && qobject_cast<QToolBar*>(object->parent())) {
        auto* button = static_cast<QToolButton*>(object);
        return new PressableAccessible(
            button, [button] { QMetaObject::invokeMethod(button, &QToolButton::click, Qt::QueuedConnection); });
    }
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
