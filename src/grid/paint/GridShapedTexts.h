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
// (the blend rounds once more). The painted lines of all fonts share one
// store (GridPaintedLines), so that the views of every tab together hold a
// bounded amount. Bounded too: when full, the shaped lines start over, so a
// long scroll through many distinct texts keeps at most kCapacity of them.
class QPainter;

class GridShapedTexts final
{
public:
    explicit GridShapedTexts(const QFont& font)
        : m_font(font), m_fontKey(font.key()), m_ascent(QFontMetricsF(font).ascent())
    {}
    Q_DISABLE_COPY_MOVE(GridShapedTexts)

    static constexpr int kCapacity = 4096;

    const QFont& font() const { return m_font; }
    // Draws `text` as one line whose top is at `topLeft`, in the painter's
    // pen; the painter's font must be this one.
    void draw(QPainter* painter, const QPointF& topLeft, const QString& text) const;
    // `text` as one line, shaped in this font.
    const QStaticText& line(const QString& text) const;
    int size() const { return static_cast<int>(m_lines.size()); }

private:
    static constexpr int kMargin = 2;  // for the glyphs that reach past the line's box
    const QImage& painted(const QString& text, const QColor& colour, const QPointF& fraction) const;

    QFont m_font;
    QString m_fontKey;  // the font, for the shared store of painted lines
    qreal m_ascent;
    mutable QHash<QString, QStaticText> m_lines;
};

// The painted lines of every GridShapedTexts, up to kBytes of them; when
// full, it starts over. The program's painting thread only.
class GridPaintedLines final
{
public:
    static constexpr qsizetype kBytes = 16 << 20;

    struct Key
    {
        QString font;
        QString text;
        QRgb colour;
        qreal x, y;  // where the line starts within its pixel
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.font, k.text, k.colour, k.x, k.y);
        }
    };

    static GridPaintedLines& shared();
    const QImage* find(const Key& key) const;
    const QImage& insert(Key key, QImage image);
    qsizetype bytes() const { return m_bytes; }

private:
    QHash<Key, QImage> m_lines;
    qsizetype m_bytes = 0;
};
