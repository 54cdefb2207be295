/*
 * Lays out, measures and paints the names in the tree. Painting, size hints and tooltips all take
 * their lines from layoutName, with the font from fontFor, so the measured height agrees with what
 * is drawn. The owning tree supplies the focused index and match length through setFocus, and the
 * delegate reports a size change when the focus font alters a row's height. Layouts and shaped
 * texts are kept in mutable caches that the const methods fill on demand.
 */
#include "TerritoryTreeDelegate.h"

#include "paint/GridShapedTexts.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>
#include <QTreeView>

namespace {

constexpr int kVerticalMargin = 1;

}  // namespace

TerritoryTreeDelegate::TerritoryTreeDelegate(QTreeView* view) : QStyledItemDelegate(view), m_view(view) {}

TerritoryTreeDelegate::~TerritoryTreeDelegate() = default;

const GridShapedTexts& TerritoryTreeDelegate::shapedFor(const QFont& font) const
{
    // A linear search is enough for the few fonts in use. Each entry sits behind its own pointer,
    // so a returned reference stays good when the vector grows.
    for (const auto& s : m_shaped) {
        if (s->font() == font)
            return *s;
    }
    m_shaped.push_back(std::make_unique<GridShapedTexts>(font));
    return *m_shaped.back();
}

// Raises no size change, although a new select font can alter the focused row's height. The caller
// has to schedule a new layout, as TerritoryTree::setStyles does.
void TerritoryTreeDelegate::setStyles(const GridStyle& select, const GridStyle& incSearch)
{
    m_select = select;
    m_incSearch = incSearch;
}

void TerritoryTreeDelegate::setFocus(const QModelIndex& focused, int matchLength)
{
    // Copied before the member is overwritten, since the row losing the focus must be measured
    // too. After a model reset it is invalid and the loop below skips it.
    const QPersistentModelIndex before = m_focused;
    m_focused = focused;
    m_matchLength = matchLength;
    // The focused row is drawn in a font of its own, so both rows may change
    // height; a size change re-lays out the whole tree, so it is raised only
    // for a row whose height really differs between the two fonts.
    if (before == m_focused)
        return;
    const QFont plain = m_view->font();
    const QFont select = m_select.font ? m_select.font->resolve(plain) : plain;
    // Each row is measured in both fonts, as one row goes from select to plain and the other the
    // opposite way. With 16-pixel lines, a name that takes one line in plain and two in select
    // gives 16 against 32, so its row is announced.
    for (const QModelIndex& index : {QModelIndex(before), QModelIndex(m_focused)}) {
        if (index.isValid() && textHeight(index, plain) != textHeight(index, select))
            emit sizeHintChanged(index);
    }
}

// Leaves out the vertical margins, which are the same for both fonts and do not affect the
// comparison.
int TerritoryTreeDelegate::textHeight(const QModelIndex& index, const QFont& font) const
{
    return static_cast<int>(layoutName(index, font).lines.size()) * QFontMetrics(font).height();
}

QFont TerritoryTreeDelegate::fontFor(const QModelIndex& index, const QFont& viewFont) const
{
    return isFocused(index) && m_select.font ? m_select.font->resolve(viewFont) : viewFont;
}

int TerritoryTreeDelegate::horizontalMargin() const
{
    return m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1;
}

int TerritoryTreeDelegate::textWidth(const QModelIndex& index) const
{
    int depth = 0;
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        ++depth;
    // A decorated root adds one indentation step to every level. For example, depth 2 with an
    // indentation of 20 takes 60 pixels; a 300-pixel column with margins of 3 then leaves 300 - 60
    // - 6 = 234 for the text.
    const int indent = m_view->indentation() * (depth + (m_view->rootIsDecorated() ? 1 : 0));
    // At least 1, so that a column narrower than its indentation still gives the layout a positive
    // width.
    return qMax(1, m_view->columnWidth(0) - indent - 2 * horizontalMargin());
}

TerritoryTreeDelegate::Lines TerritoryTreeDelegate::layoutName(const QModelIndex& index, const QFont& font) const
{
    LayoutKey key{index.data(Qt::DisplayRole).toString(), textWidth(index), font};
    const auto known = m_laidOut.constFind(key);
    if (known != m_laidOut.cend())
        return *known;
    if (m_laidOut.size() >= kLayoutCapacity)
        m_laidOut.clear();
    // These refer into the key, so the layout must be finished before the key is moved into the
    // cache.
    const QString& name = key.name;
    const int width = key.width;
    Lines result = layoutText(name, width, font);
    m_laidOut.insert(std::move(key), result);
    return result;
}

