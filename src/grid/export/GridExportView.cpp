/*
 * Reads a grid view for the export, passing calls on to the view, its header, its model and its
 * controller. Rows are walked as model indexes, which displayRow() turns into the row numbers that
 * the kind, level, height and value methods take. The look methods flatten styles and palettes
 * into plain GridExportLook values. Nothing is cached here, so answers follow the view's current
 * state, and expanding a row can change what later calls return.
 */
#include "export/GridExportView.h"

#include "paint/GridCellStyle.h"
#include "view/GridHeaderView.h"
#include "view/GridModel.h"
#include "view/GridView.h"

// Keeps a reference only: the view must outlive this object.
GridExportView::GridExportView(GridView& view) : m_view(view) {}

QList<int> GridExportView::shownColumns() const
{
    return m_view.shownColumns();
}

QList<GridBandCell> GridExportView::bandCells() const
{
    return m_view.bandCells();
}

int GridExportView::headerHeight() const
{
    return m_view.headerHeight();
}

int GridExportView::columnHeaderHeight() const
{
    return m_view.bandedHeader().captionHeight();
}

QRect GridExportView::columnHeaderRect(int column) const
{
    return m_view.columnHeaderRect(column);
}

QString GridExportView::columnCaption(int column) const
{
    return m_view.controller().column(column).caption;
}

QString GridExportView::columnField(int column) const
{
    return m_view.controller().column(column).fieldName;
}

bool GridExportView::columnWraps(int column) const
{
    return m_view.controller().column(column).wrap;
}

// Two lookups: the column names its band, and the band has the caption. Qt's value() gives a
// default-constructed band when there is none at that place, so such a column does not fail here.
QString GridExportView::bandCaptionOf(int column) const
{
    const GridDataController& controller = m_view.controller();
    return controller.bands().value(controller.column(column).band).caption;
}

// Copies the numbers out of the controller's span, so the list stays valid when the grouping
// changes later.
QList<int> GridExportView::groupingColumns() const
{
    const std::span<const int> columns = m_view.controller().groupingColumns();
    return {columns.begin(), columns.end()};
}

// A colour set in the header style wins; the palette's button colours fill in for those left
// unset.
GridExportLook GridExportView::bandLook() const
{
    const GridHeaderView& header = m_view.bandedHeader();
    const GridStyle& style = header.headerStyle();
    const QPalette& palette = header.palette();
    return {header.captionFont(), style.textColor.value_or(palette.color(QPalette::ButtonText)),
            style.background.value_or(palette.color(QPalette::Button)), Qt::AlignCenter};
}

// Starts from the band's look, so a change to bandLook() reaches the column captions as well; only
// the alignment is the column's own.
GridExportLook GridExportView::columnHeaderLook(int column) const
{
    GridExportLook look = bandLook();
    look.alignment = m_view.controller().column(column).headerAlignment;
    return look;
}

QModelIndex GridExportView::firstRow() const
{
    return m_view.gridModel().index(0, 0);
}

QModelIndex GridExportView::rowBelow(const QModelIndex& row) const
{
    return m_view.indexBelow(row);
}

int GridExportView::displayRow(const QModelIndex& row) const
{
    return m_view.gridModel().displayRow(row);
}

bool GridExportView::isGroupRow(int displayRow) const
{
    return m_view.controller().row(displayRow).kind == GridRowKind::Group;
}

bool GridExportView::isGroupFooter(int displayRow) const
{
    return m_view.controller().row(displayRow).kind == GridRowKind::GroupFooter;
}

bool GridExportView::isGrouped() const
{
    return !m_view.controller().groupingColumns().empty();
}

// Goes to the row's first column, so an index in any column of the row will do.
void GridExportView::expand(const QModelIndex& row)
{
    m_view.expand(row.siblingAtColumn(0));
}

int GridExportView::focusedRow() const
{
    return m_view.focusedRow();
}

int GridExportView::rowHeight(int displayRow) const
{
    return m_view.rowPixelHeight(displayRow);
}

GridRowMeasure GridExportView::rowMeasure() const
{
    return m_view.rowMeasure();
}

// Unlike the overload above, this takes a measure made beforehand, which can serve many rows, and
// gets the cell texts from the caller.
int GridExportView::rowHeight(const GridRowMeasure& measure, int displayRow,
                              const std::function<QString(int column)>& textOf) const
{
    return m_view.rowPixelHeight(measure, displayRow, textOf);
}

int GridExportView::rowLevel(int displayRow) const
{
    return m_view.controller().row(displayRow).level;
}

// The base style comes from the view's palette and font alone, with no row or column involved.
GridExportLook GridExportView::backgroundLook() const
{
    const GridCellStyle base = GridCellStyle::base(m_view.palette(), m_view.font());
    return {base.font, base.text, base.background, Qt::AlignLeft};
}

// `position` counts exported data rows and is not a display row: the two differ as soon as group
// rows stand between. The alignment is read from the column, not from the style.
GridExportLook GridExportView::cellLook(int position, int column) const
{
    const GridCellStyle style = m_view.cellStyle(position, column);
    return {style.font, style.text, style.background, m_view.controller().column(column).alignment};
}

GridExportLook GridExportView::groupLook() const
{
    // Group rows as the grid draws them, without a column's own style.
    const GridCellStyle style = m_view.groupRowStyle();
    return {style.font, style.text, style.background, Qt::AlignLeft};
}

GridExportLook GridExportView::groupFooterLook(int column) const
{
    GridExportLook look = groupLook();
    look.alignment = m_view.controller().column(column).alignment;
    return look;
}

QColor GridExportView::gridLineColor() const
{
    return m_view.styles().gridLines;
}

// The locale member is default-constructed, so texts use the default locale in force when this
// object was made.
QString GridExportView::displayText(int displayRow, int column) const
{
    return m_view.controller().displayText(displayRow, column, m_locale);
}

GridCellNumber GridExportView::number(int displayRow, int column) const
{
    return m_view.controller().number(displayRow, column);
}

// Fetches the group's summary value for the column first, then has the controller format it by the
// same column.
QString GridExportView::groupFooterText(int displayRow, int column) const
{
    const GridDataController& controller = m_view.controller();
    return controller.summaryText(controller.groupValue(displayRow, column), column);
}

bool GridExportView::isFooterShown() const
{
    return m_view.isFooterVisible();
}

QString GridExportView::footerText(int column) const
{
    const GridDataController& controller = m_view.controller();
    return controller.summaryText(controller.footerValue(column), column);
}

// The font is that of the even rows' style, or the view's own where that style sets none. The
// colours ignore row styles, and the alignment follows the column.
GridExportLook GridExportView::footerLook(int column) const
{
    // The footer's cells: the rows' font on the button face.
    const QPalette& palette = m_view.palette();
    return {m_view.styles().even.font.value_or(m_view.font()), palette.color(QPalette::WindowText),
            palette.color(QPalette::Button), m_view.controller().column(column).alignment};
}
