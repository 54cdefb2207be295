/*
 * Offers assistive tools one action, press, and carries it out by clicking the handle's hot zone;
 * requests for other actions do nothing.
 */
#include "SplitterHandleAccessible.h"

#include "SplitterHandle.h"

SplitterHandleAccessible::SplitterHandleAccessible(SplitterHandle* handle)
    : QAccessibleWidget(handle, QAccessible::Button)
{
}

SplitterHandle* SplitterHandleAccessible::handle() const
{
    // The constructor takes only a SplitterHandle, so this downcast holds.
    return static_cast<SplitterHandle*>(widget());
}

QStringList SplitterHandleAccessible::actionNames() const
{
    return {pressAction()};
}

void SplitterHandleAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction())
        handle()->clickHotZone();
}

QStringList SplitterHandleAccessible::keyBindingsForAction(const QString&) const
{
    return {};
}
