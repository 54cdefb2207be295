/*
 * Splits a raster engine's system clip into horizontal bands to be painted one at a time, and puts
 * the whole clip back on destruction.
 */
#include "widgets/BandedPaint.h"

#include <QPaintEngine>

BandedPaint::BandedPaint(QPaintEngine* engine)
{
    if (!engine || engine->type() != QPaintEngine::Raster)
        return;
    m_whole = engine->systemClip();
    const int height = m_whole.boundingRect().height();
    if (height < kBandLines)
        return;
    m_engine = engine;
    // Rounds up: 150 lines give 3 bands, and intersecting with the whole clip cuts the last to 22
    // lines.
    m_count = (height + kBandLines - 1) / kBandLines;
}

BandedPaint::~BandedPaint()
{
    if (m_engine)
        m_engine->setSystemClip(m_whole);
}

void BandedPaint::narrowTo(int band) const
{
    if (!m_engine)
        return;
    const QRect bounds = m_whole.boundingRect();
    m_engine->setSystemClip(m_whole
                            & QRect(bounds.left(), bounds.top() + band * kBandLines, bounds.width(), kBandLines));
}
