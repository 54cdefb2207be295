/*
 * Splits mouse input between the grip and the base class: a left press on the grip is held back
 * until its release, so it never starts a drag, and other presses resize as usual.
 */
#include "SplitterHandle.h"

#include <QMouseEvent>
#include <QPainter>

SplitterHandle::SplitterHandle(Qt::Orientation orientation, QSplitter* parent) : QSplitterHandle(orientation, parent)
{
    // Without tracking, moves arrive only while a button is down, and the cursor would not change
    // on hovering.
    setMouseTracking(true);
}

QRect SplitterHandle::hotZone() const
{
    // Centred along the height: a handle 400 high has its zone from 176 to 223.
    const int top = (height() - kHotZoneLength) / 2;
    return {0, top, width(), kHotZoneLength};
}

void SplitterHandle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    const QRect zone = hotZone();
    // A task-bar grip: a column of raised dots, a light dot under a dark one.
    const QColor dark = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const int x = zone.center().x() - 1;
    // Dots repeat every 4 pixels and stop short of the zone's end; a zone starting at 176 gets 11,
    // at 178 to 218.
    for (int y = zone.top() + 2; y + 3 <= zone.bottom(); y += 4) {
        p.fillRect(x + 1, y + 1, 2, 2, light);
        p.fillRect(x, y, 2, 2, dark);
    }
}

void SplitterHandle::mousePressEvent(QMouseEvent* event)
{
    m_pressedInHotZone = event->button() == Qt::LeftButton && hotZone().contains(event->position().toPoint());
    if (!m_pressedInHotZone)
        QSplitterHandle::mousePressEvent(event);
}

void SplitterHandle::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(hotZone().contains(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::SplitHCursor);
    if (!m_pressedInHotZone)
        QSplitterHandle::mouseMoveEvent(event);
}

void SplitterHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressedInHotZone) {
        m_pressedInHotZone = false;
        // Releasing outside the zone cancels the click.
        if (hotZone().contains(event->position().toPoint()))
            emit hotZoneClicked();
        return;
    }
    QSplitterHandle::mouseReleaseEvent(event);
}
