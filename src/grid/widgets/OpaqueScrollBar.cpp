#include "widgets/OpaqueScrollBar.h"

#include "widgets/BandedPaint.h"

OpaqueScrollBar::OpaqueScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
    setAutoFillBackground(true);
}

void OpaqueScrollBar::paintEvent(QPaintEvent* event)
{
    // Painted into another painter (QWidget::render with one), the clip is
    // that painter's own: leave it alone.
    QPaintDevice* device = sharedPainter() ? nullptr : redirected(nullptr);
    BandedPaint::run(device ? device->paintEngine() : nullptr, [&] { QScrollBar::paintEvent(event); });
}
