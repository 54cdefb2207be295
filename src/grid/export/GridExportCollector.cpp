/*
 * Walks a banded view from top to bottom and copies its headers, rows and footers into a
 * self-contained table that the writers can use without the view. The column lists are filled
 * first, because every later step builds its cells by them. Each row is stacked at a running top
 * offset, and its looks are entered in the table and referred to by number. The look cache and the
 * row measure belong to a single collect call and are renewed at its start.
 */
#include "export/GridExportCollector.h"

#include "view/GridView.h"
#include "widgets/GridRepaintLock.h"

#include <QScreen>

#include <algorithm>
#include <optional>

namespace {

// A widget without a screen is taken to be at the usual 96 dpi.
int screenDotsPerInch(const QWidget& widget)
{
    const QScreen* screen = widget.screen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

// The most rows any writer takes: the .xls format's limit.
constexpr int kMaxRows = 65536;

}  // namespace

GridExportCollector::GridExportCollector(GridView& view) : m_view(view) {}

GridExportTable GridExportCollector::collect(const Options& options)
{
    // Only expanding changes what the view shows. Reading alone processes no
    // events, so nothing can paint meanwhile, and a lock would cost a
    // repaint of the whole unchanged view when released.
    std::optional<GridRepaintLock> lock;
    // A view without groups has nothing to expand, so it is never locked. Once taken, the lock
    // lasts until collect returns or throws, and so covers every expansion in the walk.
    if (options.expand && m_view.isGrouped())
        lock.emplace(&m_view.view());
    // Cached look numbers refer to the looks of the table they were added to, so those of an
    // earlier collection would point at the wrong entries in this one.
    m_cellLooks.clear();
    m_rowMeasure = m_view.rowMeasure();

    GridExportTable table;
    table.desktop = GridDesktopColors::fromPalette(m_view.view().palette());
    table.dotsPerInch = screenDotsPerInch(m_view.view());
    table.gridLines = m_view.gridLineColor();
    table.backgroundLook = table.addLook(m_view.backgroundLook());
    table.headerHeight = m_view.headerHeight();
    table.columnHeaderHeight = m_view.columnHeaderHeight();
    // Must come before the rows: addRow and both footer methods go by table.columns, and with that
    // still empty they would produce no cells.
    addHeader(table);

    // Without a focused row every row counts as selected. The walk asks for
    // the row below after each row, since expanding one reveals more.
    const int focused = m_view.focusedRow();
    const bool all = options.saveAll || focused < 0;
    // Row tops start below the header and grow by each height taken, so skipped rows leave no gap
    // in the table.
    int top = table.headerHeight;
    int position = 0;  // among the data rows taken
    // The limit counts group rows and group footers too, since they all stand in table.rows. Rows
    // beyond it are left out without an error.
    for (QModelIndex index = m_view.firstRow(); index.isValid() && static_cast<int>(table.rows.size()) < kMaxRows;
         index = m_view.rowBelow(index)) {
        const int row = m_view.displayRow(index);
        if (!all && row != focused)
            continue;
        // Group footers are handled before the group test and do not advance the position, so they
        // do not disturb the alternation of the data rows. When footers are not wanted, the row is
        // passed over and top stays put.
        if (m_view.isGroupFooter(row)) {
            if (options.footers) {
                addGroupFooter(table, row, top);
                top += table.rows.back().height;
            }
            continue;
        }
        const bool group = m_view.isGroupRow(row);
        // Expanded before the loop asks for the row below, so that the next step enters the
        // group's own rows instead of passing on to whatever follows the group.
        if (options.expand && group)
            m_view.expand(index);
        addRow(table, row, top, group ? -1 : position, options.numberTexts);
        top += table.rows.back().height;
        // Counts only data rows taken, so the alternating looks start afresh from the first one
        // exported: a focused row saved alone has position 0 wherever it stands in the view.
        position += group ? 0 : 1;
    }
    // The footer goes into its own list and not among the rows, so it is added even when the row
    // limit was reached.
    if (options.footers && m_view.isFooterShown())
        addFooter(table);
    return table;
}

GridExportTable::Column GridExportCollector::columnOf(GridExportTable& table, int column, const QRect& header)
{
    return {column,
            m_view.columnField(column),
            m_view.columnCaption(column),
            m_view.bandCaptionOf(column),
            header,
            table.addLook(m_view.columnHeaderLook(column)),
            m_view.columnWraps(column)};
}

// Fills the parts of the table that do not depend on rows: bands, shown columns, and grouping
// columns that are not shown, which get an empty header rectangle.
void GridExportCollector::addHeader(GridExportTable& table)
{
    const QList<int> shown = m_view.shownColumns();
    const int bandLook = table.addLook(m_view.bandLook());
    for (const GridBandCell& band : m_view.bandCells()) {
        // A band's span is kept as positions among the shown columns and not as the view's column
        // numbers: with columns 4, 7 and 9 shown, a band over 7 and 9 gets 1 and 2. A band without
        // columns gets -1 for both.
        const qsizetype first = band.columns.isEmpty() ? -1 : shown.indexOf(band.columns.front());
        const qsizetype last = band.columns.isEmpty() ? -1 : shown.indexOf(band.columns.back());
        table.bands.push_back({band.caption, band.rect, static_cast<int>(first), static_cast<int>(last), bandLook});
    }
    for (const int column : shown)
        table.columns.push_back(columnOf(table, column, m_view.columnHeaderRect(column)));
    for (const int column : m_view.groupingColumns()) {
        // A grouping column that is also shown already has its place among the columns; listing it
        // again would export its values twice.
        if (shown.contains(column))
            continue;
        table.groupedColumns.push_back(columnOf(table, column, QRect()));
    }
    // Counts every grouping column, including those that are also shown.
    table.groupLevels = static_cast<int>(m_view.groupingColumns().size());
}

// Builds one data cell, asking the view for a look only the first time a column meets a given row
// parity. Rows at even positions share one look per column and those at odd positions another. The
// position must not be negative, so group rows, which carry -1, do not come through here.
GridExportTable::Cell GridExportCollector::cellOf(GridExportTable& table, int displayRow, int position, int column,
                                                  bool numberText)
{
    // Two slots for each column: column 3 uses slot 6 at even positions and slot 7 at odd ones.
    const std::size_t key = static_cast<std::size_t>(column) * 2 + static_cast<std::size_t>(position % 2);
    if (key >= m_cellLooks.size())
        m_cellLooks.resize(key + 1, -1);
    // The reference lets the look found below go straight into the cache. It holds because the
    // cache is not resized again in this method.
    int& look = m_cellLooks[key];
    if (look < 0)
        look = table.addLook(m_view.cellLook(position, column));
    GridExportTable::Cell cell{m_view.number(displayRow, column), {}, look};
    // Formatting a number's text is skipped unless asked for; the cell then has an empty text and
    // writers must use its number.
    if (numberText || !cell.number.isNumber())
        cell.text = m_view.displayText(displayRow, column);
    return cell;
}

// Appends one group or data row with its height. A group row holds a single cell, whatever the
// number of columns, while a data row holds one for each shown column and one for each grouped
// column not shown, in the table's order.
void GridExportCollector::addRow(GridExportTable& table, int displayRow, int top, int position, bool numberTexts)
{
    GridExportTable::Row row;
    row.level = m_view.rowLevel(displayRow);
    row.top = top;
    row.position = position;
    if (m_view.isGroupRow(displayRow)) {
        row.kind = GridExportTable::RowKind::Group;
        row.height = m_view.rowHeight(displayRow);
        // The group's text as the grid shows it, in any column.
        const int column = table.columns.empty() ? 0 : table.columns.front().column;
        row.cells.push_back({{}, m_view.displayText(displayRow, column), table.addLook(m_view.groupLook())});
    } else {
        row.cells.reserve(table.columns.size());
        for (const GridExportTable::Column& column : table.columns)
            row.cells.push_back(cellOf(table, displayRow, position, column.column, numberTexts));
        for (const GridExportTable::Column& column : table.groupedColumns)
            row.groupedCells.push_back(cellOf(table, displayRow, position, column.column, numberTexts));
        // Measured from the texts just taken rather than read again; a number
        // cell holds its text only when collected with it.
        row.height = m_view.rowHeight(m_rowMeasure, displayRow, [&](int column) {
            const auto shown = std::find_if(table.columns.begin(), table.columns.end(),
                                            [column](const GridExportTable::Column& c) { return c.column == column; });
            const GridExportTable::Cell* cell =
                shown != table.columns.end() ? &row.cells[static_cast<std::size_t>(shown - table.columns.begin())]
                                             : nullptr;
            return cell && (numberTexts || !cell->number.isNumber()) ? cell->text
                                                                     : m_view.displayText(displayRow, column);
        });
    }
    // The row is complete before it is moved in; collect then reads its height through rows.back()
    // to place the next one.
    table.rows.push_back(std::move(row));
}

// Cells are made for the shown columns alone and carry text but no number, so a writer can only
// print them as shown. Columns without a summary still get a cell, which keeps the cells in step
// with table.columns.
void GridExportCollector::addGroupFooter(GridExportTable& table, int displayRow, int top)
{
    GridExportTable::Row row;
    row.kind = GridExportTable::RowKind::GroupFooter;
    row.level = m_view.rowLevel(displayRow);
    row.top = top;
    row.height = m_view.rowHeight(displayRow);
    row.cells.reserve(table.columns.size());
    for (const GridExportTable::Column& column : table.columns)
        row.cells.push_back({{},
                             m_view.groupFooterText(displayRow, column.column),
                             table.addLook(m_view.groupFooterLook(column.column))});
    table.rows.push_back(std::move(row));
}

// Adds one cell for each shown column in the same order, so an index into the footer is also an
// index into table.columns.
void GridExportCollector::addFooter(GridExportTable& table)
{
    table.footer.reserve(table.columns.size());
    for (const GridExportTable::Column& column : table.columns)
        table.footer.push_back({{}, m_view.footerText(column.column), table.addLook(m_view.footerLook(column.column))});
}
