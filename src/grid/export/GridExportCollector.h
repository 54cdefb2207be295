#pragma once

#include "export/GridExportTable.h"
#include "export/GridExportView.h"

#include <vector>

class GridView;

// Collects what a banded view shows into a GridExportTable: the band and
// column headers, then the rows taken, in view order, after every filter,
// group rows included, each cell with its value,
// its text and the look the grid draws it with. Collecting expands the group
// rows taken when asked to, holding the view's repaints back meanwhile; the
// groups stay open afterwards, as the window's export leaves them.
class GridExportCollector final
{
public:
    struct Options
    {
        bool expand = true;   // expand each group row taken, so that its rows are taken too
        bool saveAll = true;  // every row; otherwise the focused row (all when none is)
        // The shown text of cells that hold a number too: printing needs it,
        // while the workbooks and CSV write the number and need it only for
        // numbers written as texts.
        bool numberTexts = true;
        // The group footers and the footer below the rows, where the view
        // shows them: a printed page has them, the workbooks and CSV do not.
        bool footers = false;
    };

    explicit GridExportCollector(GridView& view);
    Q_DISABLE_COPY_MOVE(GridExportCollector)

    GridExportTable collect(const Options& options);

private:
    void addHeader(GridExportTable& table);
    GridExportTable::Column columnOf(GridExportTable& table, int column, const QRect& header);
    GridExportTable::Cell cellOf(GridExportTable& table, int displayRow, int position, int column, bool numberText);
    void addRow(GridExportTable& table, int displayRow, int top, int position, bool numberTexts);
    void addGroupFooter(GridExportTable& table, int displayRow, int top);
    void addFooter(GridExportTable& table);

    GridExportView m_view;
    std::vector<int> m_cellLooks;  // by column and row parity; -1 until looked up
    GridRowMeasure m_rowMeasure;   // the columns' measure, taken as a collection begins
};
