/*
 * Answers the export's questions by asking the live view, its header, its model and its
 * controller, so the result follows what is on screen. Only the list of shown columns is held
 * here, taken by refresh, and it goes stale when columns are moved, shown or hidden. Rows travel
 * as model indexes, which are turned into display rows where the controller is asked for a text or
 * a value.
 */
#include "GridExportView.h"

#include "Decimal4.h"
#include "GridHeaderView.h"
#include "GridModel.h"
#include "GridRole.h"
#include "GridView.h"

GridExportView::GridExportView(GridView& view) : m_view(view)
{
    refresh();
}

void GridExportView::refresh()
{
    const GridHeaderView& header = m_view.bandedHeader();
    m_columns.clear();
    // The walk goes by screen position but stores logical indexes: when column 2 has been dragged
    // in front of 0 and 1, the list reads 2, 0, 1.
    for (int v = 0; v < header.count(); ++v) {
        const int logical = header.logicalIndex(v);
        if (!header.isSectionHidden(logical))
            m_columns.push_back(logical);
    }
}

int GridExportView::headerHeight() const
{
    const GridHeaderView& header = m_view.bandedHeader();
    return header.bandStripHeight() + header.captionHeight();
}

int GridExportView::columnHeaderHeight() const
{
    return m_view.bandedHeader().captionHeight();
}

QRect GridExportView::columnHeaderRect(int column) const
{
    const GridHeaderView& header = m_view.bandedHeader();
    // A column outside the bands takes the strip's space too. With a strip of 20 and captions of
    // 30, a banded column gets y 20 and height 30, an unbanded one y 0 and height 50.
    const int strip = header.bandOf(column) >= 0 ? header.bandStripHeight() : 0;
    return QRect(header.sectionPosition(column), strip, header.sectionSize(column), headerHeight() - strip);
}

QRect GridExportView::bandRect(int column) const
{
    const GridHeaderView& header = m_view.bandedHeader();
    if (header.bandOf(column) < 0 || header.bandStripHeight() <= 0)
        return {};
    // Adding the scroll offset brings the band to the same unscrolled x as sectionPosition: with
    // the header scrolled by 100, a band at -40 lands at 60.
    return header.bandRect(column).translated(header.offset(), 0);
}

QString GridExportView::columnCaption(int column) const
{
    return m_view.gridModel().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString GridExportView::bandCaption(int column) const
{
    return m_view.gridModel().headerData(column, Qt::Horizontal, GridRole::BandCaption).toString();
}

GridCellFormats::Look GridExportView::bandLook() const
{
    const GridHeaderView& header = m_view.bandedHeader();
    const GridStyle& style = header.headerStyle();
    const QPalette& palette = header.palette();
    return {header.captionFont(), style.textColor.value_or(palette.color(QPalette::ButtonText)),
            style.background.value_or(palette.color(QPalette::Button)), Qt::AlignCenter};
}

GridCellFormats::Look GridExportView::columnHeaderLook(int column) const
{
    GridCellFormats::Look look = bandLook();
    look.alignment = m_view.controller().column(column).headerAlignment;
    return look;
}

QModelIndex GridExportView::firstRow() const
{
    return m_view.gridModel().index(0, firstVisibleColumn());
}

QModelIndex GridExportView::rowBelow(const QModelIndex& row) const
{
    // The view is asked, not the model, so rows under a collapsed group are passed over until
    // expand opens it.
    return m_view.indexBelow(row);
}

bool GridExportView::isGroupRow(const QModelIndex& row) const
{
    // Children hang on column 0 by Qt's convention, so the index is moved there first; expand does
    // the same.
    return m_view.gridModel().hasChildren(row.siblingAtColumn(0));
}

void GridExportView::expand(const QModelIndex& row)
{
    m_view.expand(row.siblingAtColumn(0));
}

bool GridExportView::hasSelection() const
{
    return m_view.focusedRow() >= 0;
}

bool GridExportView::isSelected(const QModelIndex& row) const
{
    // The first test keeps a negative display row from matching a view that has no focused row.
    return m_view.focusedRow() >= 0 && m_view.gridModel().displayRow(row) == m_view.focusedRow();
}

int GridExportView::rowHeight(const QModelIndex& row) const
{
    // Measured in a column on screen, as a hidden one has no rectangle to take a height from.
    return m_view.visualRect(row.siblingAtColumn(firstVisibleColumn())).height();
}

GridCellFormats::Look GridExportView::backgroundLook() const
{
    const QPalette& palette = m_view.palette();
    return {m_view.font(), palette.color(QPalette::Text), palette.color(QPalette::Base), Qt::AlignLeft};
}

GridCellFormats::Look GridExportView::cellLook(int position, int column) const
{
    const GridViewStyles& styles = m_view.styles();
    const GridStyle& row = position % 2 == 0 ? styles.even : styles.odd;
    const GridColumn& def = m_view.controller().column(column);
    GridCellFormats::Look look = backgroundLook();
    // Each property is settled by itself: the column's style wins, then the even or odd row's,
    // then the view's own. A column that sets only a background still takes its text colour and
    // font from the row style.
    look.background = def.style.background.value_or(row.background.value_or(look.background));
    look.text = def.style.textColor.value_or(row.textColor.value_or(look.text));
    look.font = def.style.font.value_or(row.font.value_or(look.font));
    look.alignment = def.alignment;
    return look;
}

GridCellFormats::Look GridExportView::groupLook(const QModelIndex&) const
{
    GridCellFormats::Look look = backgroundLook();
    // Group rows take just the font of the even style; their colours stay those of the view's
    // background.
    look.font = m_view.styles().even.font.value_or(look.font);
    return look;
}

QColor GridExportView::gridLineColor() const
{
    return m_view.styles().gridLines;
}

QString GridExportView::groupText(const QModelIndex& row) const
{
    return row.siblingAtColumn(firstVisibleColumn()).data(Qt::DisplayRole).toString();
}

QString GridExportView::displayText(const QModelIndex& row, int column) const
{
    return m_view.controller().displayText(m_view.gridModel().displayRow(row), column, m_locale);
}

QVariant GridExportView::numericValue(const QModelIndex& row, int column) const
{
    // A lookup column's raw value is its key, which must not pass for a number: a key of 7 shown
    // as a name gives an invalid QVariant. Texts and nulls end the same way below.
    if (m_view.controller().column(column).lookup)
        return {};
    const QVariant value = m_view.controller().value(m_view.gridModel().displayRow(row), column);
    if (value.metaType() == QMetaType::fromType<Decimal4>())
        return value.value<Decimal4>().toDouble();
    if (value.metaType().id() == QMetaType::Int || value.metaType().id() == QMetaType::LongLong
        || value.metaType().id() == QMetaType::Double)
        return value.toDouble();
    return {};
}
