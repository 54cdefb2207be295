/*
 * Presents the group-by box to assistive tools as a grouping whose children are its chips. Child
 * index, chip level and place in m_chips are the same number, which child() keeps true by filling
 * the list without gaps. The list does not shrink with the grouping, so childCount(), taken from
 * the box, decides which entries count.
 */
#include "view/GridGroupByBoxAccessible.h"

#include "texts/GridTextRegistry.h"
#include "view/GridChipAccessible.h"
#include "view/GridGroupByBox.h"
#include "view/GridSideAccessible.h"

GridGroupByBoxAccessible::GridGroupByBoxAccessible(GridGroupByBox* box) : QAccessibleWidget(box, QAccessible::Grouping)
{}

GridGroupByBoxAccessible::~GridGroupByBoxAccessible()
{
    // The registry owns the chips' interfaces, so they are released by id rather than deleted
    // directly.
    for (const QAccessible::Id id : m_chips)
        QAccessible::deleteAccessibleInterface(id);
}

GridGroupByBox* GridGroupByBoxAccessible::box() const
{
    return static_cast<GridGroupByBox*>(widget());
}

QString GridGroupByBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return GridTextRegistry::text(GridText::HeaderMenuGroupByBox);
    // While nothing groups, the box shows its hint.
    if (t == QAccessible::Description && box()->chipCount() == 0)
        return box()->hintText();
    return QAccessibleWidget::text(t);
}

QAccessibleInterface* GridGroupByBoxAccessible::parent() const
{
    if (QWidget* host = GridSideAccessible::hostOf(widget()))
        return QAccessible::queryAccessibleInterface(host);
    return QAccessibleWidget::parent();
}

int GridGroupByBoxAccessible::childCount() const
{
    return box()->chipCount();
}

QAccessibleInterface* GridGroupByBoxAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Asking first for index 2 registers levels 0, 1 and 2, so each id lands at its own level.
    while (m_chips.size() <= static_cast<std::size_t>(index)) {
        const int level = static_cast<int>(m_chips.size());
        m_chips.push_back(QAccessible::registerAccessibleInterface(new GridChipAccessible(box(), level)));
    }
    return QAccessible::accessibleInterface(m_chips[static_cast<std::size_t>(index)]);
}

int GridGroupByBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (std::size_t i = 0; i < m_chips.size(); ++i) {
        if (QAccessible::accessibleInterface(m_chips[i]) == child)
            return static_cast<int>(i) < childCount() ? static_cast<int>(i) : -1;
    }
    return -1;
}

QAccessibleInterface* GridGroupByBoxAccessible::focusChild() const
{
    return box()->hasFocus() ? child(box()->focusedLevel()) : nullptr;
}
