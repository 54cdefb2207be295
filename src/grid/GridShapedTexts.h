#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStaticText>
#include <QString>

// The lines of cell text in one font, shaped once and kept: painting a cell
// again (a focus move repaints every row on screen) then only places glyphs.
// On a painter that only moves, each line is also kept painted, in its pen
// and at its fraction of a pixel, and painting it again is one blend of an
// image: the same glyphs at the same places, within one level of a colour
// (the blend rounds once more). Bounded: when full, each starts over, so a
// long scroll through many distinct texts keeps at most kCapacity lines and
// kPaintedBytes of painted ones.
class QPainter;

class GridShapedTexts final
{
public:
    explicit GridShapedTexts(const QFont& font) : m_font(font), m_ascent(QFontMetricsF(font).ascent()) {}
    Q_DISABLE_COPY_MOVE(GridShapedTexts)

    static constexpr int kCapacity = 4096;
    static constexpr qsizetype kPaintedBytes = 8 << 20;

    const QFont& font() const { return m_font; }
    // Draws `text` as one line whose top is at `topLeft`, in the painter's
    // pen; the painter's font must be this one.
    void draw(QPainter* painter, const QPointF& topLeft, const QString& text) const;
    // `text` as one line, shaped in this font.
    const QStaticText& line(const QString& text) const;
    int size() const { return static_cast<int>(m_lines.size()); }

private:
    struct PaintedKey
    {
        QString text;
        QRgb colour;
        qreal x, y;  // where the line starts within its pixel
        bool operator==(const PaintedKey&) const = default;
        friend size_t qHash(const PaintedKey& k, size_t seed = 0) { return qHashMulti(seed, k.text, k.colour, k.x, k.y); }
    };
    static constexpr int kMargin = 2;  // for the glyphs that reach past the line's box
    const QImage& painted(const QString& text, const QColor& colour, const QPointF& fraction) const;

    QFont m_font;
    qreal m_ascent;
    mutable QHash<QString, QStaticText> m_lines;
    mutable QHash<PaintedKey, QImage> m_painted;
    mutable qsizetype m_paintedBytes = 0;
};
