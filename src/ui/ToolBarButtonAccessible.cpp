/*
 * Offers assistive tools a press action and carries it out as a click queued on the button.
 */
#include "ToolBarButtonAccessible.h"

#include <QToolButton>

ToolBarButtonAccessible::ToolBarButtonAccessible(QToolButton* button) : QAccessibleWidget(button, QAccessible::Button)
{
}

QStringList ToolBarButtonAccessible::actionNames() const
{
    return {pressAction()};
}

void ToolBarButtonAccessible::doAction(const QString& actionName)
{
    // A disabled button ignores the request; a button destroyed before the click's turn simply
    // loses it.
    if (actionName == pressAction() && widget()->isEnabled())
        QMetaObject::invokeMethod(static_cast<QToolButton*>(widget()), &QToolButton::click, Qt::QueuedConnection);
}

QStringList ToolBarButtonAccessible::keyBindingsForAction(const QString&) const
{
    return {};
}
