/*
 * Paints a scroll bar through the current style, one clipped band at a time. The mouse handlers
 * keep m_pressed up to date around the base class's own handling, and paintEvent turns it, or the
 * pointer's place, into the active part of the style option. Both sides find the part through
 * controlAt, so a press and the highlight agree on where each part lies.
 */
#include "widgets/StripPaintedScrollBar.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QStyleOptionSlider>

#include <algorithm>

StripPaintedScrollBar::StripPaintedScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
    setAutoFillBackground(true);
}

// Asks the style which part lies at `pos`, in the bar's own coordinates, using a fresh option so
// that the slider's current position counts.
QStyle::SubControl StripPaintedScrollBar::controlAt(const QPoint& pos) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, pos, this);
}

void StripPaintedScrollBar::mousePressEvent(QMouseEvent* event)
{
    // Recorded before the base class runs, because its handling can move the slider and repaint,
    // and the part under the pointer could then be another one.
    m_pressed = controlAt(event->position().toPoint());
    QScrollBar::mousePressEvent(event);
}

void StripPaintedScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = QStyle::SC_None;
    QScrollBar::mouseReleaseEvent(event);
}

void StripPaintedScrollBar::paintEvent(QPaintEvent* event)
{
    // The options the base class paints with: every part, the one pressed
    // (sunken while the pointer is on it) or else the one under the pointer.
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    // The pointer's place is asked of the display only when it matters.
    if (m_pressed != QStyle::SC_None) {
        // The pressed part stays the active one even after the pointer has left it; only the
        // sunken look depends on where the pointer is now.
        option.activeSubControls = m_pressed;
        if (controlAt(mapFromGlobal(QCursor::pos())) == m_pressed)
            option.state |= QStyle::State_Sunken;
    } else if (underMouse()) {
        option.activeSubControls = controlAt(mapFromGlobal(QCursor::pos()));
    }
    QPainter painter(this);
    // Only the exposed rectangle is walked, so a small update costs one or two bands rather than
    // the whole bar.
    const QRect dirty = event->rect();
    const bool vertical = orientation() == Qt::Vertical;
    const int from = vertical ? dirty.top() : dirty.left();
    const int to = vertical ? dirty.bottom() : dirty.right();
    // Both ends are inclusive, as QRect's bottom() and right() are. A vertical bar dirty from 0 to
    // 199 gives the bands 0-89, 90-179 and 180-199.
    for (int at = from; at <= to; at += kBandPixels) {
        const int last = std::min(to, at + kBandPixels - 1);
        // Each call replaces the clip of the band before, so the bands neither overlap nor leave a
        // gap.
        painter.setClipRect(vertical ? QRect(QPoint(dirty.left(), at), QPoint(dirty.right(), last))
                                     : QRect(QPoint(at, dirty.top()), QPoint(last, dirty.bottom())));
        // The whole control is drawn for every band and the clip cuts it. Gradients and edges are
        // therefore laid out over the full length and join without a seam.
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
    }
}
