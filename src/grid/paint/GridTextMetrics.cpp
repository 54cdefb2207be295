#include "paint/GridTextMetrics.h"

#include <QString>
#include <QtMath>

#include <algorithm>

namespace {

bool breaksAfter(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('\t');
}

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Lines are at least the font's height apart. A font's leading can come out
// negative, and for a face with embedded bitmap strikes (the registered Tahoma
// has them from 8 to 16 px) Qt reports it so only for the first font engine it
// makes at a pixel size: without the floor, a row's height would depend on
// which of the grid's fonts happened to be measured first in the process.
int linePitch(const QFontMetricsF& metrics)
{
    return qCeil(std::max(metrics.lineSpacing(), metrics.height()));
}

}  // namespace

GridTextMetrics::GridTextMetrics(const QFont& font)
    : m_font(font), m_metrics(font), m_lineSpacing(linePitch(m_metrics)), m_ascent(qRound(m_metrics.ascent()))
{
    m_direct.fill(-1);
}

GridTextMetrics::GridTextMetrics(const QFont& font, const QPaintDevice* device)
    : m_font(font), m_metrics(font, device), m_lineSpacing(linePitch(m_metrics)), m_ascent(qRound(m_metrics.ascent()))
{
    m_direct.fill(-1);
}

qreal GridTextMetrics::advanceOf(QStringView text, qsizetype i) const
{
    const QChar c = text[i];
    if (c.unicode() < kDirect) {
        qreal& a = m_direct[c.unicode()];
        if (a < 0)
            a = m_metrics.horizontalAdvance(c);
        return a;
    }
    if (c.isLowSurrogate())
        return 0;  // counted with its high surrogate
    char32_t code = c.unicode();
    QString glyph(c);
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        code = QChar::surrogateToUcs4(c, text[i + 1]);
        glyph.append(text[i + 1]);
    }
    const auto it = m_other.constFind(code);
    if (it != m_other.cend())
        return *it;
    const qreal a = m_metrics.horizontalAdvance(glyph);
    m_other.insert(code, a);
    return a;
}

qreal GridTextMetrics::advance(QStringView text) const
{
    qreal w = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        w += advanceOf(text, i);
    return w;
}

template <typename Take>
void GridTextMetrics::walkLines(QStringView text, int width, int maxLines, bool wrap, Take take) const
{
    const qsizetype n = text.size();
    if (!wrap) {
        qsizetype end = n;
        while (end > 0 && isSpace(text[end - 1]))
            --end;
        take(Line{0, static_cast<int>(end), advance(text.left(end))});
        return;
    }
    int taken = 0;
    qsizetype i = 0;
    do {
        const qsizetype start = i;
        qreal w = 0;
        qsizetype breakAt = -1;  // end of the line if it breaks at the last chance
        qreal widthAtBreak = 0;
        while (i < n) {
            const QChar c = text[i];
            if (c == QLatin1Char('\n'))
                break;
            const qreal a = advanceOf(text, i);
            if (w + a > width && !isSpace(c) && i > start) {
                if (breakAt > start) {
                    i = breakAt;
                    w = widthAtBreak;
                }
                break;
            }
            w += a;
            ++i;
            if (breaksAfter(c)) {
                breakAt = i;
                widthAtBreak = w;
            }
        }
        qsizetype end = i;
        while (end > start && isSpace(text[end - 1])) {
            --end;
            w -= advanceOf(text, end);
        }
        take(Line{static_cast<int>(start), static_cast<int>(end - start), w});
        ++taken;
        if (i < n && text[i] == QLatin1Char('\n'))
            ++i;
        while (i < n && isSpace(text[i]))
            ++i;
    } while (i < n && taken <= maxLines);
}

std::vector<GridTextMetrics::Line> GridTextMetrics::breakLines(QStringView text, int width, int maxLines,
                                                               bool wrap) const
{
    std::vector<Line> lines;
    walkLines(text, width, maxLines, wrap, [&lines](const Line& line) { lines.push_back(line); });
    return lines;
}

int GridTextMetrics::lineCount(QStringView text, int width, int maxLines, bool wrap) const
{
    int count = 0;
    walkLines(text, width, maxLines, wrap, [&count](const Line&) { ++count; });
    return count;
}
