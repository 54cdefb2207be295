#include "SlantedTabBar.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

SlantedTabBar::SlantedTabBar(QWidget* parent) : QTabBar(parent)
{
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    // The arrow keys already move between tabs: Tab goes from the strip
    // straight on to the page, not through its two scroll buttons.
    for (QToolButton* scroll : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        scroll->setFocusPolicy(Qt::NoFocus);
}

QSize SlantedTabBar::tabSizeHint(int index) const
{
    const QString caption = tabText(index);
    auto advance = m_captionAdvance.constFind(caption);
    if (advance == m_captionAdvance.cend())
        advance = m_captionAdvance.insert(caption, fontMetrics().horizontalAdvance(caption));
    return {*advance + 2 * kSlant + 8, kStripHeight};
}

void SlantedTabBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_captionAdvance.clear();
    QTabBar::changeEvent(event);
}

QSize SlantedTabBar::minimumTabSizeHint(int index) const
{
    return tabSizeHint(index);
}

QPolygon SlantedTabBar::tabOutline(int index) const
{
    // Neighbouring tabs overlap by one slant, as on a card index.
    const QRect r = tabRect(index).adjusted(0, 1, 0, 0);
    return QPolygon({QPoint(r.left() - kSlant / 2, r.bottom() + 1), QPoint(r.left() + kSlant / 2, r.top()),
                     QPoint(r.right() - kSlant / 2, r.top()), QPoint(r.right() + kSlant / 2, r.bottom() + 1)});
}

void SlantedTabBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const QColor frame = pal.color(QPalette::Dark);

    // Back tabs first, from the right, so that each left one overlaps its
    // right neighbour; the current tab last, in front.
    auto drawTab = [&](int i) {
        const bool current = i == currentIndex();
        QPainterPath path;
        path.addPolygon(tabOutline(i));
        path.closeSubpath();
        p.fillPath(path, current ? pal.color(QPalette::Base) : pal.color(QPalette::Button).darker(108));
        p.setPen(QPen(frame, 1));
        p.drawPolyline(tabOutline(i));
        p.setPen(pal.color(isTabEnabled(i) ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        QFont f = font();
        f.setBold(false);
        p.setFont(f);
        p.drawText(tabRect(i), Qt::AlignCenter | Qt::TextSingleLine, tabText(i));
    };
    for (int i = count() - 1; i >= 0; --i) {
        if (i != currentIndex())
            drawTab(i);
    }
    p.setPen(QPen(frame, 1));
    p.drawLine(0, height() - 1, width(), height() - 1);
    if (currentIndex() >= 0)
        drawTab(currentIndex());
}
