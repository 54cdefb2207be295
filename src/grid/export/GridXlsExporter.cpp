#include "export/GridXlsExporter.h"

#include "view/GridView.h"
#include "widgets/GridRepaintLock.h"
#include "XlsSheet.h"

#include <QScreen>

#include <optional>

namespace {

int screenDotsPerInch(const QWidget& widget)
{
    const QScreen* screen = widget.screen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

}  // namespace

GridXlsExporter::GridXlsExporter(GridView& view)
    : m_view(view), m_formats(GridDesktopColors::fromPalette(view.palette()), screenDotsPerInch(view)),
      m_dotsPerInch(screenDotsPerInch(view))
{}

std::unique_ptr<XlsSheet> GridXlsExporter::buildSheet(const Options& options)
{
    // Only expanding changes what the view shows. Reading alone processes no
    // events, so nothing can paint meanwhile, and a lock would cost a
    // repaint of the whole unchanged view when released.
    std::optional<GridRepaintLock> lock;
    if (options.expand && m_view.isGrouped())
        lock.emplace(&m_view.view());
    m_columns.clear();
    for (const int column : m_view.shownColumns()) {
        const QRect header = m_view.columnHeaderRect(column);
        m_columns.push_back({column, header.left(), header.width()});
    }
    m_cellFormats.clear();

    GridSheetLayout layout;
    layout.setBackgroundFormat(m_formats.background(m_view.backgroundLook()));
    layout.setReferenceRowHeight(m_view.columnHeaderHeight());
    addHeader(layout);

    // Without a focused row every row counts as selected. The walk asks for
    // the row below after each row, since expanding one reveals more.
    const int focused = m_view.focusedRow();
    const bool all = options.saveAll || focused < 0;
    int top = m_view.headerHeight();
    int position = 0;  // among the data rows taken
    int taken = 0;
    for (QModelIndex index = m_view.firstRow(); index.isValid() && taken < XlsSheet::kMaxRows;
         index = m_view.rowBelow(index)) {
        const int row = m_view.displayRow(index);
        if ((!all && row != focused) || m_view.isGroupFooter(row))
            continue;  // footers are not exported
        const bool group = m_view.isGroupRow(row);
        if (options.expand && group)
            m_view.expand(index);
        top += addRow(layout, row, top, position, options);
        position += group ? 0 : 1;
        ++taken;
    }
    return layout.build(m_dotsPerInch);
}

void GridXlsExporter::addHeader(GridSheetLayout& layout)
{
    const int bandFormat = layout.addFormat(m_formats.header(m_view.bandLook()));
    for (const GridBandCell& band : m_view.bandCells())
        layout.add({band.rect, bandFormat, GridSheetLayout::Item::Value::Text, band.caption, 0});
    for (const auto& [column, left, width] : m_columns) {
        const int format = layout.addFormat(m_formats.header(m_view.columnHeaderLook(column)));
        layout.add({m_view.columnHeaderRect(column), format, GridSheetLayout::Item::Value::Text,
                    m_view.columnCaption(column), 0});
    }
}

int GridXlsExporter::cellFormat(GridSheetLayout& layout, int position, int column)
{
    const quint64 key = (static_cast<quint64>(position % 2) << 32) | static_cast<quint32>(column);
    auto format = m_cellFormats.constFind(key);
    if (format == m_cellFormats.constEnd())
        format = m_cellFormats.insert(
            key, layout.addFormat(m_formats.cell(m_view.cellLook(position, column), m_view.gridLineColor())));
    return *format;
}

int GridXlsExporter::addRow(GridSheetLayout& layout, int row, int top, int position, const Options& options)
{
    const int height = m_view.rowHeight(row);
    if (m_columns.empty())
        return height;
    if (m_view.isGroupRow(row)) {
        // One cell across the row, holding the group's text as the grid shows it.
        const Column& first = m_columns.front();
        const Column& last = m_columns.back();
        const int format = layout.addFormat(m_formats.cell(m_view.groupLook(), m_view.gridLineColor()));
        layout.add({QRect(first.left, top, last.left + last.width - first.left, height), format,
                    GridSheetLayout::Item::Value::Text, m_view.displayText(row, first.column), 0});
        return height;
    }
    for (const auto& [column, left, width] : m_columns) {
        GridSheetLayout::Item item{QRect(left, top, width, height),
                                   cellFormat(layout, position, column),
                                   GridSheetLayout::Item::Value::Text,
                                   {},
                                   0};
        const QVariant number = options.useNativeFormat ? m_view.numericValue(row, column) : QVariant();
        if (number.isValid()) {
            item.value = GridSheetLayout::Item::Value::Number;
            item.number = number.toDouble();
        } else {
            item.text = m_view.displayText(row, column);
        }
        layout.add(std::move(item));
    }
    return height;
}
