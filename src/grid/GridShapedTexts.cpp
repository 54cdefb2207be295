#include "GridShapedTexts.h"

#include <QPainter>
#include <QTransform>

void GridShapedTexts::draw(QPainter* painter, const QPointF& topLeft, const QString& text) const
{
    // Shaped text would break the line at a line break, which a one-line
    // text draws as a space: such text is drawn the slow way.
    if (text.contains(QLatin1Char('\n')) || text.contains(QChar::LineSeparator)) {
        painter->drawText(topLeft + QPointF(0, m_ascent), text);
        return;
    }
    painter->drawStaticText(topLeft, line(text));
}

const QStaticText& GridShapedTexts::line(const QString& text) const
{
    const auto it = m_lines.constFind(text);
    if (it != m_lines.cend())
        return *it;
    if (m_lines.size() >= kCapacity)
        m_lines.clear();
    QStaticText shaped(text);
    // Plain text keeps markup in a cell, such as <b>, from being interpreted.
    shaped.setTextFormat(Qt::PlainText);
    shaped.prepare(QTransform(), m_font);
    return *m_lines.insert(text, shaped);
}
