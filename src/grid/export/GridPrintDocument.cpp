/*
 * Paints a collected table onto the pages of a paged device. print() opens a painter, has a layout
 * made for that device and paints page after page: title, header, the page's run of rows, the
 * footer where the page has one, and the page line. A running `top` passes down the page, with
 * each part placed below the one before. Positions and text metrics come from the layout, colours
 * and alignment from the table's looks, so the layout and this code must see the same table.
 */
#include "export/GridPrintDocument.h"

#include "export/GridPrintLayout.h"
#include "texts/GridTextRegistry.h"

#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

constexpr double kTitlePoints = 12;

QFont titleFontOf(const QFont& rows)
{
    QFont font(rows);
    font.setPointSizeF(kTitlePoints);
    font.setBold(true);
    return font;
}

// Drops the vertical flags, leaving the horizontal ones to compare.
Qt::Alignment horizontal(Qt::Alignment alignment)
{
    return alignment & Qt::AlignHorizontal_Mask;
}

}  // namespace

GridPrintDocument::GridPrintDocument(GridExportTable table, QString title, QDate date)
    : m_table(std::move(table)), m_title(std::move(title)), m_date(date)
{
    // The background look's font, converted to points so that it does not depend on the screen's
    // pixels, serves the page line and, enlarged and bold, the title. A table without looks gets
    // the default font. It reads m_table because the parameter has been moved from.
    const QFont rows =
        m_table.looks.empty()
            ? QFont()
            : GridPrintLayout::inPoints(m_table.looks[static_cast<std::size_t>(m_table.backgroundLook)].font,
                                        m_table.dotsPerInch);
    m_titleFont = titleFontOf(rows);
    m_pageFont = rows;
}

// `page` counts from 1. The two-argument arg() replaces both places in one pass, so a number put
// in is never taken for a place marker.
QString GridPrintDocument::pageText(int page, int pages)
{
    return GridTextRegistry::text(GridText::PrintPageOfPages).arg(QString::number(page), QString::number(pages));
}

std::unique_ptr<GridPrintLayout> GridPrintDocument::layoutFor(const QPaintDevice& device) const
{
    return std::make_unique<GridPrintLayout>(m_table, device, m_titleFont, m_pageFont);
}

// Returns the number of pages painted; 0 also means that the painter could not start on the
// device.
int GridPrintDocument::print(QPagedPaintDevice& device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const std::unique_ptr<GridPrintLayout> layout = layoutFor(device);
    const int pages = static_cast<int>(layout->pages().size());
    for (int page = 0; page < pages; ++page) {
        // A page is already open once the painter has begun, so new ones are asked for only in
        // between: 3 pages take 2 calls.
        if (page > 0)
            device.newPage();
        paintPage(painter, *layout, page);
    }
    painter.end();
    return pages;
}

void GridPrintDocument::paintPage(QPainter& painter, const GridPrintLayout& layout, int page) const
{
    const GridPrintLayout::Page& p = layout.pages()[static_cast<std::size_t>(page)];
    const GridTextMetrics& title = layout.titleMetrics();
    painter.setFont(m_titleFont);
    painter.setPen(Qt::black);
    // drawText() takes the baseline, so the ascent brings the top of the title to the page's top
    // edge. A title wider than the page ends in an ellipsis.
    painter.drawText(QPointF(0, title.ascent()),
                     title.metrics().elidedText(m_title, Qt::ElideRight, layout.pageWidth()));

    double top = layout.titleHeight();
    paintHeader(painter, layout, top);
    top += layout.headerHeight();
    // `endRow` is one past the page's last row; rows 10 to 14 have an `endRow` of 15.
    for (int row = p.firstRow; row < p.endRow; ++row)
        top = paintRow(painter, layout, row, top);
    if (p.footer) {
        // Level 0, so the footer's cells are not indented by any grouping.
        paintCells(painter, layout, m_table.footer, 0, top, layout.footerHeight());
        painter.setPen(QPen(m_table.desktop.buttonShadow, layout.pixel()));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(0, top, layout.pageWidth(), layout.footerHeight()));
    }
    paintPageLine(painter, layout, page + 1, static_cast<int>(layout.pages().size()));
}

void GridPrintDocument::paintHeader(QPainter& painter, const GridPrintLayout& layout, double top) const
{
    const QPen border(m_table.desktop.buttonShadow, layout.pixel());
    // The background is filled before the border is drawn, since the fill would otherwise cover
    // the line's inner half. The layout gives header cells relative to the header's own top, hence
    // the shift by `top`.
    const auto cell = [&](const QRectF& rect, const QString& caption, int look) {
        const QRectF placed = rect.translated(0, top);
        painter.fillRect(placed, m_table.looks[static_cast<std::size_t>(look)].background);
        painter.setPen(border);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(placed);
        paintText(painter, layout, layout.textArea(placed), caption, look, true);
    };
    for (std::size_t b = 0; b < m_table.bands.size(); ++b)
        cell(layout.bandCell(static_cast<int>(b)), m_table.bands[b].caption, m_table.bands[b].look);
    for (std::size_t c = 0; c < m_table.columns.size(); ++c)
        cell(layout.captionCell(static_cast<int>(c)), m_table.columns[c].caption, m_table.columns[c].look);
}

