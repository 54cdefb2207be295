/*
 * Measures and paints the cells of a banded grid, wrapping and cutting text by the same rules in
 * both. Heights come from measureMetrics(), which uses the rows' or the column's own font, while
 * paint() and textCut() use the font of the cell's resolved style, which may differ on the focused
 * row. Fonts are measured once and kept in m_fonts, and m_measureOfColumn points into them. These
 * caches do not notice changed styles, so invalidate() has to run after a change of fonts.
 */
#include "view/GridItemDelegate.h"

#include "paint/GridCellStyle.h"
#include "paint/GridShapedTexts.h"
#include "paint/GridTextMetrics.h"
#include "paint/GridViewStyles.h"
#include "pipeline/GridDataController.h"
#include "view/GridModel.h"
#include "view/GridPaintContext.h"

#include <QTreeView>

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// textArea() takes 7 pixels off the width (3 + 3 + 1) and 5 off the height (2 + 2 + 1).
// oneLineWidth(), linesHeight() and groupRowHeight() add the same amounts back, so the two sides
// must change together.
constexpr int kHMargin = 3;
constexpr int kVMargin = 2;

// The part of a cell the text may take: inside the margins and the grid lines.
QRect textArea(const QRect& cell)
{
    return cell.adjusted(kHMargin, kVMargin, -kHMargin - 1, -kVMargin - 1);
}

}  // namespace

// What a cell is painted with, resolved from the row's and the column's styles.
struct GridItemDelegate::Cell
{
    // Borrowed from the model; a Cell is built for one call and not kept.
    const GridColumn* column = nullptr;
    int displayRow = -1;
    GridCellStyle style;
    bool focused = false;
};

// A font's measures and the lines already shaped in it.
struct GridItemDelegate::Font
{
    explicit Font(const QFont& font) : metrics(font), shaped(font) {}
    GridTextMetrics metrics;
    GridShapedTexts shaped;
};

GridItemDelegate::GridItemDelegate(QTreeView& view, const GridModel& model, const GridDataController& controller,
                                   const GridPaintContext& context)
    : QStyledItemDelegate(&view), m_view(view), m_model(model), m_controller(controller), m_context(context)
{}

// Defined here, where Font is a complete type, because destroying the owned entries of m_fonts
// needs it.
GridItemDelegate::~GridItemDelegate() = default;

// Both are cleared together: the column pointers refer to metrics inside m_fonts and would dangle
// if only the fonts went. References from fontFor() and metricsFor() end here too.
void GridItemDelegate::invalidate()
{
    m_measureOfColumn.clear();
    m_fonts.clear();
}

// A linear search, as a grid uses few distinct fonts. Each entry is allocated on its own, so a
// reference handed out earlier stays valid when the list grows.
const GridItemDelegate::Font& GridItemDelegate::fontFor(const QFont& font) const
{
    for (const auto& f : m_fonts) {
        if (f->metrics.font() == font)
            return *f;
    }
    m_fonts.push_back(std::make_unique<Font>(font));
    return *m_fonts.back();
}

const GridTextMetrics& GridItemDelegate::metricsFor(const QFont& font) const
{
    return fontFor(font).metrics;
}

// Rows are measured in the rows' own font, so that heights stay put while the
// focus moves; the focused row's bolder text ends with an ellipsis where it
// needs more lines than the row has, and shows whole in the hint.
const GridTextMetrics& GridItemDelegate::measureMetrics(int column) const
{
    const int count = m_model.columnCount();
    // A changed column count drops every cached pointer. A column whose font changes while the
    // count stays the same keeps its old metrics until invalidate().
    if (m_measureOfColumn.size() != static_cast<std::size_t>(count))
        m_measureOfColumn.assign(static_cast<std::size_t>(count), nullptr);
    const GridTextMetrics*& m = m_measureOfColumn[static_cast<std::size_t>(column)];
    if (!m) {
        const GridViewStyles& styles = m_context.styles();
        // The column's own font wins over the even-row style's font, which wins over the view's.
        QFont font = styles.even.font.value_or(m_view.font());
        if (const auto& own = m_model.columnAt(column).style.font)
            font = *own;
        m = &metricsFor(font);
    }
    return *m;
}

