#include "SchoolMatchDelegate.h"

#include "SchoolMatchModel.h"

#include <QAbstractItemView>
#include <QPainter>

SchoolMatchDelegate::SchoolMatchDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void SchoolMatchDelegate::setStyles(const GridStyle& select, const GridStyle& incSearch)
{
    m_select = select;
    m_incSearch = incSearch;
}

QSize SchoolMatchDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const QFontMetrics fm(option.font);
    return {option.rect.width(), 2 * fm.height() + 2 * kMargin};
}

void SchoolMatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The current match is marked while the focus is still in the field too:
    // Enter takes it.
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const bool current = view && view->currentIndex() == index;
    const QPalette& palette = option.palette;
    painter->save();
    painter->fillRect(option.rect, current ? m_select.background.value_or(palette.color(QPalette::Highlight))
                                           : palette.color(QPalette::Base));
    const QColor text =
        current ? m_select.textColor.value_or(palette.color(QPalette::HighlightedText)) : palette.color(QPalette::Text);
    const QRect area = option.rect.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const QFontMetrics fm(option.font);
    painter->setFont(option.font);

    // The name, cut with an ellipsis where it is too long; the mark covers
    // what of the match is left.
    const QString name = index.data(Qt::DisplayRole).toString();
    const QString shown = fm.elidedText(name, Qt::ElideRight, area.width());
    const qsizetype kept = shown == name ? name.size() : qMax<qsizetype>(0, shown.size() - 1);
    const qsizetype start = qBound(qsizetype(0), qsizetype(index.data(SchoolMatchModel::MatchStartRole).toInt()), kept);
    const qsizetype end = qBound(start, start + index.data(SchoolMatchModel::MatchLengthRole).toInt(), kept);
    const int baseline = area.top() + fm.ascent();
    int x = area.left();
    const auto draw = [&](const QString& part, const QColor& colour) {
        painter->setPen(colour);
        painter->drawText(QPoint(x, baseline), part);
        x += fm.horizontalAdvance(part);
    };
    draw(shown.first(start), text);
    draw(shown.sliced(start, end - start), m_incSearch.textColor.value_or(text));
    draw(shown.sliced(end), text);

    // Where it lies, one line below.
    QColor detail = text;
    detail.setAlpha(current ? 200 : 150);
    painter->setPen(detail);
    const QString place = index.data(Qt::AccessibleDescriptionRole).toString();
    painter->drawText(QPoint(area.left(), baseline + fm.height()), fm.elidedText(place, Qt::ElideRight, area.width()));

    // A rule between matches.
    painter->setPen(palette.color(QPalette::Midlight));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}
