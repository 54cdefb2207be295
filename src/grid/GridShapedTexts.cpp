#include "GridShapedTexts.h"

#include <QTransform>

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
