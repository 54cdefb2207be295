/*
 * Turns the rows of a grid view into a spreadsheet, placing each cell by the pixel rectangle it
 * has in the view. The column positions are read once, the band and column captions are added, and
 * then the rows are stacked downward from the header's height. Every format is registered with the
 * layout, which builds the sheet at the end. Paints of the view are held back for the whole run.
 */
#include "GridXlsExporter.h"

#include "GridView.h"
#include "XlsSheet.h"

#include <QEvent>
#include <QHeaderView>
#include <QScreen>

#include <array>

namespace {

int screenDotsPerInch(const QWidget& widget)
{
    const QScreen* screen = widget.screen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

// Holds back the paints of a view's rows and header, and asks for a
// paint of what was held back once released, also when an error passes.
// A view that nothing asked to paint meanwhile is not painted again.
class RepaintLock final : public QObject
{
public:
    // Rows and header are scroll areas that paint on their viewports, so the filter has to sit on
    // those.
    explicit RepaintLock(GridView& view) : m_targets{view.viewport(), view.header()->viewport()}
    {
        for (QWidget* target : m_targets)
            target->installEventFilter(this);
    }
    ~RepaintLock() override
    {
        for (QWidget* target : m_targets) {
            target->removeEventFilter(this);
            if (m_heldBack)
                target->update();
        }
    }
    Q_DISABLE_COPY_MOVE(RepaintLock)

protected:
    // Returning true keeps the paint from the widget; other events pass. One flag serves both
    // targets, so a paint held back on either repaints both.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        m_heldBack = true;
        return true;
    }

private:
    std::array<QWidget*, 2> m_targets;
    bool m_heldBack = false;
};

}  // namespace

GridXlsExporter::GridXlsExporter(GridView& view)
    : m_view(view),
      m_formats(GridDesktopColors::fromPalette(view.palette()), screenDotsPerInch(view)),
      m_dotsPerInch(screenDotsPerInch(view))
{
}

std::unique_ptr<XlsSheet> GridXlsExporter::buildSheet(const Options& options)
{
    // Declared first and so destroyed last, after the sheet is built.
    const RepaintLock lock(m_view.view());
    m_view.refresh();
    m_columns.clear();
    for (const int column : m_view.visibleColumns()) {
        const QRect header = m_view.columnHeaderRect(column);
        m_columns.push_back({column, header.left(), header.width()});
    }
    // Format numbers belong to the layout of one run; numbers kept from an earlier run would refer
    // to another layout.
    m_cellFormats.clear();

    GridSheetLayout layout;
    layout.setBackgroundFormat(m_formats.background(m_view.backgroundLook()));
    layout.setReferenceRowHeight(m_view.columnHeaderHeight());
    addHeader(layout);

    // Without a selection every row counts as selected. The walk asks for
    // the row below after each row, since expanding one reveals more.
    const bool all = options.saveAll || !m_view.hasSelection();
    int top = m_view.headerHeight();
    int position = 0;  // among the data rows taken
    int taken = 0;
    // The limit counts rows taken, so unselected rows that are passed over do not use it up.
    for (QModelIndex row = m_view.firstRow(); row.isValid() && taken < XlsSheet::kMaxRows;
         row = m_view.rowBelow(row)) {
        if (!all && !m_view.isSelected(row))
            continue;
        const bool group = m_view.isGroupRow(row);
        if (options.expand && group)
            m_view.expand(row);
        // With a header height of 40 and rows of 18 and 30, the tops are 40 and 58, and the next
        // row starts at 88.
        top += addRow(layout, row, top, position, options);
        // Group rows do not advance the position, so the alternation of row looks runs on across
        // them.
        position += group ? 0 : 1;
        ++taken;
    }
    return layout.build(m_dotsPerInch);
}

void GridXlsExporter::addHeader(GridSheetLayout& layout)
{
    const int bandFormat = layout.addFormat(m_formats.header(m_view.bandLook()));
    QRect lastBand;
    for (const auto& [column, left, width] : m_columns) {
        const QRect band = m_view.bandRect(column);
        // Neighbouring columns of one band report the same rectangle, so the band is added once,
        // at its first column. Comparing with the last one alone is enough because a band's
        // columns are adjacent. An invalid rectangle adds no band cell.
        if (band.isValid() && band != lastBand) {
            layout.add({band, bandFormat, GridSheetLayout::Item::Value::Text, m_view.bandCaption(column), 0});
            lastBand = band;
        }
        const int format = layout.addFormat(m_formats.header(m_view.columnHeaderLook(column)));
        layout.add({m_view.columnHeaderRect(column), format, GridSheetLayout::Item::Value::Text,
                    m_view.columnCaption(column), 0});
    }
}

// Returns the height by which the next row moves down, also when there are no columns and nothing
// is added.
int GridXlsExporter::addRow(GridSheetLayout& layout, const QModelIndex& row, int top, int position,
                            const Options& options)
{
    const int height = m_view.rowHeight(row);
    if (m_columns.empty())
        return height;
    if (m_view.isGroupRow(row)) {
        const Column& first = m_columns.front();
        const Column& last = m_columns.back();
        const int format = layout.addFormat(m_formats.cell(m_view.groupLook(row), m_view.gridLineColor()));
        // One item across all columns: a first column at 0 and a last one at 150 that is 50 wide
        // give a width of 200.
        layout.add({QRect(first.left, top, last.left + last.width - first.left, height), format,
                    GridSheetLayout::Item::Value::Text, m_view.groupText(row), 0});
        return height;
    }
    for (const auto& [column, left, width] : m_columns) {
        // The parity sits above the low 32 bits, which hold the column: position 3 and column 5
        // give 4294967296 + 5. This relies on a cell's look depending on the position only by odd
        // or even.
        const quint64 key = (static_cast<quint64>(position % 2) << 32) | static_cast<quint32>(column);
        auto format = m_cellFormats.constFind(key);
        if (format == m_cellFormats.constEnd())
            format = m_cellFormats.insert(
                key, layout.addFormat(m_formats.cell(m_view.cellLook(position, column), m_view.gridLineColor())));
        GridSheetLayout::Item item{QRect(left, top, width, height), *format,
                                   GridSheetLayout::Item::Value::Text, {}, 0};
        // An invalid value, from a cell without a number or with native format off, makes the item
        // fall back to the displayed text.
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
