/*
 * Paints grid cells as styled text with grid lines, and measures them for row heights and for text
 * that does not fit. Painting and the cut test share one resolved style per cell, while row
 * heights use a font that does not depend on the focus. Line counts of wrapping columns are cached
 * per column under width and text alone, so the cache has to be invalidated when a font changes.
 */
#include "GridItemDelegate.h"

#include "GridDataController.h"
#include "GridModel.h"
#include "GridView.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

// Text keeps these margins inside the cell. One more pixel is left free at the right and at the
// bottom, where paint() draws the grid lines.
constexpr int kHMargin = 3;
constexpr int kVMargin = 2;
constexpr int kCacheLimit = 20000;  // measured texts kept per column

QTextOption textOption(Qt::Alignment alignment, bool wrap)
{
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    return option;
}

// Lays out up to maxLines lines of `width`; the count comes back one higher
// when more text remains than those lines hold.
int layOut(QTextLayout& layout, int width, int maxLines, int lineSpacing)
{
    // With maxLines 2, a text of five lines stops once the third is made and returns 3; a text of
    // exactly two returns 2, because the third createLine() is invalid.
    int lines = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // Lines are spaced by the caller's line spacing, the same measure that sizeHint()
        // multiplies for the row height.
        line.setPosition(QPointF(0, lines * lineSpacing));
        if (++lines > maxLines)
            break;
    }
    layout.endLayout();
    return lines;
}

}  // namespace

// What a cell is painted with, resolved from the row's and the column's styles.
struct GridItemDelegate::Cell
{
    const GridColumn* column = nullptr;
    int displayRow = -1;
    QColor background;
    QColor text;
    QFont font;
    bool focused = false;
};

GridItemDelegate::GridItemDelegate(GridView& view) : QStyledItemDelegate(&view), m_view(view) {}

// Leaves the vector empty, so the next lineCount() on a wrapping column finds its size wrong and
// builds fresh entries.
void GridItemDelegate::invalidate()
{
    m_measured.clear();
}

GridItemDelegate::Cell GridItemDelegate::cellOf(const QModelIndex& index) const
{
    const GridViewStyles& styles = m_view.styles();
    const GridDataController& controller = m_view.controller();
    Cell cell;
    cell.column = &controller.column(index.column());
    cell.displayRow = m_view.gridModel().displayRow(index);
    // A display row of -1 must not count as focused, even if focusedRow() is -1 too.
    cell.focused = cell.displayRow >= 0 && cell.displayRow == m_view.focusedRow();
    // The focused style replaces the even or odd one rather than lying over it: what it leaves
    // unset comes from the view's palette or font, not from the stripe.
    const GridStyle& row = cell.focused ? styles.focused : (cell.displayRow % 2 == 0 ? styles.even : styles.odd);
    const QPalette& palette = m_view.palette();
    cell.background = row.background.value_or(palette.color(QPalette::Base));
    cell.text = row.textColor.value_or(palette.color(QPalette::Text));
    cell.font = row.font.value_or(m_view.font());
    const GridStyle& own = cell.column->style;
    // The focused row's look wins over a column's colours; a column's font
    // (bold numbers) shows in every row.
    if (!cell.focused) {
        if (own.background)
            cell.background = *own.background;
        if (own.textColor)
            cell.text = *own.textColor;
    }
    if (own.font)
        cell.font = *own.font;
    return cell;
}

// Returns 1 for text that fits, and at most kMaxLines + 1. That extra one tells textCut() that
// text remains, and sizeHint() clamps it away.
int GridItemDelegate::measureLines(const QString& text, const QFont& font, int width, bool wrap) const
{
    if (text.isEmpty())
        return 1;
    const QFontMetrics fm(font);
    if (fm.horizontalAdvance(text) <= width)
        return 1;
    if (!wrap)
        return 2;  // one line, and more than it holds
    QTextLayout layout(text, font);
    layout.setTextOption(textOption(Qt::AlignLeft, true));
    return layOut(layout, width, kMaxLines, fm.lineSpacing());
}

int GridItemDelegate::lineCount(const QModelIndex& index) const
{
    const int column = index.column();
    const GridColumn& def = m_view.controller().column(column);
    // Must match the width of the text rectangle in paint(): a column of 100 pixels leaves 100 - 6
    // - 1 = 93 for text.
    const int width = m_view.columnWidth(column) - 2 * kHMargin - 1;
    const QString text = index.data(Qt::DisplayRole).toString();
    // Rows are measured with the focused row's font where it has one, so a
    // row keeps its height when the focus comes to it.
    QFont font = m_view.styles().focused.font.value_or(m_view.styles().even.font.value_or(m_view.font()));
    if (def.style.font)
        font = *def.style.font;
    // Without wrapping the answer takes a single width comparison, so it bypasses the cache.
    if (!def.wrap)
        return measureLines(text, font, width, false);
    // The sizes differ after invalidate() or when the number of columns has changed; either way
    // all counts start over.
    if (m_measured.size() != static_cast<std::size_t>(m_view.controller().columnCount()))
        m_measured.assign(static_cast<std::size_t>(m_view.controller().columnCount()), Measured{});
    Measured& measured = m_measured[static_cast<std::size_t>(column)];
    // Counts hold for one width only, so a resized column drops its own and leaves the other
    // columns' alone. A full cache is emptied the same way.
    if (measured.width != width || measured.lines.size() > kCacheLimit) {
        measured.width = width;
        measured.lines.clear();
    }
    const auto it = measured.lines.constFind(text);
    if (it != measured.lines.cend())
        return *it;
    const int lines = measureLines(text, font, width, true);
    measured.lines.insert(text, lines);
    return lines;
}

