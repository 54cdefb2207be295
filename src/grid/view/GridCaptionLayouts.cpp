/*
 * Wraps captions into lines and keeps the finished layouts for later paints. draw() looks for a
 * layout, has layOut() build it on a miss, and then works out only the vertical position, so the
 * rectangle's height and place are no part of the key.
 */
#include "view/GridCaptionLayouts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QTextOption>

#include <algorithm>

int GridCaptionLayouts::linePitch(const QFont& font)
{
    const QFontMetrics fm(font);
    // A spacing of 7 with a height of 8 gives max(7, 9) = 9.
    return std::max(fm.lineSpacing(), fm.height() + 1);
}

int GridCaptionLayouts::layOut(QTextLayout& layout, int width, Qt::Alignment alignment, int pitch, qreal* widest)
{
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    qreal natural = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A width of zero or less is laid out as one pixel.
        line.setLineWidth(std::max(width, 1));
        line.setPosition(QPointF(0, lines * pitch));
        natural = std::max(natural, line.naturalTextWidth());
        ++lines;
    }
    layout.endLayout();
    if (widest)
        *widest = natural;
    return std::max(lines, 1);
}

void GridCaptionLayouts::draw(QPainter* painter, const QRect& rect, Qt::Alignment alignment, const QString& text)
{
    const QFont& font = painter->font();
    const QString key = font.key() + QLatin1Char('\x1f') + QString::number(rect.width()) + QLatin1Char('\x1f')
                        + QString::number(alignment.toInt()) + QLatin1Char('\x1f') + text;
    auto laid = m_laid.constFind(key);
    if (laid == m_laid.cend()) {
        // Emptying before the insert keeps the store at kKept entries or fewer.
        if (m_laid.size() >= kKept)
            m_laid.clear();
        auto layout = std::make_shared<QTextLayout>(text, font);
        const int pitch = linePitch(font);
        const int height = layOut(*layout, rect.width(), alignment, pitch) * pitch;
        laid = m_laid.insert(key, Laid{std::move(layout), height});
    }
    // Two lines at pitch 9 are 18 high, so centred in 30 they start 6 down; text taller than the
    // rectangle starts above it.
    int top = rect.top();
    if (alignment & Qt::AlignVCenter)
        top += (rect.height() - laid->height) / 2;
    else if (alignment & Qt::AlignBottom)
        top += rect.height() - laid->height;
    laid->layout->draw(painter, QPointF(rect.left(), top));
}
