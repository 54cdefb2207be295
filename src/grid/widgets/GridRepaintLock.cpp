#include "widgets/GridRepaintLock.h"

GridRepaintLock::GridRepaintLock(QWidget* widget) : m_widget(widget)
{
    if (!m_widget)
        return;
    // Only an explicit lock counts: a child that is locked through its parent
    // must follow the parent again when this lock ends.
    m_wasLocked = m_widget->testAttribute(Qt::WA_ForceUpdatesDisabled);
    m_widget->setUpdatesEnabled(false);
}

GridRepaintLock::~GridRepaintLock()
{
    if (m_widget && !m_wasLocked)
        m_widget->setUpdatesEnabled(true);  // schedules the one repaint the lock held back
}