TerritoryTreeDelegate::Lines TerritoryTreeDelegate::layoutText(const QString& name, int width, const QFont& font)
{
    Lines result;
    if (name.isEmpty()) {
        // One empty line rather than none, so a nameless row keeps the height of a line.
        result.lines.append(QString());
        return result;
    }

    QTextLayout layout(name, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<QTextLine> lines;
    // Asks for one line more than may be shown. With kMaxLines at 2, a third line is never
    // displayed; its existence only proves that the name was cut.
    for (int k = 0; k <= kMaxLines; ++k) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lines.push_back(line);
    }
    layout.endLayout();

    result.cut = static_cast<int>(lines.size()) > kMaxLines;
    const int shown = qMin(static_cast<int>(lines.size()), kMaxLines);
    for (int k = 0; k < shown; ++k) {
        const bool last = k == shown - 1;
        const int start = lines[static_cast<std::size_t>(k)].textStart();
        if (last && result.cut) {
            // Elides everything from the start of the last shown line to the end of the name, not
            // just that line's own characters, which would fit and so get no ellipsis.
            result.lines.append(QFontMetrics(font).elidedText(name.mid(start), Qt::ElideRight, width));
        } else {
            result.lines.append(name.mid(start, lines[static_cast<std::size_t>(k)].textLength()));
        }
    }
    return result;
}

void TerritoryTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The focus is shown by the select style alone, the same whether the
    // tree has the keyboard focus or not.
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const bool focused = isFocused(index);

    painter->save();
    if (focused && m_select.background) {
        painter->fillRect(opt.rect, *m_select.background);
    } else {
        opt.text.clear();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    }

    const QFont font = fontFor(index, opt.font);
    const QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QColor text = focused && m_select.textColor ? *m_select.textColor : opt.palette.color(group, QPalette::Text);
    // Without a search colour the matched beginning looks like the rest of the name.
    const QColor matched = m_incSearch.textColor.value_or(text);
    const Lines lines = layoutName(index, font);
    const QFontMetricsF metrics(font);
    const qreal lineHeight = metrics.height();
    const QRect area = opt.rect.adjusted(horizontalMargin(), kVerticalMargin, -horizontalMargin(), -kVerticalMargin);
    // Centres the block of lines: two 16-pixel lines in an area 40 high start (40 - 32) / 2 = 4
    // pixels below its top.
    qreal y = area.top() + (area.height() - lineHeight * lines.lines.size()) / 2;
    int position = 0;  // of the line's first character in the whole name
    const int matchLength = focused ? m_matchLength : 0;

    const GridShapedTexts& shaped = shapedFor(font);
    painter->setFont(font);
    painter->setClipRect(opt.rect);
    for (const QString& line : lines.lines) {
        // The match may run over a line break. With 7 characters matched and a first line of 5,
        // that line is coloured whole and the second gets 7 - 5 = 2; a line past the match is
        // clamped to 0. This works because uncut lines keep all their characters, trailing spaces
        // included.
        const int inMatch = qBound(0, matchLength - position, static_cast<int>(line.size()));
        const QString head = line.left(inMatch);
        const QString tail = line.mid(inMatch);
        qreal x = area.left();
        if (!head.isEmpty()) {
            painter->setPen(matched);
            shaped.draw(painter, QPointF(x, y), head);
            x += metrics.horizontalAdvance(head);
        }
        painter->setPen(text);
        shaped.draw(painter, QPointF(x, y), tail);
        position += static_cast<int>(line.size());
        y += lineHeight;
    }
    painter->restore();
}

// Takes the height from the wrapped lines at the view's current column width, not from the
// option's rectangle.
QSize TerritoryTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QFont font = fontFor(index, option.font);
    const Lines lines = layoutName(index, font);
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString& line : lines.lines)
        width = qMax(width, metrics.horizontalAdvance(line));
    return {width + 2 * horizontalMargin(),
            static_cast<int>(lines.lines.size()) * metrics.height() + 2 * kVerticalMargin};
}

bool TerritoryTreeDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    if (!event || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // Only a cut name gets a tooltip; for other rows any tooltip still showing is hidden.
    if (index.isValid() && layoutName(index, fontFor(index, option.font)).cut)
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view);
    else
        QToolTip::hideText();
    return true;
}
