/*
 * Draws one search match as a name line and a place line, from text laid out earlier where
 * possible. paint picks the colours and asks linesFor for the pieces; linesFor cuts the texts to
 * the width, splits the name around the match and keeps the result in a hash. Colours stay out of
 * that cache, since the pen is set at drawing time, so new styles need no new layout.
 */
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
    // This reference points into the cache, so it must not be used after another linesFor call,
    // which may clear or rehash it.
    const Lines& lines = linesFor(index, area.width(), option.font);
    painter->setFont(option.font);
    const int lineHeight = QFontMetrics(option.font).height();
    painter->setPen(text);
    painter->drawStaticText(area.topLeft(), lines.before);
    painter->drawStaticText(area.left() + lines.afterX, area.top(), lines.after);
    painter->setPen(m_incSearch.textColor.value_or(text));
    painter->drawStaticText(area.left() + lines.markX, area.top(), lines.mark);
    // Where it lies, one line below, fainter.
    QColor detail = text;
    detail.setAlpha(current ? 200 : 150);
    painter->setPen(detail);
    painter->drawStaticText(area.left(), area.top() + lineHeight, lines.place);

    // A rule between matches.
    painter->setPen(palette.color(QPalette::Midlight));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

const SchoolMatchDelegate::Lines& SchoolMatchDelegate::linesFor(const QModelIndex& index, int width,
                                                                const QFont& font) const
{
    const QString name = index.data(Qt::DisplayRole).toString();
    const QString place = index.data(Qt::AccessibleDescriptionRole).toString();
    const int start = index.data(SchoolMatchModel::MatchStartRole).toInt();
    const int length = index.data(SchoolMatchModel::MatchLengthRole).toInt();
    // The font is not part of the key, so another font empties the cache; so does reaching 1024
    // entries, which bounds its memory.
    if (font != m_linesFont || m_lines.size() >= kCacheCapacity) {
        m_lines.clear();
        m_linesFont = font;
    }
    const QString key = QStringLiteral("%1\n%2\n%3 %4 %5").arg(name, place).arg(start).arg(length).arg(width);
    if (const auto it = m_lines.constFind(key); it != m_lines.cend())
        return *it;

    // The name, cut with an ellipsis where it is too long; the mark covers
    // what of the match is left.
    const QFontMetrics fm(font);
    const QString shown = fm.elidedText(name, Qt::ElideRight, width);
    // A cut name loses one character to the ellipsis. With 13 characters shown, kept is 12: a
    // match at 10 of length 6 runs from 10 to 12, so the mark has two characters and the ellipsis
    // falls in the rest. A match starting at 15 is bounded to 12 and its mark is empty.
    const qsizetype kept = shown == name ? name.size() : qMax<qsizetype>(0, shown.size() - 1);
    const qsizetype from = qBound(qsizetype(0), qsizetype(start), kept);
    const qsizetype to = qBound(from, from + length, kept);
    const auto staticText = [&](const QString& text) {
        QStaticText t(text);
        // Automatic detection could take a name holding tags for rich text.
        t.setTextFormat(Qt::PlainText);
        // Laid out in the font that paint sets on the painter; a different one would force a new
        // layout on drawing.
        t.prepare(QTransform(), font);
        return t;
    };
    Lines lines;
    lines.before = staticText(shown.first(from));
    lines.mark = staticText(shown.sliced(from, to - from));
    lines.after = staticText(shown.sliced(to));
    // The prepared texts know their widths: no second layout.
    lines.markX = qRound(lines.before.size().width());
    lines.afterX = lines.markX + qRound(lines.mark.size().width());
    lines.place = staticText(fm.elidedText(place, Qt::ElideRight, width));
    return *m_lines.insert(key, std::move(lines));
}
