#pragma once

#include <QProxyStyle>

// The application's style, but a scroll bar is painted in bands of fewer than
// 96 device lines, each under a painter clip: the same calls at the same
// coordinates, only clipped, so the same pixels. Qt's raster engine hands a
// fill of many lines, and an unclipped fill of many pixels, to its thread
// pool and waits for the workers; for a scroll bar (a few long gradient fills
// and lines) waking them cost more than the painting: 0.7 ms for a bar of
// 700 lines and 0.5 ms for one of 1000 columns, against 0.09 ms and 0.01 ms
// in bands.
class BandedScrollBarStyle final : public QProxyStyle
{
public:
    // The one instance, owned by the application and made over its style;
    // null when that style cannot be made again by its name.
    static BandedScrollBarStyle* instance();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

    // Fewer than the 96 lines from which the engine hands a fill off.
    static constexpr int kBandDeviceLines = 90;

private:
    explicit BandedScrollBarStyle(QStyle* base);
};
