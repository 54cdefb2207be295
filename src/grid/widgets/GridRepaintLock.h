#pragma once

#include <QPointer>
#include <QWidget>

// Keeps a widget and its children from repainting while the lock lives, and
// releases it however the scope ends. Locks nest, on the widget itself or on
// its parents: the widget paints again once the last of them is released, and
// a widget its owner had locked already stays locked.
class GridRepaintLock final
{
public:
    explicit GridRepaintLock(QWidget* widget);
    ~GridRepaintLock();
    Q_DISABLE_COPY_MOVE(GridRepaintLock)

private:
    QPointer<QWidget> m_widget;  // a widget destroyed while locked is not touched again
    bool m_wasLocked = false;
};
