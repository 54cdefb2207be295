/*
 * Shows the controller's display rows in a tree view and keeps the focused record, the column
 * widths and the data row positions in step with them. Before a reset the focused record is noted;
 * after it that record is looked up and focused again. Column widths go through one fitting step,
 * run on view resizes, column changes and the user's drags, with a flag that keeps its own
 * resizing from coming back in. Display rows, header sections and controller columns are three
 * separate numberings, and the model converts between them.
 */
#include "GridView.h"

#include "GridColumnFit.h"
#include "GridHeaderView.h"
#include "GridIncrementalSearch.h"
#include "GridItemDelegate.h"
#include "GridTextRegistry.h"
#include "GridViewFilters.h"
#include "TMemTable.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolTip>

// The model is built on the controller, so the controller must stay declared before it in the
// class: members are initialised in the order of their declaration.
GridView::GridView(QWidget* parent)
    : QTreeView(parent), m_model(m_controller), m_header(new GridHeaderView(this)), m_delegate(new GridItemDelegate(*this)),
      m_search(new GridIncrementalSearch(this, [this](const QString& prefix) { return searchFor(prefix); })),
      m_filters(new GridViewFilters(*this))
{
    setHeader(m_header);
    setModel(&m_model);
    setItemDelegate(m_delegate);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(false);  // the focused row is drawn in its style, without a focus frame
    setRootIsDecorated(false);
    setUniformRowHeights(false);  // rows grow with their wrapped text
    setSortingEnabled(false);  // the controller sorts; this also made the header unclickable
    m_header->setSectionsClickable(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);  // heights only of rows that come on screen
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setExpandsOnDoubleClick(false);
    setDragEnabled(false);
    // Off until setIncrementalSearchColumn names a column.
    m_search->setEnabled(false);

    // Must run while the old rows are still there, since the focused display row is turned into
    // its record here.
    connect(&m_controller, &GridDataController::rowsAboutToBeReset, this, &GridView::rowsAboutToBeReset);
    // Connected after setModel, so the base view's own reset, which drops the current index, has
    // already run when modelWasReset sets a new one.
    connect(&m_model, &QAbstractItemModel::modelReset, this, &GridView::modelWasReset);
    connect(&m_controller, &GridDataController::rowsReordered, this, &GridView::rowsReordered);
    connect(&m_controller, &GridDataController::columnsChanged, this, &GridView::applyColumns);
    connect(&m_controller, &GridDataController::columnVisibilityChanged, this, &GridView::columnVisibilityChanged);
    connect(&m_controller, &GridDataController::columnWidthsChanged, this, &GridView::fitColumns);
    connect(m_header, &GridHeaderView::captionHeightsChanged, this, &GridView::updateGeometries);
    connect(m_header, &QHeaderView::sectionResized, this, &GridView::sectionResized);
    connect(m_header, &QHeaderView::sectionClicked, this, &GridView::headerClicked);
    // Opening or closing a group changes which data rows are counted, though the number of display
    // rows stays the same.
    connect(this, &QTreeView::expanded, this, &GridView::forgetPositions);
    connect(this, &QTreeView::collapsed, this, &GridView::forgetPositions);
    connect(m_search, &GridIncrementalSearch::textChanged, viewport(), qOverload<>(&QWidget::update));
    connect(m_filters, &GridViewFilters::panelHeightChanged, this, &GridView::updateGeometries);
}

GridView::~GridView()
{
    // Before the widget stops being a GridView: losing the focus while it is
    // torn down would drop the search and call back into this class.
    delete m_search;
}

// New fonts can change the height of rows and header, so both are laid out again; a repaint alone
// would keep the old heights.
void GridView::setStyles(const GridViewStyles& styles)
{
    m_styles = styles;
    m_header->setHeaderStyle(styles.header);
    m_delegate->invalidate();
    scheduleDelayedItemsLayout();
    headerGeometryChanged();
    viewport()->update();
}

