#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringView>

#include <array>
#include <vector>

// Word wrapping for one font from cached (fractional) character advances, so that a row's
// height costs a few additions per character instead of a text layout. The
// cells are painted line by line from the same breaks, so what is measured is
// what shows. Lines break after a space or a hyphen; a word longer than the
// line breaks where it must.
class GridTextMetrics final
{
public:
    struct Line
    {
        int start = 0;
        int length = 0;  // without the spaces the line ends with
        qreal width = 0;
    };

    explicit GridTextMetrics(const QFont& font);
    // Measured for `device` (a printer, a PDF page) in its pixels.
    GridTextMetrics(const QFont& font, const QPaintDevice* device);

    const QFont& font() const { return m_font; }
    const QFontMetricsF& metrics() const { return m_metrics; }
    int lineSpacing() const { return m_lineSpacing; }
    int ascent() const { return m_ascent; }
    qreal advance(QStringView text) const;

    // Up to maxLines lines of at most `width`; when more text remains, one
    // line more than maxLines comes back, so callers can tell the rest is cut.
    // Without `wrap`, the text is one line, however wide.
    std::vector<Line> breakLines(QStringView text, int width, int maxLines, bool wrap) const;
    int lineCount(QStringView text, int width, int maxLines, bool wrap) const;

private:
    qreal advanceOf(QStringView text, qsizetype i) const;
    // Finds the lines breakLines returns, handing each to `take`.
    template <typename Take>
    void walkLines(QStringView text, int width, int maxLines, bool wrap, Take take) const;

    QFont m_font;
    QFontMetricsF m_metrics;
    int m_lineSpacing;
    int m_ascent;
    // Latin, Cyrillic and the punctuation between them come from the array;
    // anything else from the hash.
    static constexpr int kDirect = 0x0500;
    mutable std::array<qreal, kDirect> m_direct;
    mutable QHash<char32_t, qreal> m_other;
};
