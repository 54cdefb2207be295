#pragma once

#include "export/GridExportTable.h"

#include <QDate>
#include <QString>

#include <memory>

class GridPrintLayout;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// A collected grid (GridExportTable, with the shown texts of its numbers and
// its footers) printed as the grid shows it: on each page the title line,
// the band and column captions, the rows in the grid's order with its fonts,
// colours and grid lines, group rows and group footers, and "Сторінка N з M"
// with the date at the foot; the footer below the last row. The columns fill
// the page's width in the grid's proportions (GridPrintLayout). The same
// pages go to a printer, its preview and a PDF file.
class GridPrintDocument final
{
public:
    GridPrintDocument(GridExportTable table, QString title, QDate date = QDate::currentDate());
    Q_DISABLE_COPY_MOVE(GridPrintDocument)

    const GridExportTable& table() const { return m_table; }
    const QString& title() const { return m_title; }

    // Paints every page on `device` (a printer or a PDF writer) in the page
    // size, orientation and margins it is set to, starting a new page on it
    // for each further page; returns the number of pages, 0 when the
    // device cannot be painted on.
    int print(QPagedPaintDevice& device) const;

    // Where the parts of the pages stand on `device`.
    std::unique_ptr<GridPrintLayout> layoutFor(const QPaintDevice& device) const;

    // "Сторінка 2 з 5".
    static QString pageText(int page, int pages);

private:
    void paintPage(QPainter& painter, const GridPrintLayout& layout, int page) const;
    void paintHeader(QPainter& painter, const GridPrintLayout& layout, double top) const;
    double paintRow(QPainter& painter, const GridPrintLayout& layout, int row, double top) const;
    void paintCells(QPainter& painter, const GridPrintLayout& layout, const std::vector<GridExportTable::Cell>& cells,
                    int level, double top, double height) const;
    void paintText(QPainter& painter, const GridPrintLayout& layout, const QRectF& area, const QString& text, int look,
                   bool wrap) const;
    void paintPageLine(QPainter& painter, const GridPrintLayout& layout, int page, int pages) const;

    GridExportTable m_table;
    QString m_title;
    QDate m_date;
    QFont m_titleFont;
    QFont m_pageFont;
};