// A value below 1 counts as 1, so 0 or -3 still leaves a line of text in each row.
void GridView::setMaxLinesPerRow(int lines)
{
    m_maxLines = std::max(lines, 1);
    scheduleDelayedItemsLayout();
    viewport()->update();
}

// A negative column turns the search off. The typed text is dropped either way, because it was
// matched against the column before.
void GridView::setIncrementalSearchColumn(int column)
{
    m_searchColumn = column;
    m_search->setEnabled(column >= 0);
    clearSearch();
}

const QString& GridView::searchText() const
{
    return m_search->text();
}

void GridView::clearSearch()
{
    m_search->clear();
}

int GridView::focusedRow() const
{
    return m_model.displayRow(currentIndex());
}

// Walks by position on screen, so the result is the leftmost shown section even where the visual
// order differs from the logical one. With no shown section it is 0.
int GridView::firstVisibleSection() const
{
    for (int v = 0; v < m_header->count(); ++v) {
        const int logical = m_header->logicalIndex(v);
        if (!m_header->isSectionHidden(logical))
            return logical;
    }
    return 0;
}

// A row without a valid index leaves the focus where it is. A real move goes on to currentChanged,
// which also moves the table's current record and emits focusedRowChanged.
void GridView::setFocusedRow(int displayRow)
{
    const QModelIndex index = m_model.indexOfDisplayRow(displayRow, firstVisibleSection());
    if (!index.isValid())
        return;
    // The view scrolls to it once it shows; a grid on a hidden tab lays
    // nothing out until then.
    setCurrentIndex(index);
}

// Returns controller columns, not sections, from left to right on screen.
QList<int> GridView::shownColumns() const
{
    QList<int> columns;
    for (int v = 0; v < m_header->count(); ++v) {
        const int logical = m_header->logicalIndex(v);
        if (!m_header->isSectionHidden(logical))
            columns.append(m_model.columnOfSection(logical));
    }
    return columns;
}

// The place of a data row among the data rows not hidden by a collapsed group; -1 for group rows,
// for rows inside a collapsed group and for numbers out of range. Take an open group with two data
// rows, a collapsed group with one, and an open group with one: the seven display rows get -1, 0,
// 1, -1, -1, -1, 2.
int GridView::dataRowPosition(int displayRow) const
{
    const int count = m_controller.rowCount();
    if (displayRow < 0 || displayRow >= count)
        return -1;
    // The table is rebuilt when its size differs from the row count. A change that keeps the
    // count, such as a reorder or a collapse, therefore has to go through forgetPositions.
    if (m_positions.size() != static_cast<std::size_t>(count)) {
        // Depth first in view order, passing over what collapsed groups hold.
        m_positions.assign(static_cast<std::size_t>(count), -1);
        int position = 0;
        int skipBelowLevel = -1;  // inside a collapsed group of this level
        for (int r = 0; r < count; ++r) {
            const GridRow& row = m_controller.row(r);
            // Deeper groups are passed over too, whatever their own state. The first row at the
            // collapsed group's level or above it ends the skipping: after a collapsed group of
            // level 0, a row of level 1 is skipped and the next row of level 0 is looked at again.
            if (skipBelowLevel >= 0 && row.level > skipBelowLevel)
                continue;
            skipBelowLevel = -1;
            if (row.kind == GridRowKind::Group) {
                if (!isExpanded(m_model.indexOfDisplayRow(r)))
                    skipBelowLevel = row.level;
                continue;
            }
            m_positions[static_cast<std::size_t>(r)] = position++;
        }
    }
    return m_positions[static_cast<std::size_t>(displayRow)];
}

GridCellStyle GridView::cellStyle(int dataRowPosition, int column) const
{
    return GridCellStyle::of(m_styles, m_controller.column(column), dataRowPosition, GridCellStyle::base(palette(), font()));
}

GridCellStyle GridView::focusedCellStyle(int column) const
{
    return GridCellStyle::focused(m_styles, m_controller.column(column), GridCellStyle::base(palette(), font()));
}

