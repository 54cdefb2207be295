/*
 * Answers for one chip by asking the group-by box at each call. It holds only a level and a
 * guarded pointer, so it stands for whichever chip is at that level now, and isValid() guards the
 * calls that read or press that chip.
 */
#include "view/GridChipAccessible.h"

#include "view/GridGroupByBox.h"

GridChipAccessible::GridChipAccessible(GridGroupByBox* box, int level) : m_box(box), m_level(level) {}

// Level 2 is valid with three chips and stops being so with two; the pointer turns null when the
// box is destroyed.
bool GridChipAccessible::isValid() const
{
    return m_box && m_level < m_box->chipCount();
}

QAccessibleInterface* GridChipAccessible::parent() const
{
    return m_box ? QAccessible::queryAccessibleInterface(m_box.data()) : nullptr;
}

QString GridChipAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name && isValid() ? m_box->chipReading(m_level) : QString();
}

QRect GridChipAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect chip = m_box->chipRect(m_level);
    return QRect(m_box->mapToGlobal(chip.topLeft()), chip.size());
}

QAccessible::State GridChipAccessible::state() const
{
    QAccessible::State s;
    // A chip that is gone or hidden reports only that it is invisible.
    if (!isValid() || !m_box->isVisible()) {
        s.invisible = true;
        return s;
    }
    s.focusable = true;
    s.focused = m_box->hasFocus() && m_box->focusedLevel() == m_level;
    s.hasPopup = true;
    return s;
}

void* GridChipAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast comes before the pointer becomes void*, because the action base may lie at another
    // address than the object.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList GridChipAccessible::actionNames() const
{
    return {pressAction(), showMenuAction()};
}

void GridChipAccessible::doAction(const QString& actionName)
{
    if (!isValid())
        return;
    if (actionName == pressAction())
        m_box->pressChip(m_level);
    else if (actionName == showMenuAction())
        m_box->requestChipMenu(m_level);
}

QStringList GridChipAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == pressAction())
        return {QStringLiteral("Space")};
    if (actionName == showMenuAction())
        return {QStringLiteral("Menu"), QStringLiteral("Shift+F10")};
    return {};
}
