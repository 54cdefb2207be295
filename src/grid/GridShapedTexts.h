#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStaticText>
#include <QString>

// The lines of cell text in one font, shaped once and kept: painting a cell
// again (a focus move repaints every row on screen) then only places glyphs.
// Bounded: when full, it starts over, so a long scroll through many distinct
// texts keeps at most kCapacity of them.
class QPainter;

class GridShapedTexts final
{
public:
    explicit GridShapedTexts(const QFont& font) : m_font(font), m_ascent(QFontMetricsF(font).ascent()) {}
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
    QFont m_font;
    qreal m_ascent;
    mutable QHash<QString, QStaticText> m_lines;
};
