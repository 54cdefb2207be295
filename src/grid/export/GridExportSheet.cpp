/*
 * Turns a collected table into one workbook sheet. The constructor hands the bands, the column
 * captions and then the body rows to a layout, which builds the sheet and reports the pixel edges
 * of its rows. Formats are added to the layout on first use and shared by look. The edges then
 * translate pixel positions of the table into sheet rows, for the header's row count and the start
 * of each table row.
 */
#include "export/GridExportSheet.h"

#include "export/GridSheetLayout.h"
#include "XlsSheet.h"

#include <algorithm>

namespace {

using Item = GridSheetLayout::Item;

// The formats of the layout by the looks of the table, each made once: a
// look gives a header's format or a cell's.
class FormatsByLook final
{
public:
    FormatsByLook(const GridExportTable& table, GridSheetLayout& layout)
        : m_table(table), m_layout(layout), m_formats(table.desktop, table.dotsPerInch),
          m_numbers(table.looks.size() * 2, 0)
    {}

    int header(int look)
    {
        return find(look, true, [&] { return m_formats.header(m_table.looks[static_cast<std::size_t>(look)]); });
    }
    int cell(int look)
    {
        return find(look, false,
                    [&] { return m_formats.cell(m_table.looks[static_cast<std::size_t>(look)], m_table.gridLines); });
    }
    XlsCellFormat background() const
    {
        return m_formats.background(m_table.looks[static_cast<std::size_t>(m_table.backgroundLook)]);
    }

private:
    template <typename Make>
    int find(int look, bool header, Make make)
    {
        // Two slots per look: look 3 keeps its cell format at 6 and its header format at 7.
        int& number = m_numbers[static_cast<std::size_t>(look) * 2 + (header ? 1 : 0)];
        if (number == 0)
            number = m_layout.addFormat(make());
        return number;
    }

    // Held by reference, so the table and the layout must outlive this object; the constructor
    // below declares the layout first for that.
    const GridExportTable& m_table;
    GridSheetLayout& m_layout;
    GridCellFormats m_formats;
    std::vector<int> m_numbers;  // by look, its cell's then its header's; 0 until made
};

}  // namespace

GridExportSheet::GridExportSheet(const GridExportTable& table, bool numbersAsNumbers)
{
    GridSheetLayout layout;
    FormatsByLook formats(table, layout);
    layout.setBackgroundFormat(formats.background());
    layout.setReferenceRowHeight(table.columnHeaderHeight);
    layout.reserve(table.bands.size() + table.columns.size());

    for (const GridExportTable::Band& band : table.bands)
        layout.add({band.rect, formats.header(band.look), Item::Value::Text, band.caption, 0});
    std::vector<std::pair<int, int>> bodyColumns;
    bodyColumns.reserve(table.columns.size());
    for (const GridExportTable::Column& column : table.columns) {
        layout.add({column.header, formats.header(column.look), Item::Value::Text, column.caption, 0});
        bodyColumns.emplace_back(column.header.left(), column.header.width());
    }

    // Without columns no body is laid out, and every table row gets -1 as its start below.
    if (!table.columns.empty()) {
        layout.setBodyColumns(std::move(bodyColumns));
        layout.reserveBody(table.rows.size(), table.rows.size() * table.columns.size());
        for (const GridExportTable::Row& row : table.rows) {
            // A group row's text across the row; a data row's cells, each in its column.
            const bool group = row.kind == GridExportTable::RowKind::Group;
            layout.beginBodyRow(row.top, row.height, group);
            if (group) {
                // A group row must hold at least one cell, since front() of an empty vector is
                // undefined.
                const GridExportTable::Cell& text = row.cells.front();
                layout.addBodyCell({formats.cell(text.look), Item::Value::Text, text.text, 0});
                continue;
            }
            for (const GridExportTable::Cell& cell : row.cells) {
                // A cell without a number falls back to its text even when numbers are asked for.
                if (numbersAsNumbers && cell.number.isNumber())
                    layout.addBodyCell({formats.cell(cell.look), Item::Value::Number, {}, cell.number.toDouble()});
                else
                    layout.addBodyCell({formats.cell(cell.look), Item::Value::Text, cell.text, 0});
            }
        }
    }
    std::vector<int> edges;
    m_sheet = layout.build(table.dotsPerInch, &edges);

    // Finds the sheet row that starts exactly at `y`; the binary search needs ascending edges.
    // With edges 0, 20, 40 and two rows, 20 gives row 1, 30 gives -1, and 40 gives -1 too, being
    // the bottom edge and not a row.
    const auto rowAt = [&](int y) {
        const auto at = std::lower_bound(edges.begin(), edges.end(), y);
        const int row = at != edges.end() && *at == y ? static_cast<int>(at - edges.begin()) : -1;
        return row < m_sheet->rowCount() ? row : -1;
    };
    const int firstRow = rowAt(table.headerHeight);
    // When no row starts right below the header, the whole sheet counts as header.
    m_headerRows = firstRow >= 0 ? firstRow : m_sheet->rowCount();
    m_rowStarts.reserve(table.rows.size());
    for (const GridExportTable::Row& row : table.rows)
        m_rowStarts.push_back(table.columns.empty() ? -1 : rowAt(row.top));
}

// Defined here, where XlsSheet is complete: the header only declares it, and unique_ptr needs the
// full type to delete it.
GridExportSheet::~GridExportSheet() = default;
