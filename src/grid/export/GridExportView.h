#pragma once

#include "core/GridBandCell.h"
#include "export/GridExportLook.h"
#include "source/GridCellNumber.h"
#include "view/GridRowMeasure.h"

#include <QList>
#include <QLocale>
#include <QModelIndex>
#include <QRect>
#include <QString>

#include <functional>

class GridView;

// What the export reads of a banded view through its public interface, and
// the one thing it does to it (expanding a group row): header geometry in
// unscrolled coordinates, rows in view order, the look of each cell as the
// grid draws it, and the values. Geometry is in pixels, x from the left edge
// of the first column, y from the top of the header. Columns are the
// controller's.
class GridExportView final
{
public:
    explicit GridExportView(GridView& view);
    Q_DISABLE_COPY_MOVE(GridExportView)

    GridView& view() const { return m_view; }

    // --- header ---
    QList<int> shownColumns() const;  // in screen order
    QList<GridBandCell> bandCells() const;
    int headerHeight() const;
    // The height of the column header row; rows of that height keep the
    // workbook's default height.
    int columnHeaderHeight() const;
    QRect columnHeaderRect(int column) const;
    QString columnCaption(int column) const;
    QString columnField(int column) const;
    bool columnWraps(int column) const;
    // The caption of the band that `column` belongs to.
    QString bandCaptionOf(int column) const;
    // The columns the rows are grouped by, outermost level first.
    QList<int> groupingColumns() const;
    GridExportLook columnHeaderLook(int column) const;
    GridExportLook bandLook() const;

    // --- rows, in view order; a collapsed group hides its rows ---
    QModelIndex firstRow() const;
    QModelIndex rowBelow(const QModelIndex& row) const;
    int displayRow(const QModelIndex& row) const;
    bool isGroupRow(int displayRow) const;
    bool isGroupFooter(int displayRow) const;
    bool isGrouped() const;
    void expand(const QModelIndex& row);
    int focusedRow() const;
    int rowHeight(int displayRow) const;
    // The columns' measure for many rows (GridView::rowMeasure), and a data
    // row's height by it, the texts of its wrapping cells given by `textOf`.
    GridRowMeasure rowMeasure() const;
    int rowHeight(const GridRowMeasure& measure, int displayRow,
                  const std::function<QString(int column)>& textOf) const;
    // How many groups hold the row.
    int rowLevel(int displayRow) const;

    // The look of a data cell at `position` among the data rows exported
    // (the first is 0), whatever the focus: the focused row's own look is
    // never exported.
    GridExportLook cellLook(int position, int column) const;
    GridExportLook groupLook() const;
    // A group footer's cells: the group style, the column's alignment.
    GridExportLook groupFooterLook(int column) const;
    GridExportLook backgroundLook() const;
    QColor gridLineColor() const;

    // What the cell shows; a group row's text in any column.
    QString displayText(int displayRow, int column) const;
    // The number a cell holds where it shows a number of its own, as the
    // table holds it; none for texts, lookups, empty cells and group rows.
    GridCellNumber number(int displayRow, int column) const;

    // --- footers, as the grid formats their summaries ---
    QString groupFooterText(int displayRow, int column) const;
    bool isFooterShown() const;
    QString footerText(int column) const;
    GridExportLook footerLook(int column) const;

private:
    GridView& m_view;
    QLocale m_locale;
};
