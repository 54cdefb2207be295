/*
 * Computes the chart's geometry once in the constructor, from the area, font and series, and then
 * answers queries from the stored rectangles and shares. The caption and legend are placed first
 * because the number of lines they take decides where the plot begins. The scale's top, taken from
 * the largest share, then turns percentages into heights. Bars and hit tests share the same slots
 * and columns, so what is drawn and what is found under a point agree.
 */
#include "ComparisonChartLayout.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMargin = 6;
constexpr int kSwatch = 10;
constexpr int kSwatchGap = 4;
constexpr int kEntryGap = 14;
constexpr int kBands = BandTally::kBands;

}  // namespace

ComparisonChartLayout::ComparisonChartLayout(const QRect& area, const QFont& font, const QString& caption,
                                             const QList<ComparisonSeries>& series, const QStringList& bandCaptions)
{
    const QFontMetrics metrics(font);
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    // A line is never lower than the swatch with a pixel above and below it, even in a tiny font.
    m_lineHeight = std::max(metrics.height(), kSwatch + 2);
    const QRect inner = area.adjusted(kMargin, kMargin, -kMargin, -kMargin);

    // The caption, then the legend's entries, wrapped onto further lines.
    m_caption = QRect(inner.left(), inner.top(), boldMetrics.horizontalAdvance(caption), m_lineHeight);
    // QRect::right() is the last pixel inside, hence the + 1 here and in the wrapping test below.
    int x = m_caption.right() + 1 + kEntryGap;
    int y = inner.top();
    for (const ComparisonSeries& s : series) {
        const int textWidth = metrics.horizontalAdvance(s.label());
        const int width = kSwatch + kSwatchGap + textWidth;
        // The second condition keeps an entry wider than the whole line where it is when it
        // already starts the line, instead of leaving an empty line above it.
        if (x + width > inner.right() + 1 && x > inner.left()) {
            x = inner.left();
            y += m_lineHeight;
        }
        m_swatches.append(QRect(x, y + (m_lineHeight - kSwatch) / 2, kSwatch, kSwatch));
        m_legendTexts.append(QRect(x + kSwatch + kSwatchGap, y, textWidth, m_lineHeight));
        x += width + kEntryGap;
    }
    const int legendBottom = y + m_lineHeight;

    double largest = 0;
    for (const ComparisonSeries& s : series) {
        std::array<double, kBands> shares{};
        for (int k = 0; k < kBands; ++k) {
            shares[static_cast<std::size_t>(k)] = s.tally.share(k).toDouble();
            largest = std::max(largest, shares[static_cast<std::size_t>(k)]);
        }
        m_shares.append(shares);
    }
    // A largest share of 34.2 gives 40. The lower limit of 10 keeps yOf from dividing by zero when
    // all shares are zero.
    m_scaleTop = std::clamp(static_cast<int>(std::ceil(largest / 10.0)) * 10, 10, 100);

    // Two lines of band captions under the bars; the scale's numbers left.
    m_textHeight = metrics.height();
    const int captionsHeight = bandCaptions.isEmpty() ? 0 : 2 * m_textHeight;
    const int scaleWidth = metrics.horizontalAdvance(QStringLiteral("100 %")) + 6;
    const int top = legendBottom + metrics.height() / 2 + 4;
    const int bottom = inner.bottom() + 1 - captionsHeight - 4;
    // `bottom` is the row just past the plot, and QRect takes inclusive corners, hence the - 1. A
    // small area can leave no height here, which hasPlot() reports.
    m_plot = QRect(QPoint(inner.left() + scaleWidth, top), QPoint(inner.right(), bottom - 1));
}

int ComparisonChartLayout::yOf(double percent) const
{
    // The zero line is one row below the plot's last. With a plot of height 200 from y 30 and a
    // scale to 40, the base is 230 and 25 % lies 125 above it, at 105.
    const int base = m_plot.top() + m_plot.height();
    return base - static_cast<int>(std::lround(percent / m_scaleTop * m_plot.height()));
}

QRect ComparisonChartLayout::slotRect(int band) const
{
    const double width = m_plot.width() / static_cast<double>(kBands);
    // Both edges are rounded from the exact width, so neighbours share an edge and no gap builds
    // up. A plot 105 wide with ten bands has slots starting at 0, 11 and 21.
    const int left = m_plot.left() + static_cast<int>(std::lround(band * width));
    const int right = m_plot.left() + static_cast<int>(std::lround((band + 1) * width));
    return QRect(left, m_plot.top(), right - left, m_plot.height());
}

QRect ComparisonChartLayout::bandCaptionRect(int band) const
{
    const QRect slot = slotRect(band);
    return QRect(slot.left(), m_plot.bottom() + 4, slot.width(), 2 * m_textHeight);
}

QRect ComparisonChartLayout::barColumn(int series, int band) const
{
    const QRect slot = slotRect(band);
    // At least one, so that a chart without series does not divide by zero.
    const int count = std::max(1, static_cast<int>(m_shares.size()));
    const int padding = std::max(2, slot.width() / 8);
    const int barWidth = std::max(1, (slot.width() - 2 * padding) / count);
    // Pixels left by the whole-number division are split between the sides. In a slot of 60 with
    // three series, padding is 7, bars are 15 wide and the first starts 7 in.
    const int left = slot.left() + (slot.width() - count * barWidth) / 2 + series * barWidth;
    return QRect(left, slot.top(), barWidth, slot.height());
}

QRect ComparisonChartLayout::barRect(int series, int band) const
{
    if (series < 0 || series >= m_shares.size() || band < 0 || band >= kBands)
        return {};
    const QRect column = barColumn(series, band);
    const int base = m_plot.top() + m_plot.height();
    const int top = yOf(m_shares[series][static_cast<std::size_t>(band)]);
    // A zero share gives a rectangle of no height on the base line.
    return QRect(column.left(), top, column.width(), base - top);
}

std::optional<std::pair<int, int>> ComparisonChartLayout::barAt(const QPoint& point) const
{
    if (!m_plot.contains(point))
        return std::nullopt;
    for (int band = 0; band < kBands; ++band) {
        if (!slotRect(band).contains(point))
            continue;
        // Tests the full column rather than barRect, so that low and zero bars can be pointed at;
        // the padding beside the bars finds nothing.
        for (int s = 0; s < m_shares.size(); ++s) {
            if (barColumn(s, band).contains(point))
                return std::pair{s, band};
        }
    }
    return std::nullopt;
}
