#pragma once

#include "export/GridExportCollector.h"

#include <memory>

class GridView;
class XlsSheet;

// Turns what a banded view shows into a sheet: the rows collected as the
// grid shows them (GridExportCollector), laid out as on screen
// (GridExportSheet).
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
    GridExportCollector m_collector;
};
