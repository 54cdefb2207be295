#pragma once

#include <QRegion>

class QPaintEngine;

// Qt's raster engine hands every fill of 96 lines or more to its thread pool
// and waits for the workers; for a widget that paints a few tall fills (a
// scroll bar's groove and handle) waking them costs more than the painting.
// A paint pass run once per band of fewer lines, with the engine's clip
// narrowed to the band, paints the same pixels (the same calls at the same
// coordinates, only clipped) and never hands off.
class BandedPaint final
{
public:
    // Fewer lines than the engine's smallest hand-off.
    static constexpr int kBandLines = 64;

    // Runs `paintPass` once per band of the engine's clip, or once with the
    // engine untouched where it is not the raster engine or has no clip.
    template <typename PaintPass>
    static void run(QPaintEngine* engine, PaintPass&& paintPass)
    {
        const BandedPaint bands(engine);
        for (int band = 0; band < bands.count(); ++band) {
            bands.narrowTo(band);
            paintPass();
        }
    }

private:
    explicit BandedPaint(QPaintEngine* engine);
    ~BandedPaint();
    BandedPaint(const BandedPaint&) = delete;
    BandedPaint& operator=(const BandedPaint&) = delete;

    int count() const { return m_count; }
    void narrowTo(int band) const;

    QPaintEngine* m_engine = nullptr;  // null: paint once, as given
    QRegion m_whole;                   // the engine's clip, in device pixels
    int m_count = 1;
};
