/*
 * Folds the first pane away and back. toggleTree does it on a click in the handle's hot zone;
 * onMoved notices a drag that reopens the pane. Both update m_collapsed, then rename the grips and
 * emit treeCollapsedChanged.
 */
#include "TreeSplitter.h"

#include "AccessibleFactory.h"
#include "SplitterHandle.h"

namespace {

// What a press on the grip does next, for a screen reader.
QString gripName(bool treeCollapsed)
{
    return treeCollapsed ? QStringLiteral("Показати дерево територій") : QStringLiteral("Сховати дерево територій");
}

}  // namespace

TreeSplitter::TreeSplitter(QWidget* parent) : QSplitter(Qt::Horizontal, parent)
{
    AccessibleFactory::install();
    setHandleWidth(kHandleWidth);
    setOpaqueResize(false);  // the new width applies when the button is released
    setChildrenCollapsible(false);
    connect(this, &QSplitter::splitterMoved, this, &TreeSplitter::onMoved);
}

QSplitterHandle* TreeSplitter::createHandle()
{
    auto* handle = new SplitterHandle(orientation(), this);
    handle->setAccessibleName(gripName(m_collapsed));
    connect(handle, &SplitterHandle::hotZoneClicked, this, &TreeSplitter::toggleTree);
    return handle;
}

void TreeSplitter::toggleTree()
{
    if (count() < 2)
        return;
    QWidget* tree = widget(0);
    const QList<int> s = sizes();
    // Sizes of 273 and 700 give 973: collapsing sets 0 and 973, reopening 273 and 700.
    const int total = s[0] + s[1];
    if (!m_collapsed) {
        m_restoreWidth = s[0];
        m_collapsed = true;
        tree->setMinimumWidth(0);
        // Must precede setSizes: a pane that may not collapse gets its minimum width instead of 0.
        setCollapsible(0, true);
        setSizes({0, total});
    } else {
        m_collapsed = false;
        tree->setMinimumWidth(kTreeMinimum);
        setCollapsible(0, false);
        setSizes({m_restoreWidth, total - m_restoreWidth});
    }
    updateGripNames();
    emit treeCollapsedChanged(m_collapsed);
}

void TreeSplitter::updateGripNames()
{
    // QSplitter hides its first handle; naming every handle still covers the visible one.
    for (int i = 0; i < count(); ++i)
        handle(i)->setAccessibleName(gripName(m_collapsed));
}

void TreeSplitter::onMoved()
{
    // A drag out of the collapsed state brings the minimum back.
    if (m_collapsed && sizes().value(0) > 0) {
        // m_restoreWidth stays as it was; the next collapse records the dragged width.
        m_collapsed = false;
        widget(0)->setMinimumWidth(kTreeMinimum);
        setCollapsible(0, false);
        updateGripNames();
        emit treeCollapsedChanged(false);
    }
}