QSize GridItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    const GridColumn& def = m_view.controller().column(column);
    // The font has to be chosen as in lineCount(), or the line count and the line spacing would
    // belong to different fonts.
    QFont font = m_view.styles().focused.font.value_or(m_view.styles().even.font.value_or(m_view.font()));
    if (def.style.font)
        font = *def.style.font;
    const int lineSpacing = QFontMetrics(font).lineSpacing();
    // Only wrapping columns measure their text: the others take one line.
    const int lines = def.wrap ? std::min(lineCount(index), kMaxLines) : 1;
    // Two lines with a spacing of 15 give 2 * 15 + 4 + 1 = 35 pixels, the last one for the grid
    // line.
    return QSize(m_view.columnWidth(column), lines * lineSpacing + 2 * kVMargin + 1);
}

// Judges the cell as it stands on screen, with its present font and rectangle, and so does not use
// the cached counts of lineCount().
bool GridItemDelegate::textCut(const QModelIndex& index) const
{
    if (!index.isValid())
        return false;
    const GridColumn& def = m_view.controller().column(index.column());
    const Cell cell = cellOf(index);
    const QRect rect = m_view.visualRect(index).adjusted(kHMargin, kVMargin, -kHMargin - 1, -kVMargin - 1);
    const QString text = index.data(Qt::DisplayRole).toString();
    const int lines = measureLines(text, cell.font, rect.width(), def.wrap);
    const int fitting = std::max(1, rect.height() / QFontMetrics(cell.font).lineSpacing());
    // Without wrapping the limit is 1, and measureLines() returns 2 for text that is too wide,
    // which makes the text count as cut.
    return lines > std::min(fitting, def.wrap ? kMaxLines : 1);
}

void GridItemDelegate::drawText(QPainter* painter, const Cell& cell, const QRect& rect, const QString& text,
                                int highlight) const
{
    const QFontMetrics fm(cell.font);
    const int lineSpacing = fm.lineSpacing();
    // At least one line is drawn even in a row lower than the line spacing; the clip set in
    // paint() trims it.
    const int fitting = std::clamp(rect.height() / std::max(lineSpacing, 1), 1, cell.column->wrap ? kMaxLines : 1);
    QTextLayout layout(text, cell.font);
    layout.setTextOption(textOption(cell.column->alignment, cell.column->wrap));
    if (highlight > 0) {
        QTextLayout::FormatRange range;
        range.start = 0;
        // The search text may be longer than the cell's text, so the coloured range ends with the
        // text.
        range.length = static_cast<int>(std::min<qsizetype>(highlight, text.size()));
        range.format.setForeground(m_view.styles().incSearch.textColor.value_or(Qt::red));
        layout.setFormats({range});
    }
    const int lines = layOut(layout, rect.width(), fitting, lineSpacing);
    // An unwrapped layout yields one line however wide the text is, so its width needs a test of
    // its own.
    const bool cut = lines > fitting || (!cell.column->wrap && fm.horizontalAdvance(text) > rect.width());
    const int shown = std::min(lines, fitting);
    const int blockHeight = shown * lineSpacing;
    int top = rect.top();
    // In a rectangle 40 high, two lines of 15 form a block of 30 and start 5 pixels down when
    // centred, or 10 when aligned to the bottom. With neither flag they start at the top.
    if (cell.column->alignment & Qt::AlignVCenter)
        top += (rect.height() - blockHeight) / 2;
    else if (cell.column->alignment & Qt::AlignBottom)
        top += rect.height() - blockHeight;
    painter->setPen(cell.text);
    painter->setFont(cell.font);
    for (int i = 0; i < shown; ++i) {
        const QTextLine line = layout.lineAt(i);
        if (cut && i == shown - 1) {
            // The last line that shows ends with an ellipsis for the rest.
            const QString rest = text.mid(line.textStart());
            const QRect lineRect(rect.left(), top + i * lineSpacing, rect.width(), lineSpacing);
            const int flags = static_cast<int>((cell.column->alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
            painter->drawText(lineRect, flags, fm.elidedText(rest, Qt::ElideRight, rect.width()));
            continue;
        }
        // The line already holds its offset from layOut(), so the block's top is passed for every
        // line, without adding i * lineSpacing.
        line.draw(painter, QPointF(rect.left(), top));
    }
}

void GridItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    const Cell cell = cellOf(index);
    const QRect& r = option.rect;
    painter->save();
    painter->fillRect(r, cell.background);
    const QRect textRect = r.adjusted(kHMargin, kVMargin, -kHMargin - 1, -kVMargin - 1);
    const bool searched = cell.focused && index.column() == m_view.incrementalSearchColumn();
    const int highlight = searched ? static_cast<int>(m_view.searchText().size()) : 0;
    // Keeps glyphs that reach past the text rectangle out of the neighbouring cells.
    painter->setClipRect(r);
    drawText(painter, cell, textRect, index.data(Qt::DisplayRole).toString(), highlight);
    painter->setPen(m_view.styles().gridLines);
    // The corners of a QRect lie inside it, so both lines take the cell's own last pixels, and
    // neighbouring cells do not paint over them.
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}