// The header fills the cells with its section numbers; they are replaced in place by the
// controller's columns, which is what callers expect in GridBandCell.
QList<GridBandCell> GridView::bandCells() const
{
    QList<GridBandCell> cells = m_header->bandCells();
    for (GridBandCell& cell : cells) {
        for (int& c : cell.columns)
            c = m_model.columnOfSection(c);
    }
    return cells;
}

// In the header's unscrolled coordinates, with the caption below the band strip. A strip of 20, a
// caption height of 18 and a section at 100 that is 80 wide give x 100, y 20, width 80, height 18.
// A hidden or unknown column gives an empty rectangle.
QRect GridView::columnHeaderRect(int column) const
{
    const int section = sectionOfColumn(column);
    if (section < 0 || m_header->isSectionHidden(section))
        return {};
    const int strip = m_header->bandStripHeight();
    return QRect(m_header->sectionPosition(section), strip, m_header->sectionSize(section), m_header->captionHeight());
}

int GridView::headerHeight() const
{
    return m_header->bandStripHeight() + m_header->captionHeight();
}

// The tallest cell among the shown sections decides; the height is 0 when none of them has a valid
// index.
int GridView::rowPixelHeight(int displayRow) const
{
    int height = 0;
    for (int section = 0; section < m_header->count(); ++section) {
        if (m_header->isSectionHidden(section))
            continue;
        const QModelIndex index = m_model.indexOfDisplayRow(displayRow, section);
        if (index.isValid())
            height = std::max(height, m_delegate->cellHeight(index));
    }
    return height;
}

QString GridView::emptyDataText() const
{
    return m_controller.rowCount() == 0 ? GridTextRegistry::text(GridText::NoDataToDisplay) : QString();
}

