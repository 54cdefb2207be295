#include "FrameShape.h"

#include <QPainter>

#include <algorithm>

FrameShape::FrameShape(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FrameShape::setBrushColor(const QColor& colour)
{
    m_brushColor = colour;
    update();
}

void FrameShape::setPenColor(const QColor& colour)
{
    m_penColor = colour;
    update();
}

void FrameShape::setPenWidth(int width)
{
    m_penWidth = std::max(0, width);
    update();
}

void FrameShape::paintEvent(QPaintEvent*)
{
    // Whole-pixel fills rather than a stroked path: the frame is exactly
    // m_penWidth pixels wide on every side, at any size.
    QPainter painter(this);
    const QRect outer = rect();
    const QRect inner = outer.adjusted(m_penWidth, m_penWidth, -m_penWidth, -m_penWidth);
    if (m_penWidth > 0)
        painter.fillRect(outer, m_penColor);
    if (inner.isValid())
        painter.fillRect(inner, m_brushColor);
}