// Returns the top of the next row, which the caller passes back in for it.
double GridPrintDocument::paintRow(QPainter& painter, const GridPrintLayout& layout, int row, double top) const
{
    const GridExportTable::Row& r = m_table.rows[static_cast<std::size_t>(row)];
    const double height = layout.rowHeight(row);
    if (r.kind == GridExportTable::RowKind::Group) {
        // The group's text across the row, after the indentation of its level
        // and the place of the grid's +/- button.
        const GridExportTable::Cell& cell = r.cells.front();
        const QRectF rect(0, top, layout.pageWidth(), height);
        painter.fillRect(rect, m_table.looks[static_cast<std::size_t>(cell.look)].background);
        QRectF area = layout.textArea(rect);
        // One step more than the row's level: a top-level group, level 0, is still indented by one
        // for the button.
        area.setLeft(area.left() + layout.indentOf(0, r.level + 1));
        paintText(painter, layout, area, cell.text, cell.look, false);
        if (m_table.gridLines.isValid()) {
            painter.setPen(QPen(m_table.gridLines, layout.pixel()));
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        }
        return top + height;
    }
    paintCells(painter, layout, r.cells, r.level, top, height);
    return top + height;
}

// Paints one row of cells, for data rows, group footers and the footer below the rows. Cells
// beyond the number of columns are left out, as they have no place on the page.
void GridPrintDocument::paintCells(QPainter& painter, const GridPrintLayout& layout,
                                   const std::vector<GridExportTable::Cell>& cells, int level, double top,
                                   double height) const
{
    const std::size_t count = std::min(cells.size(), m_table.columns.size());
    for (std::size_t c = 0; c < count; ++c) {
        const int column = static_cast<int>(c);
        const QRectF rect(layout.columnLeft(column), top, layout.columnWidth(column), height);
        painter.fillRect(rect, m_table.looks[static_cast<std::size_t>(cells[c].look)].background);
        QRectF area = layout.textArea(rect);
        area.setLeft(area.left() + layout.indentOf(column, level));
        paintText(painter, layout, area, cells[c].text, cells[c].look, m_table.columns[c].wrap);
    }
    // An invalid colour means no grid lines; with no cells there would be no last column to take
    // the right edge from.
    if (!m_table.gridLines.isValid() || count == 0)
        return;
    painter.setPen(QPen(m_table.gridLines, layout.pixel()));
    const double right =
        layout.columnLeft(static_cast<int>(count) - 1) + layout.columnWidth(static_cast<int>(count) - 1);
    // Lines come after all the fills, so that no neighbouring cell covers them. There is no top
    // line here, only the bottom one. The left edge is drawn once and then each column's right
    // edge: 3 columns give 4 vertical lines.
    painter.drawLine(QPointF(0, top + height), QPointF(right, top + height));
    painter.drawLine(QPointF(0, top), QPointF(0, top + height));
    for (std::size_t c = 0; c < count; ++c) {
        const double x = layout.columnLeft(static_cast<int>(c)) + layout.columnWidth(static_cast<int>(c));
        painter.drawLine(QPointF(x, top), QPointF(x, top + height));
    }
}

// Paints a text line by line within `area`, broken by the layout with the same look and width.
// Nothing is clipped: lines too wide are shortened, but lines too many run past the area.
void GridPrintDocument::paintText(QPainter& painter, const GridPrintLayout& layout, const QRectF& area,
                                  const QString& text, int look, bool wrap) const
{
    if (text.isEmpty())
        return;
    const GridExportLook& l = m_table.looks[static_cast<std::size_t>(look)];
    const GridTextMetrics& metrics = layout.metrics(look);
    const std::vector<GridTextMetrics::Line> lines = layout.linesOf(text, look, area.width(), wrap);
    const double spacing = metrics.lineSpacing();
    double top = area.top();
    // Centres the block of lines: 2 lines of 10 in a height of 30 start 5 lower. A block taller
    // than the area gives a negative shift and sticks out equally above and below. Without this
    // flag the text starts at the top.
    if (l.alignment & Qt::AlignVCenter)
        top += (area.height() - static_cast<double>(lines.size()) * spacing) / 2;
    painter.setFont(metrics.font());
    painter.setPen(l.text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QString lineText = text.mid(lines[i].start, lines[i].length);
        double width = lines[i].width;
        if (width > area.width()) {  // a text that does not wrap, wider than its cell
            lineText = metrics.metrics().elidedText(lineText, Qt::ElideRight, area.width());
            // The shortened text must be measured again, or right-aligned and centred lines would
            // be placed by the old width.
            width = metrics.advance(lineText);
        }
        double x = area.left();
        if (horizontal(l.alignment) & Qt::AlignRight)
            x = area.right() - width;
        else if (horizontal(l.alignment) & Qt::AlignHCenter)
            x = area.left() + (area.width() - width) / 2;
        painter.drawText(QPointF(x, top + static_cast<double>(i) * spacing + metrics.ascent()), lineText);
    }
}

void GridPrintDocument::paintPageLine(QPainter& painter, const GridPrintLayout& layout, int page, int pages) const
{
    const GridTextMetrics& metrics = layout.pageMetrics();
    // Sets the line box on the page's bottom edge: a page 500 high with spacing 12 and ascent 9
    // has its baseline at 497.
    const double baseline = layout.pageHeight() - metrics.lineSpacing() + metrics.ascent();
    painter.setFont(m_pageFont);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(0, baseline), pageText(page, pages));
    // The fixed locale and pattern keep the date the same whatever the system's settings; its
    // measured width then places it against the right edge.
    const QString date = QLocale(QLocale::Ukrainian, QLocale::Ukraine).toString(m_date, QStringLiteral("dd.MM.yyyy"));
    painter.drawText(QPointF(layout.pageWidth() - metrics.advance(date), baseline), date);
}
