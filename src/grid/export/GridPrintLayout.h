#pragma once

#include "export/GridExportTable.h"
#include "paint/GridTextMetrics.h"

#include <QFont>
#include <QRectF>

#include <memory>
#include <vector>

class QPaintDevice;

// Where a collected grid stands on printed pages, in the device's pixels
// (the painter's coordinates inside the page's margins). The shown columns
// fill the page's width in the grid's proportions; the fonts keep their
// sizes in points, so that the text reads as on screen, and texts wrap at
// the printed widths by the grid's own rule (GridTextMetrics). Each page
// holds the title line, the band and column captions, as many rows as fit,
// and the page line at its foot; the footer below the rows ends the last
// page.
class GridPrintLayout final
{
public:
    struct Page
    {
        int firstRow = 0;  // in the table's rows
        int endRow = 0;    // one past the last
        bool footer = false;
    };

    // `titleFont` and `pageFont` are those of the title line and of the
    // page line, already in points.
    GridPrintLayout(const GridExportTable& table, const QPaintDevice& device, const QFont& titleFont,
                    const QFont& pageFont);
    Q_DISABLE_COPY_MOVE(GridPrintLayout)

    // A font of the grid in points: a size in screen pixels would come out
    // a few device pixels high on a printer.
    static QFont inPoints(const QFont& font, int screenDotsPerInch);

    double pageWidth() const { return m_pageWidth; }
    double pageHeight() const { return m_pageHeight; }
    // One screen pixel, as long on paper as on screen.
    double pixel() const { return m_pixel; }
    // Screen x to page x.
    double scaleX() const { return m_scaleX; }

    double titleHeight() const { return m_titleHeight; }
    double pageLineHeight() const { return m_pageLineHeight; }
    double bandRowHeight() const { return m_bandRowHeight; }
    double headerHeight() const { return m_bandRowHeight + m_captionRowHeight; }

    // The caption cell of column `c` and the cell of band `b`, from the top
    // of the header.
    QRectF captionCell(int c) const;
    QRectF bandCell(int b) const;
    // Column `c`'s stretch across the page.
    double columnLeft(int c) const { return m_columnLeft[static_cast<std::size_t>(c)]; }
    double columnWidth(int c) const { return m_columnWidth[static_cast<std::size_t>(c)]; }

    double rowHeight(int row) const { return m_rowHeights[static_cast<std::size_t>(row)]; }
    double footerHeight() const { return m_footerHeight; }
    const std::vector<Page>& pages() const { return m_pages; }

    // The width a cell's text takes in a row `level` groups deep: the first
    // column gives way to the groups' indentation.
    double indentOf(int c, int level) const;
    // The text area of a cell, inside its margins.
    QRectF textArea(const QRectF& cell) const;
    // The measure of look `look`'s font on the device.
    const GridTextMetrics& metrics(int look) const { return *m_metrics[static_cast<std::size_t>(look)]; }
    const GridTextMetrics& titleMetrics() const { return *m_titleMetrics; }
    const GridTextMetrics& pageMetrics() const { return *m_pageMetrics; }

    // The lines of a text in an area `width` wide.
    std::vector<GridTextMetrics::Line> linesOf(const QString& text, int look, double width, bool wrap) const;

private:
    double textHeight(const QString& text, int look, double width, bool wrap) const;
    void measureHeader(const GridExportTable& table);
    double measureCells(const std::vector<GridExportTable::Cell>& cells, const GridExportTable& table, int level);
    void measureRows(const GridExportTable& table);
    void paginate(const GridExportTable& table);

    double m_pageWidth = 0;
    double m_pageHeight = 0;
    double m_pixel = 1;
    double m_scaleX = 1;
    double m_titleHeight = 0;
    double m_pageLineHeight = 0;
    double m_bandRowHeight = 0;
    double m_captionRowHeight = 0;
    double m_footerHeight = 0;
    std::vector<double> m_columnLeft;
    std::vector<double> m_columnWidth;
    std::vector<bool> m_spansHeader;  // per column: its caption spans both header rows
    std::vector<QRectF> m_bandCells;
    std::vector<double> m_rowHeights;
    std::vector<Page> m_pages;
    std::vector<std::unique_ptr<GridTextMetrics>> m_metrics;  // per look
    std::unique_ptr<GridTextMetrics> m_titleMetrics;
    std::unique_ptr<GridTextMetrics> m_pageMetrics;
};
