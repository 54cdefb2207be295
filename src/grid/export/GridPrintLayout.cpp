/*
 * Measures a collected grid for one paint device and splits its rows into pages. The constructor
 * does all the work, in an order that matters: the fonts' metrics, the title and page line
 * heights, the columns' scale to the page width, the header and row heights, and last the pages,
 * each step reading what the earlier ones stored. Widths follow the page while heights follow the
 * fonts' line spacing, so a narrower page gives wrapped texts more lines and taller rows. After
 * construction the object only answers queries.
 */
#include "export/GridPrintLayout.h"

#include <QPaintDevice>

#include <algorithm>

namespace {

// In screen pixels, as the grid's cells have them.
constexpr double kHMargin = 3;
constexpr double kVMargin = 2;
constexpr double kIndent = 16;      // per grouping level
constexpr double kTitleGap = 6;     // below the title line
constexpr double kPageLineGap = 4;  // above the page line

}  // namespace

QFont GridPrintLayout::inPoints(const QFont& font, int screenDotsPerInch)
{
    // Qt reports -1 as the pixel size of a font set in points, so such a font passes through
    // unchanged.
    if (font.pixelSize() <= 0)
        return font;
    QFont points(font);
    // A 16-pixel font on a 96 dpi screen becomes 16 * 72 / 96 = 12 points.
    points.setPointSizeF(font.pixelSize() * 72.0 / std::max(screenDotsPerInch, 1));
    return points;
}

GridPrintLayout::GridPrintLayout(const GridExportTable& table, const QPaintDevice& device, const QFont& titleFont,
                                 const QFont& pageFont)
    : m_pageWidth(device.width()), m_pageHeight(device.height()),
      m_pixel(static_cast<double>(device.logicalDpiY()) / std::max(table.dotsPerInch, 1)),
      m_titleMetrics(std::make_unique<GridTextMetrics>(titleFont, &device)),
      m_pageMetrics(std::make_unique<GridTextMetrics>(pageFont, &device))
{
    // One metrics object per look, in the table's order, so that a cell's look number indexes this
    // vector directly.
    m_metrics.reserve(table.looks.size());
    for (const GridExportLook& look : table.looks)
        m_metrics.push_back(std::make_unique<GridTextMetrics>(inPoints(look.font, table.dotsPerInch), &device));
    m_titleHeight = m_titleMetrics->lineSpacing() + kTitleGap * m_pixel;
    m_pageLineHeight = m_pageMetrics->lineSpacing() + kPageLineGap * m_pixel;

    int tableWidth = 0;
    // QRect::right() is left + width - 1, hence the + 1: a column at 100 that is 150 wide ends at
    // 250.
    for (const GridExportTable::Column& column : table.columns)
        tableWidth = std::max(tableWidth, column.header.right() + 1);
    // A page 1000 wide over a table 250 wide gives a scale of 4. A table without columns keeps 1,
    // which avoids dividing by zero.
    m_scaleX = tableWidth > 0 ? m_pageWidth / tableWidth : 1.0;
    for (const GridExportTable::Column& column : table.columns) {
        m_columnLeft.push_back(column.header.left() * m_scaleX);
        m_columnWidth.push_back(column.header.width() * m_scaleX);
        // A caption that begins at the header's top has no band above it.
        m_spansHeader.push_back(column.header.top() <= 0 && !table.bands.empty());
    }
    measureHeader(table);
    measureRows(table);
    paginate(table);
}

QRectF GridPrintLayout::textArea(const QRectF& cell) const
{
    return cell.adjusted(kHMargin * m_pixel, kVMargin * m_pixel, -kHMargin * m_pixel, -kVMargin * m_pixel);
}

double GridPrintLayout::indentOf(int c, int level) const
{
    return c == 0 ? level * kIndent * m_pixel : 0.0;
}

std::vector<GridTextMetrics::Line> GridPrintLayout::linesOf(const QString& text, int look, double width,
                                                            bool wrap) const
{
    // Every line shows: paper has no hint for a cut text.
    constexpr int kAllLines = 1 << 20;
    // Margins and indentation can use up a narrow column, so the width is held at 1 or more; a
    // fraction is cut off, 57.9 becoming 57.
    return metrics(look).breakLines(text, std::max(1, static_cast<int>(width)), kAllLines, wrap);
}

double GridPrintLayout::textHeight(const QString& text, int look, double width, bool wrap) const
{
    // Without wrapping the text counts as one line and `width` is not read.
    const auto lines = static_cast<double>(wrap ? linesOf(text, look, width, true).size() : 1);
    return lines * metrics(look).lineSpacing() + 2 * kVMargin * m_pixel;
}

