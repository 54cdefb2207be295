#include "widgets/BandedScrollBarStyle.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

BandedScrollBarStyle::BandedScrollBarStyle(QStyle* base) : QProxyStyle(base) {}

BandedScrollBarStyle* BandedScrollBarStyle::instance()
{
    static QPointer<BandedScrollBarStyle> style;
    if (!style) {
        QStyle* base = QStyleFactory::create(QApplication::style()->name());
        if (!base)
            return nullptr;
        style = new BandedScrollBarStyle(base);
        style->setParent(qApp);
    }
    return style;
}

void BandedScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                              QPainter* painter, const QWidget* widget) const
{
    QPaintEngine* engine = painter->paintEngine();
    if (control != CC_ScrollBar || !engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The bands narrow the engine's own clip, in device pixels, which the
    // style's clips (it replaces the painter's clip for some parts) stay
    // within; the painter's clip over the whole bar makes the engine clip
    // span by span, where unclipped it would hand a long fill off.
    const QRegion original = engine->systemClip();
    const QPaintDevice& device = *engine->paintDevice();
    const QRegion whole = original.isEmpty() ? QRegion(0, 0, device.width() * device.devicePixelRatio(),
                                                       device.height() * device.devicePixelRatio())
                                             : original;
    const QRect bounds = whole.boundingRect();
    for (int top = bounds.top(); top <= bounds.bottom(); top += kBandDeviceLines) {
        engine->setSystemClip(whole & QRect(bounds.left(), top, bounds.width(), kBandDeviceLines));
        painter->save();
        painter->setClipRect(option->rect, Qt::IntersectClip);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        painter->restore();
    }
    engine->setSystemClip(original);
}
