#pragma once

#include "ComparisonSeries.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QStringList>

#include <array>
#include <optional>

// Where the comparison chart puts its parts in a given rectangle: the
// caption and the legend flowing over the top lines, the percentage scale
// on the left, ten slots of bars (one bar per series, in series order) over
// the band captions. A bar's height is its share of the scale's top, which
// is the largest share rounded up to a multiple of ten.
class ComparisonChartLayout final
{
public:
    ComparisonChartLayout(const QRect& area, const QFont& font, const QString& caption,
                          const QList<ComparisonSeries>& series, const QStringList& bandCaptions);

    QRect captionRect() const { return m_caption; }
    QRect swatchRect(int series) const { return m_swatches.value(series); }
    QRect legendTextRect(int series) const { return m_legendTexts.value(series); }
    // The bars' area: its bottom edge is zero, its top edge scaleTop().
    QRect plotRect() const { return m_plot; }
    int scaleTop() const { return m_scaleTop; }
    int scaleStep() const { return m_scaleTop <= 50 ? 10 : 20; }
    // The y of a percentage on the scale.
    int yOf(double percent) const;
    // A band's column of bars, the plot's height.
    QRect slotRect(int band) const;
    QRect bandCaptionRect(int band) const;
    QRect barRect(int series, int band) const;
    // The bar whose column, from the bottom to the plot's top, holds `point`:
    // a short bar is found above it too.
    std::optional<std::pair<int, int>> barAt(const QPoint& point) const;
    // Whether the bars have room to be drawn at all.
    bool hasPlot() const { return m_plot.height() >= 8 && m_plot.width() >= 10 * 4; }

private:
    QRect barColumn(int series, int band) const;

    QRect m_caption;
    QList<QRect> m_swatches;
    QList<QRect> m_legendTexts;
    QRect m_plot;
    int m_lineHeight = 0;
    int m_textHeight = 0;
    int m_scaleTop = 10;
    QList<std::array<double, BandTally::kBands>> m_shares;  // per series, in percent
};