GridItemDelegate::Cell GridItemDelegate::cellOf(const QModelIndex& index) const
{
    // Two numberings meet here: columnAt() takes the section, while the style lookups take the
    // column that columnOfSection() gives for it.
    Cell cell;
    cell.column = &m_model.columnAt(index.column());
    cell.displayRow = m_model.displayRow(index);
    // The test for a negative row keeps an index without a display row from ever counting as
    // focused.
    cell.focused = cell.displayRow >= 0 && cell.displayRow == m_context.focusedRow();
    const int column = m_model.columnOfSection(index.column());
    cell.style = cell.focused ? m_context.focusedCellStyle(column)
                              : m_context.cellStyle(m_context.dataRowPosition(cell.displayRow), column);
    return cell;
}

bool GridItemDelegate::isGroupRow(const QModelIndex& index) const
{
    const int row = m_model.displayRow(index);
    return row >= 0 && m_controller.row(row).kind != GridRowKind::Data;
}

int GridItemDelegate::lineCount(int section, const QString& text, int cellWidth) const
{
    // Only the width matters, so the height of 100 is arbitrary; a cell 100 wide leaves 93 for
    // text.
    const int width = textArea(QRect(0, 0, cellWidth, 100)).width();
    const GridTextMetrics& tm = measureMetrics(section);
    // Here 2 only says that the text is too wide, not that it takes two lines; both cellHeight()
    // overloads test wrap before they ask for a count.
    if (!m_model.columnAt(section).wrap)
        return tm.advance(text) > width ? 2 : 1;  // the rest is cut
    return tm.lineCount(text, width, m_context.maxLinesPerRow(), true);
}

int GridItemDelegate::lineCount(const QModelIndex& index) const
{
    // A data row's text as the model shows it, asked of the controller
    // without a round trip through a QVariant.
    const int row = m_model.displayRow(index);
    const QString text = row >= 0 && row < m_controller.rowCount() && m_controller.row(row).kind == GridRowKind::Data
                             ? m_controller.displayText(row, m_model.columnOfSection(index.column()))
                             : index.data(Qt::DisplayRole).toString();
    return lineCount(index.column(), text, m_context.cellWidth(row, index.column()));
}

int GridItemDelegate::groupRowHeight() const
{
    return metricsFor(m_context.groupRowStyle().font).lineSpacing() + 2 * kVMargin + 1;
}

int GridItemDelegate::linesHeight(int section, int lines) const
{
    // With a line spacing of 15, three lines give 45 + 5 = 50. textArea() later takes the 5 off
    // again, and 45 / 15 fits the same three lines when painting in the same font.
    return std::min(lines, m_context.maxLinesPerRow()) * measureMetrics(section).lineSpacing() + 2 * kVMargin + 1;
}

int GridItemDelegate::oneLineHeight(int section) const
{
    return linesHeight(section, 1);
}

int GridItemDelegate::cellHeight(int displayRow, int section, const QString& text) const
{
    // Only wrapping columns measure their text: the others take one line.
    if (!m_model.columnAt(section).wrap)
        return oneLineHeight(section);
    return linesHeight(section, lineCount(section, text, m_context.cellWidth(displayRow, section)));
}

int GridItemDelegate::cellHeight(const QModelIndex& index) const
{
    if (isGroupRow(index))
        return groupRowHeight();
    if (!m_model.columnAt(index.column()).wrap)
        return oneLineHeight(index.column());
    return linesHeight(index.column(), lineCount(index));
}

int GridItemDelegate::oneLineWidth(int section, QStringView text) const
{
    // Rounded up so that the text area is never narrower than the text: an advance of 40.2 gives
    // 41 + 7 = 48, which textArea() turns back into 41.
    return static_cast<int>(std::ceil(measureMetrics(section).advance(text))) + 2 * kHMargin + 1;
}

QSize GridItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    // The width is the column's present one; only the height is computed from the contents.
    return QSize(m_view.columnWidth(index.column()), cellHeight(index));
}

// Repeats the fitting and breaking of drawText() with the same font, so that it reports a cut
// exactly where an ellipsis is painted. Change the two together.
bool GridItemDelegate::textCut(const QModelIndex& index) const
{
    if (!index.isValid() || isGroupRow(index))
        return false;
    const Cell cell = cellOf(index);
    const GridTextMetrics& tm = metricsFor(cell.style.font);
    const QRect rect = textArea(m_view.visualRect(index));
    const QString text = index.data(Qt::DisplayRole).toString();
    const bool wrap = cell.column->wrap;
    // A height of 31 with a spacing of 15 fits two lines. At least one line counts as fitting even
    // in a lower cell, and a column that does not wrap has one at most.
    const int fitting =
        std::clamp(rect.height() / std::max(tm.lineSpacing(), 1), 1, wrap ? m_context.maxLinesPerRow() : 1);
    const std::vector<GridTextMetrics::Line> lines = tm.breakLines(text, rect.width(), fitting, wrap);
    // More lines than fit means text is left over; the width test catches a single line that runs
    // past the cell.
    return static_cast<int>(lines.size()) > fitting || lines.front().width > rect.width();
}

