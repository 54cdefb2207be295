#include "paint/GridShapedTexts.h"

#include <QPainter>
#include <QtMath>
#include <QTransform>

void GridShapedTexts::draw(QPainter* painter, const QPointF& topLeft, const QString& text) const
{
    // Shaped text would break the line at a line break, which a one-line
    // text draws as a space: such text is drawn the slow way.
    if (text.contains(QLatin1Char('\n')) || text.contains(QChar::LineSeparator)) {
        painter->drawText(topLeft + QPointF(0, m_ascent), text);
        return;
    }
    const QTransform& t = painter->worldTransform();
    if (t.type() > QTransform::TxTranslate || painter->device()->devicePixelRatioF() != 1.0
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver || painter->opacity() != 1.0) {
        painter->drawStaticText(topLeft, line(text));
        return;
    }
    const QPointF at = t.map(topLeft);
    const QPoint whole(qFloor(at.x()), qFloor(at.y()));
    const QPointF fraction = at - QPointF(whole);
    const QImage& image = painted(text, painter->pen().color(), fraction);
    painter->save();
    painter->resetTransform();
    painter->drawImage(whole - QPoint(kMargin, kMargin), image);
    painter->restore();
}

const QImage& GridShapedTexts::painted(const QString& text, const QColor& colour, const QPointF& fraction) const
{
    // The fraction exactly: a glyph's pixel depends on where it falls, to the rounding.
    GridPaintedLines::Key key{m_fontKey, text, colour.rgba(), fraction.x(), fraction.y()};
    GridPaintedLines& store = GridPaintedLines::shared();
    if (const QImage* kept = store.find(key))
        return *kept;
    const QStaticText& shaped = line(text);
    const QSizeF size = shaped.size();
    QImage image(qCeil(size.width()) + 2 * kMargin + 1, qCeil(size.height()) + 2 * kMargin + 1,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setFont(m_font);
    p.setPen(colour);
    p.drawStaticText(QPointF(kMargin, kMargin) + fraction, shaped);
    p.end();
    // An image keeps the engine it was painted with until it is destroyed,
    // which would weigh as much as its pixels again: the store keeps a copy
    // of the pixels alone.
    return store.insert(std::move(key), image.copy());
}

GridPaintedLines& GridPaintedLines::shared()
{
    static GridPaintedLines store;
    return store;
}

const QImage* GridPaintedLines::find(const Key& key) const
{
    const auto it = m_lines.constFind(key);
    return it == m_lines.cend() ? nullptr : &*it;
}

const QImage& GridPaintedLines::insert(Key key, QImage image)
{
    if (m_bytes + image.sizeInBytes() > kBytes) {
        m_lines.clear();
        m_bytes = 0;
    }
    m_bytes += image.sizeInBytes();
    return *m_lines.insert(std::move(key), std::move(image));
}

const QStaticText& GridShapedTexts::line(const QString& text) const
{
    const auto it = m_lines.constFind(text);
    if (it != m_lines.cend())
        return *it;
    if (m_lines.size() >= kCapacity)
        m_lines.clear();
    QStaticText shaped(text);
    shaped.setTextFormat(Qt::PlainText);
    shaped.prepare(QTransform(), m_font);
    return *m_lines.insert(text, shaped);
}
