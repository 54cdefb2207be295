#pragma once

#include "export/GridCellFormats.h"
#include "export/GridExportView.h"
#include "export/GridSheetLayout.h"

#include <QHash>

#include <memory>
#include <vector>

class GridView;
class XlsSheet;

// Turns what a banded view shows into a sheet: the band and column headers,
// then the rows taken, in view order, after every filter, group rows
// included, each cell with the format of the look the grid draws it with.
// Reading expands the group rows taken when asked to, holding the view's
// repaints back meanwhile.
class GridXlsExporter final
{
public:
    struct Options
    {
        bool expand = true;           // expand each group row taken, so that its rows are taken too
        bool saveAll = true;          // every row; otherwise the focused row (all when none is)
        bool useNativeFormat = true;  // numbers as numbers; otherwise as the texts shown
    };

    explicit GridXlsExporter(GridView& view);
    Q_DISABLE_COPY_MOVE(GridXlsExporter)

    std::unique_ptr<XlsSheet> buildSheet(const Options& options);

private:
    struct Column
    {
        int column;
        int left;
        int width;
    };

    void addHeader(GridSheetLayout& layout);
    int addRow(GridSheetLayout& layout, int displayRow, int top, int position, const Options& options);
    int cellFormat(GridSheetLayout& layout, int position, int column);

    GridExportView m_view;
    GridCellFormats m_formats;
    int m_dotsPerInch = 96;
    std::vector<Column> m_columns;      // shown, in screen order
    QHash<quint64, int> m_cellFormats;  // by row parity and column
};