void GridItemDelegate::drawText(QPainter* painter, const Cell& cell, const QRect& rect, const QString& text,
                                int highlight) const
{
    const Font& font = fontFor(cell.style.font);
    const GridTextMetrics& tm = font.metrics;
    const QFontMetricsF& fm = tm.metrics();
    const int lineSpacing = tm.lineSpacing();
    const bool wrap = cell.column->wrap;
    const int fitting = std::clamp(rect.height() / std::max(lineSpacing, 1), 1, wrap ? m_context.maxLinesPerRow() : 1);
    const std::vector<GridTextMetrics::Line> lines = tm.breakLines(text, rect.width(), fitting, wrap);
    const bool cut = static_cast<int>(lines.size()) > fitting || lines.front().width > rect.width();
    const int shown = std::min(static_cast<int>(lines.size()), fitting);

    const Qt::Alignment alignment = cell.column->alignment;
    int top = rect.top();
    // The block of lines that show is placed as a whole: one line of 15 in a height of 45 starts
    // 15 lower when centred and 30 lower at the bottom.
    if (alignment & Qt::AlignVCenter)
        top += (rect.height() - shown * lineSpacing) / 2;
    else if (alignment & Qt::AlignBottom)
        top += rect.height() - shown * lineSpacing;
    const QColor highlightColor = m_context.styles().incSearch.textColor.value_or(Qt::red);
    painter->setFont(cell.style.font);
    for (int i = 0; i < shown; ++i) {
        const GridTextMetrics::Line& line = lines[static_cast<std::size_t>(i)];
        QString lineText = text.mid(line.start, line.length);
        qreal lineWidth = line.width;
        if (cut && i == shown - 1) {
            // The last line that shows ends with an ellipsis for the rest.
            lineText = fm.elidedText(text.mid(line.start).trimmed(), Qt::ElideRight, rect.width());
            lineWidth = tm.advance(lineText);
        }
        qreal x = rect.left();
        if (alignment & Qt::AlignRight)
            x = rect.left() + rect.width() - lineWidth;
        else if (alignment & Qt::AlignHCenter)
            x = rect.left() + (rect.width() - lineWidth) / 2.0;
        const QPointF baseline(x, top + i * lineSpacing + tm.ascent());
        // The searched beginning in its colour, the rest after it.
        const int marked = std::clamp(highlight - line.start, 0, static_cast<int>(lineText.size()));
        if (marked > 0) {
            const QString head = lineText.left(marked);
            painter->setPen(highlightColor);
            drawLine(painter, font, baseline, head);
            painter->setPen(cell.style.text);
            drawLine(painter, font, baseline + QPointF(tm.advance(head), 0), lineText.mid(marked));
        } else {
            painter->setPen(cell.style.text);
            drawLine(painter, font, baseline, lineText);
        }
    }
}

void GridItemDelegate::drawLine(QPainter* painter, const Font& font, const QPointF& baseline, const QString& text)
{
    // The baseline is turned into the top of the line, the point that draw() is given.
    font.shaped.draw(painter, baseline - QPointF(0, font.metrics.metrics().ascent()), text);
}

void GridItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    const Cell cell = cellOf(index);
    const QRect& r = option.rect;
    painter->save();
    painter->fillRect(r, cell.style.background);
    painter->setClipRect(r);
    // Only the focused row's cell in the searched column is marked; the search column is mapped to
    // a section before it is compared with the index.
    const bool searched =
        cell.focused && index.column() == m_model.sectionOfColumn(m_context.incrementalSearchColumn());
    const int highlight = searched ? static_cast<int>(m_context.searchText().size()) : 0;
    drawText(painter, cell, textArea(r), index.data(Qt::DisplayRole).toString(), highlight);
    // Drawn after the text, on the last pixel column and row of the cell, which textArea() leaves
    // free. The pen is set here because drawText() changes it.
    painter->setPen(m_context.styles().gridLines);
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}
