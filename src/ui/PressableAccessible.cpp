/*
 * Lets assistive technology press a widget through a callback; a disabled widget or an action name
 * other than press is ignored, and no key bindings are reported.
 */
#include "PressableAccessible.h"

#include <QWidget>

PressableAccessible::PressableAccessible(QWidget* widget, std::function<void()> press)
    : QAccessibleWidget(widget, QAccessible::Button), m_press(std::move(press))
{}

QStringList PressableAccessible::actionNames() const
{
    return {pressAction()};
}

void PressableAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction() && widget()->isEnabled())
        m_press();
}

QStringList PressableAccessible::keyBindingsForAction(const QString&) const
{
    return {};
}