QRectF GridPrintLayout::captionCell(int c) const
{
    const auto i = static_cast<std::size_t>(c);
    // With a band row of 40 and a caption row of 30, a spanning caption takes 0 to 70 and one
    // under a band 40 to 70.
    const double top = m_spansHeader[i] ? 0.0 : m_bandRowHeight;
    return {m_columnLeft[i], top, m_columnWidth[i], headerHeight() - top};
}

QRectF GridPrintLayout::bandCell(int b) const
{
    return m_bandCells[static_cast<std::size_t>(b)];
}

void GridPrintLayout::measureHeader(const GridExportTable& table)
{
    const double margins = 2 * kHMargin * m_pixel;
    for (const GridExportTable::Band& band : table.bands) {
        // The height stays 0 here because the band row's height is known only once every band is
        // measured; the loop at the end fills it in.
        const QRectF cell(band.rect.left() * m_scaleX, 0, band.rect.width() * m_scaleX, 0);
        m_bandCells.push_back(cell);
        m_bandRowHeight = std::max(m_bandRowHeight, textHeight(band.caption, band.look, cell.width() - margins, true));
    }
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        const GridExportTable::Column& column = table.columns[c];
        if (m_spansHeader[c])
            continue;
        m_captionRowHeight =
            std::max(m_captionRowHeight, textHeight(column.caption, column.look, m_columnWidth[c] - margins, true));
    }
    for (QRectF& cell : m_bandCells)
        cell.setHeight(m_bandRowHeight);
}

double GridPrintLayout::measureCells(const std::vector<GridExportTable::Cell>& cells, const GridExportTable& table,
                                     int level)
{
    const double margins = 2 * kHMargin * m_pixel;
    double height = 0;
    for (std::size_t c = 0; c < cells.size() && c < table.columns.size(); ++c) {
        const int column = static_cast<int>(c);
        // Takes off the same margins as textArea() and, in the first column, the indentation, so
        // the text is measured in the width left for it.
        const double width = m_columnWidth[c] - margins - indentOf(column, level);
        height = std::max(height, textHeight(cells[c].text, cells[c].look, width, table.columns[c].wrap));
    }
    return height;
}

void GridPrintLayout::measureRows(const GridExportTable& table)
{
    m_rowHeights.reserve(table.rows.size());
    for (const GridExportTable::Row& row : table.rows) {
        if (row.kind == GridExportTable::RowKind::Group) {
            // A group row must have at least one cell: front() on an empty vector is undefined.
            const GridExportTable::Cell& cell = row.cells.front();
            m_rowHeights.push_back(textHeight(cell.text, cell.look, 0, false));
        } else {
            m_rowHeights.push_back(measureCells(row.cells, table, row.level));
        }
    }
    // Without a footer the height stays 0, which paginate() reads as no footer.
    if (!table.footer.empty())
        m_footerHeight = measureCells(table.footer, table, 0);
}

void GridPrintLayout::paginate(const GridExportTable& table)
{
    const double room = std::max(m_pageHeight - m_titleHeight - headerHeight() - m_pageLineHeight, 1.0);
    const int rowCount = static_cast<int>(table.rows.size());
    Page page;
    double used = 0;
    for (int r = 0; r < rowCount; ++r) {
        double needed = rowHeight(r);
        // A group row is not left alone at the foot of a page.
        if (table.rows[static_cast<std::size_t>(r)].kind == GridExportTable::RowKind::Group && r + 1 < rowCount)
            needed += rowHeight(r + 1);
        // With room for 100 and 70 used, a group row of 20 followed by a row of 20 needs 110 and
        // starts a new page. The test for used > 0 lets a page's first row in whatever its height,
        // so a row taller than the room cannot produce empty pages.
        if (used > 0 && used + needed > room) {
            page.endRow = r;
            m_pages.push_back(page);
            page = Page{r, r, false};
            used = 0;
        }
        // Only the row itself is added; the next one counts when its turn comes.
        used += rowHeight(r);
    }
    page.endRow = rowCount;
    // A footer that no longer fits gets a last page with an empty row range. A table without rows
    // still yields one page.
    if (m_footerHeight > 0 && used > 0 && used + m_footerHeight > room) {
        m_pages.push_back(page);
        page = Page{rowCount, rowCount, false};
    }
    page.footer = m_footerHeight > 0;
    m_pages.push_back(page);
}
