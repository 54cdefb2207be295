#pragma once

#include "export/GridExportLook.h"
#include "paint/GridDesktopColors.h"
#include "source/GridCellNumber.h"

#include <QRect>
#include <QString>

#include <vector>

// The rows of a grid as the grid shows them, collected once for the writer
// of any format (.xls, .xlsx, CSV, print): the shown columns in screen order,
// the bands over them, and the rows taken in view order after every filter,
// group rows included, each cell with its raw value, its shown text and its
// look. Geometry is in pixels as on screen: x from the left edge of the
// first column, y from the top of the header, the rows standing one below
// the other as if every group were open. A plain data node; see
// GridExportCollector for how a view becomes one.
struct GridExportTable
{
    struct Column
    {
        int column = -1;  // the grid controller's
        QString field;
        QString caption;
        QString bandCaption;  // of the band the column belongs to
        QRect header;         // the caption's cell; empty for a column not shown
        int look = 0;         // of that cell, in `looks`
        bool wrap = false;    // its cells' text wraps over several lines

        // The captions of the band and of the column, joined as one line
        // ("Total: took part"); the column's alone under a band without one.
        QString joinedCaption() const;
    };

    // A band over a run of adjacent shown columns.
    struct Band
    {
        QString caption;
        QRect rect;
        int firstColumn = 0;  // positions in `columns`
        int lastColumn = 0;
        int look = 0;
    };

    struct Cell
    {
        // The number the cell holds, where it shows a number of its own;
        // none for texts, lookups and empty cells.
        GridCellNumber number;
        QString text;  // as the grid shows it; for a number, only when collected with its text
        int look = 0;
    };

    enum class RowKind : quint8
    {
        Data,
        Group,
        GroupFooter  // taken only when collected with footers
    };

    struct Row
    {
        RowKind kind = RowKind::Data;
        // How many groups hold the row: 0 for a top-level group row or an
        // ungrouped data row; a data row under two levels of groups is 2.
        int level = 0;
        int top = 0;
        int height = 0;
        int position = -1;  // a data row's place among the data rows taken, from 0; -1 for a group row
        // A data row and a group footer: one cell per entry of `columns`. A
        // group row: one cell, its text, across the whole row.
        std::vector<Cell> cells;
        // A data row: the values of `groupedColumns`, one cell each.
        std::vector<Cell> groupedCells;
    };

    std::vector<GridExportLook> looks;
    std::vector<Column> columns;  // shown, in screen order
    // The columns the rows are grouped by that are not shown, outermost
    // level first: a grid shows their values only in its group rows.
    std::vector<Column> groupedColumns;
    std::vector<Band> bands;
    std::vector<Row> rows;
    // The footer below the rows, one cell per entry of `columns`: empty
    // unless collected with footers from a view that shows its footer.
    std::vector<Cell> footer;

    int headerHeight = 0;        // bands and column captions
    int columnHeaderHeight = 0;  // the column caption row alone
    int backgroundLook = 0;      // of the area no cell covers
    int groupLevels = 0;         // levels of grouping, 0 when ungrouped
    GridDesktopColors desktop;   // the colours of the desktop the grid is drawn on
    QColor gridLines;            // invalid: the grid draws none
    int dotsPerInch = 96;

    // The look's number in `looks`; equal looks share one.
    int addLook(const GridExportLook& look);
};
