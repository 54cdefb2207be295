#pragma once

#include "export/GridCellFormats.h"
#include "export/GridExportTable.h"

#include <memory>
#include <vector>

class XlsSheet;

// The sheet of a collected grid, as both workbook formats lay it out: every
// item on screen (a band or column header, a data cell, a group row's text
// across the row) covers the sheet cells between its own edges, with the
// format of the look the grid draws it with (GridCellFormats).
class GridExportSheet final
{
public:
    // Numbers as numbers when `numbersAsNumbers`; otherwise as the texts shown.
    GridExportSheet(const GridExportTable& table, bool numbersAsNumbers);
    ~GridExportSheet();
    Q_DISABLE_COPY_MOVE(GridExportSheet)

    const XlsSheet& sheet() const { return *m_sheet; }
    std::unique_ptr<XlsSheet> takeSheet() { return std::move(m_sheet); }

    // The sheet rows of the header, above the first row of the table.
    int headerRowCount() const { return m_headerRows; }
    // The sheet row where the table's row `row` starts; -1 when the sheet
    // has none for it (a table without columns, a row cut at the limits).
    int sheetRowOf(int row) const { return m_rowStarts[static_cast<std::size_t>(row)]; }

private:
    std::unique_ptr<XlsSheet> m_sheet;
    int m_headerRows = 0;
    std::vector<int> m_rowStarts;  // by table row
};