// Columns Name and Qty on a row with Bolt and 5 give Name, tab, Qty, newline, Bolt, tab, 5,
// newline.
QString GridView::focusedRowText() const
{
    const int row = focusedRow();
    if (row < 0)
        return {};
    QStringList captions;
    QStringList texts;
    for (const int column : shownColumns()) {
        captions << m_controller.column(column).caption;
        texts << m_controller.displayText(row, column);
    }
    return captions.join(QLatin1Char('\t')) + QLatin1Char('\n') + texts.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

// Without a focused row the clipboard keeps what it holds.
void GridView::copyFocusedRow() const
{
    const QString text = focusedRowText();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

// Display row numbers mean nothing after a rebuild, so the record is kept instead, together with
// its table, since a record number is only good within one table.
void GridView::rowsAboutToBeReset()
{
    const int row = focusedRow();
    m_focusTable = m_controller.dataSet();
    m_focusRecord = row >= 0 ? m_controller.row(row).record : -1;
}

void GridView::modelWasReset()
{
    forgetPositions();
    m_search->clear();
    // The same table keeps its focused record; another table starts at the top.
    int row = m_focusTable && m_focusTable == m_controller.dataSet() ? m_controller.rowOfRecord(m_focusRecord) : -1;
    // A negative row, from another table or a record that was not found, falls back to the first
    // row. An empty grid stays at -1 and gets no focus.
    if (row < 0 && m_controller.rowCount() > 0)
        row = 0;
    if (row >= 0)
        setFocusedRow(row);
    viewport()->update();
}

void GridView::rowsReordered()
{
    // The model kept the focus on its record; keep it in sight.
    forgetPositions();
    if (currentIndex().isValid())
        scrollTo(currentIndex());
    viewport()->update();
}

void GridView::applyColumns()
{
    m_delegate->invalidate();
    m_header->invalidateHeights();  // new captions; a model reset alone keeps them
    m_sectionCount = m_model.columnCount();
    // One entry for each section: fitColumns and sectionResized index this by section number up to
    // m_sectionCount, so the two must change together.
    m_userWidths.assign(static_cast<std::size_t>(m_sectionCount), std::nullopt);
    for (int s = 0; s < m_sectionCount; ++s) {
        const GridColumn& column = m_model.columnAt(s);
        setColumnHidden(s, !column.visible);
        m_header->setSectionResizeMode(s, column.resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
    }
    fitColumns();
}

void GridView::columnVisibilityChanged(int column)
{
    const int section = sectionOfColumn(column);
    if (section < 0)
        return;
    setColumnHidden(section, !m_controller.column(column).visible);
    fitColumns();
    // fitColumns does this only when a width changed; showing or hiding a column can alter the
    // header even when none did.
    headerGeometryChanged();
    scheduleDelayedItemsLayout();
}

// Shares the viewport's width among the shown sections, taking into account each one's design
// width, minimum and any width the user set. Does nothing while it is already running, before
// applyColumns has counted the sections, or while the viewport has no width.
void GridView::fitColumns()
{
    if (m_fitting || m_sectionCount <= 0)
        return;
    const int available = viewport()->width();
    if (available <= 0)
        return;
    // The two lists run in parallel, because hidden sections are left out. With section 1 of three
    // hidden, sections holds 0 and 2, and the second fitted width belongs to section 2.
    std::vector<GridColumnFit::Column> columns;
    std::vector<int> sections;
    for (int s = 0; s < m_sectionCount; ++s) {
        if (m_header->isSectionHidden(s))
            continue;
        const GridColumn& column = m_model.columnAt(s);
        columns.push_back({column.width, column.minWidth, m_userWidths[static_cast<std::size_t>(s)]});
        sections.push_back(s);
    }
    const std::vector<int> widths = GridColumnFit::widths(columns, available);
    bool changed = false;
    // resizeSection makes the header emit sectionResized; without the flag that handler would
    // store each fitted width as the user's and start another fit.
    m_fitting = true;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (m_header->sectionSize(sections[i]) != widths[i]) {
            m_header->resizeSection(sections[i], widths[i]);
            changed = true;
        }
    }
    m_fitting = false;
    if (changed) {
        scheduleDelayedItemsLayout();  // wrapped rows change height with their width
        headerGeometryChanged();
    }
}

// The filter panel takes a strip below the rows, above the horizontal scroll bar.
void GridView::updateGeometries()
{
    // The base class sets the margins to make room for the header, so it goes first; after it only
    // the bottom margin is changed and the others are kept.
    QTreeView::updateGeometries();
    const QMargins margins = viewportMargins();
    const int panel = m_filters->panelHeight();
    if (margins.bottom() != panel)
        setViewportMargins(margins.left(), margins.top(), margins.right(), panel);
    // Last, because the new margin has just moved the viewport's lower edge.
    m_filters->placePanel(viewport()->geometry());
}

// Measures the column's text in every data row, also those off screen or in collapsed groups, so
// the cost grows with the row count. A minimum of 40, texts of 55 and 72 and a caption of 90 give
// 72 without the caption and 90 with it. A column without a section gives 0.
int GridView::bestFitWidth(int column, bool withCaption) const
{
    const int section = sectionOfColumn(column);
    if (section < 0)
        return 0;
    const GridColumn& def = m_controller.column(column);
    int width = def.minWidth;
    for (int row = 0; row < m_controller.rowCount(); ++row) {
        if (m_controller.row(row).kind == GridRowKind::Data)
            width = std::max(width, m_delegate->oneLineWidth(section, m_controller.displayText(row, column)));
    }
    if (withCaption)
        width = std::max(width, m_header->oneLineCaptionWidth(section));
    return width;
}

// The result is stored as though the user had dragged the edge there, so the fit treats both
// alike.
void GridView::bestFit(int column)
{
    const int section = sectionOfColumn(column);
    if (section < 0 || !m_controller.column(column).resizable)
        return;
    m_userWidths[static_cast<std::size_t>(section)] = bestFitWidth(column, true);
    fitColumns();
}

// Unlike bestFit, leaves the captions out and writes the widths to the controller as design
// widths. All columns are measured before the first width is set.
void GridView::bestFitAllColumns()
{
    std::vector<std::pair<int, int>> fitted;
    for (const int column : shownColumns())
        fitted.emplace_back(column, bestFitWidth(column, false));
    // The fitted widths become the shares; no width the user set stays fixed.
    std::fill(m_userWidths.begin(), m_userWidths.end(), std::nullopt);
    for (const auto& [column, width] : fitted)
        m_controller.setColumnWidth(column, width);
    // Also covers the case where the design widths stay as they were and only the user's widths
    // were dropped.
    fitColumns();
}

void GridView::headerGeometryChanged()
{
    m_header->invalidateHeights();
    updateGeometries();
}

void GridView::sectionResized(int logicalIndex, int, int newSize)
{
    // Sizes set by fitColumns end here, so they are not taken for the user's. The range check
    // protects the index into m_userWidths.
    if (m_fitting || logicalIndex < 0 || logicalIndex >= m_sectionCount)
        return;
    // Only a resizable column gets here by the user's hand; the others fill the rest.
    if (m_model.columnAt(logicalIndex).resizable) {
        m_userWidths[static_cast<std::size_t>(logicalIndex)] = newSize;
        fitColumns();
    }
}

void GridView::headerClicked(int logicalIndex)
{
    m_controller.sortByColumn(m_model.columnOfSection(logicalIndex),
                              m_header->clickModifiers().testFlag(Qt::ShiftModifier));
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    fitColumns();
}

void GridView::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    const QString empty = emptyDataText();
    if (empty.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setFont(m_styles.even.font.value_or(font()));
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    const int line = painter.fontMetrics().lineSpacing();
    // The text starts one line below the top edge: with a line spacing of 16 its top is at y 16,
    // centred across the view.
    painter.drawText(viewport()->rect().adjusted(0, line, 0, 0), Qt::AlignHCenter | Qt::AlignTop, empty);
}

// Called by the search object with the text to try; the answer says whether a row matched, and on
// false the focus stays. The prefix must come in upper case, since only the cell text is converted
// here.
bool GridView::searchFor(const QString& upperPrefix)
{
    // The column number is stored apart from the columns, so it can be past the end once the
    // controller has fewer of them.
    if (m_searchColumn < 0 || m_searchColumn >= m_controller.columnCount())
        return false;
    // Without a focused row the search starts at row 0. Group rows never match.
    const int found = GridIncrementalSearch::findFrom(std::max(focusedRow(), 0), m_controller.rowCount(), [&](int row) {
        return m_controller.row(row).kind == GridRowKind::Data
               && m_controller.displayText(row, m_searchColumn).toUpper().startsWith(upperPrefix);
    });
    if (found < 0)
        return false;
    // A move to another row reaches currentChanged, which calls focusMoved on the search object
    // while that object is still waiting for this result.
    setFocusedRow(found);
    return true;
}

void GridView::keyboardSearch(const QString&)
{
    // GridIncrementalSearch replaces the view's own search.
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    // Taken before the base class sees it, which would copy the text of the current cell alone.
    if (event->matches(QKeySequence::Copy)) {
        copyFocusedRow();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

bool GridView::viewportEvent(QEvent* event)
{
    // The full text pops up only over a cell whose text is cut. The event is finished here in both
    // cases, so the base class shows no tip of its own. Passing the cell's rectangle makes the tip
    // vanish when the mouse leaves the cell.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && m_delegate->textCut(index))
            QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(), viewport(), visualRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    return QTreeView::viewportEvent(event);
}

// A focused group row leaves the table's record alone, but is still announced. The signal goes out
// last, after the table was told its new record, so that listeners run after both.
void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    m_search->focusMoved();
    const int row = m_model.displayRow(current);
    // A data-aware view moves its table's current record with its focus.
    if (row >= 0 && m_controller.row(row).kind == GridRowKind::Data) {
        if (TMemTable* table = m_controller.dataSet())
            table->setCurrentRecord(m_controller.row(row).record);
    }
    emit focusedRowChanged(row);
}
