#include "view/GridView.h"

#include "widgets/OpaqueScrollBar.h"

#include "texts/GridTextRegistry.h"
#include "TMemTable.h"
#include "view/GridAccessibleFactory.h"
#include "view/GridColumnDrag.h"
#include "view/GridColumnFit.h"
#include "view/GridFooter.h"
#include "view/GridGroupByBox.h"
#include "view/GridHeaderView.h"
#include "view/GridIncrementalSearch.h"
#include "view/GridItemDelegate.h"
#include "view/GridMenuKey.h"
#include "view/GridPopupMenu.h"
#include "view/GridViewAccessible.h"
#include "view/GridViewFilters.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolTip>

#include <utility>

namespace {

constexpr int kIndent = 16;       // per grouping level
constexpr int kButtonSize = 9;    // the +/− box of a group row
constexpr int kGroupTextGap = 5;  // between the button and the group's text

}  // namespace

GridView::GridView(QWidget* parent)
    : QTreeView(parent), m_model(m_controller), m_header(new GridHeaderView(this)),
      m_delegate(new GridItemDelegate(*this, m_model, m_controller, *this)),
      m_search(new GridIncrementalSearch(this, [this](const QString& prefix) { return searchFor(prefix); })),
      m_filters(new GridViewFilters(*this, m_controller, m_model, *m_header, m_styles)),
      m_groupBox(new GridGroupByBox(m_controller, this)), m_columnDrag(nullptr), m_footer(nullptr)
{
    GridAccessibleFactory::install();
    setVerticalScrollBar(new OpaqueScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new OpaqueScrollBar(Qt::Horizontal, this));
    setHeader(m_header);
    setModel(&m_model);
    setItemDelegate(m_delegate);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(false);  // the focused row is drawn in its style, without a focus frame
    setRootIsDecorated(false);
    setUniformRowHeights(false);  // rows grow with their wrapped text
    setSortingEnabled(false);     // the controller sorts; this also made the header unclickable
    m_header->setSectionsClickable(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);  // heights only of rows that come on screen
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setExpandsOnDoubleClick(true);
    setIndentation(kIndent);
    setDragEnabled(false);
    m_search->setEnabled(false);
    m_search->setKeysBeforeSearch(QStringLiteral("+-"));  // open and close groups until a search begins
    m_groupBox->hide();
    m_columnDrag = new GridColumnDrag(*this, m_controller, m_model, *m_header, *m_groupBox);
    m_footer = new GridFooter(*this, m_controller, m_model, *m_header, m_styles);
    m_footer->hide();
    connect(&m_controller, &GridDataController::summariesChanged, viewport(), qOverload<>(&QWidget::update));

    connect(&m_controller, &GridDataController::rowsAboutToBeReset, this, &GridView::rowsAboutToBeReset);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &GridView::modelWasReset);
    connect(&m_controller, &GridDataController::rowsReordered, this, &GridView::rowsReordered);
    connect(&m_controller, &GridDataController::columnsChanged, this, &GridView::applyColumns);
    connect(&m_controller, &GridDataController::columnVisibilityChanged, this, &GridView::columnVisibilityChanged);
    connect(&m_controller, &GridDataController::columnWidthsChanged, this, &GridView::fitColumns);
    connect(m_header, &GridHeaderView::captionHeightsChanged, this, &GridView::updateGeometries);
    connect(m_header, &QHeaderView::sectionResized, this, &GridView::sectionResized);
    connect(m_header, &QHeaderView::sectionClicked, this, &GridView::headerClicked);
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) { viewExpanded(index, true); });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) { viewExpanded(index, false); });
    connect(&m_controller, &GridDataController::groupingChanged, this, &GridView::groupingChanged);
    connect(&m_controller, &GridDataController::expansionChanged, this, &GridView::expansionChanged);
    connect(&m_controller, &GridDataController::expansionReset, this, &GridView::applyExpansion);
    connect(m_search, &GridIncrementalSearch::textChanged, viewport(), qOverload<>(&QWidget::update));
    connect(m_filters, &GridViewFilters::panelHeightChanged, this, &GridView::updateGeometries);
    connect(m_filters, &GridViewFilters::panelHeightChanged, this, &GridView::orderTabStops);
}

// Set each time a stop appears, once the view sits in its window: the
// toolkit passes over a widget that takes no focus (the box without chips)
// when it orders, new widgets (the filter panel) join the window's order at
// its end, and moving the view into its window put its children after it.
void GridView::orderTabStops()
{
    QList<QWidget*> stops;
    if (m_groupBox->focusPolicy() != Qt::NoFocus)
        stops << m_groupBox;
    stops << this << m_footer << m_filters->panelTabStops();
    for (qsizetype i = 1; i < stops.size(); ++i)
        setTabOrder(stops[i - 1], stops[i]);
}

GridView::~GridView()
{
    // Before the widget stops being a GridView: losing the focus while it is
    // torn down would drop the search and call back into this class. The
    // drag and the box read the controller, which goes before the children do.
    delete m_search;
    delete m_columnDrag;
    delete m_groupBox;
    delete m_footer;
}

void GridView::setStyles(const GridViewStyles& styles)
{
    m_styles = styles;
    m_header->setHeaderStyle(styles.header);
    m_groupBox->setChipStyle(styles.header);
    m_delegate->invalidate();
    scheduleDelayedItemsLayout();
    headerGeometryChanged();
    viewport()->update();
}

void GridView::setMaxLinesPerRow(int lines)
{
    m_maxLines = std::max(lines, 1);
    scheduleDelayedItemsLayout();
    viewport()->update();
}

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

int GridView::firstVisibleSection() const
{
    for (int v = 0; v < m_header->count(); ++v) {
        const int logical = m_header->logicalIndex(v);
        if (!m_header->isSectionHidden(logical))
            return logical;
    }
    return 0;
}

void GridView::setFocusedRow(int displayRow)
{
    const QModelIndex index = m_model.indexOfDisplayRow(displayRow, firstVisibleSection());
    if (!index.isValid())
        return;
    // The view scrolls to it once it shows; a grid on a hidden tab lays
    // nothing out until then.
    setCurrentIndex(index);
}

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

int GridView::dataRowPosition(int displayRow) const
{
    const int count = m_controller.rowCount();
    if (displayRow < 0 || displayRow >= count)
        return -1;
    if (m_positions.size() != static_cast<std::size_t>(count)) {
        // Depth first in view order, passing over what collapsed groups hold.
        m_positions.assign(static_cast<std::size_t>(count), -1);
        int position = 0;
        int skipBelowLevel = -1;  // inside a collapsed group of this level
        for (int r = 0; r < count; ++r) {
            const GridRow& row = m_controller.row(r);
            if (skipBelowLevel >= 0 && row.level > skipBelowLevel)
                continue;
            skipBelowLevel = -1;
            if (row.kind == GridRowKind::Group) {
                if (!m_controller.isExpanded(r))
                    skipBelowLevel = row.level;
                continue;
            }
            if (row.kind == GridRowKind::Data)
                m_positions[static_cast<std::size_t>(r)] = position++;
        }
    }
    return m_positions[static_cast<std::size_t>(displayRow)];
}

GridCellStyle GridView::cellStyle(int dataRowPosition, int column) const
{
    return GridCellStyle::of(m_styles, m_controller.column(column), dataRowPosition,
                             GridCellStyle::base(palette(), font()));
}

GridCellStyle GridView::focusedCellStyle(int column) const
{
    return GridCellStyle::focused(m_styles, m_controller.column(column), GridCellStyle::base(palette(), font()));
}

QList<GridBandCell> GridView::bandCells() const
{
    QList<GridBandCell> cells = m_header->bandCells();
    for (GridBandCell& cell : cells) {
        for (int& c : cell.columns)
            c = m_model.columnOfSection(c);
    }
    return cells;
}

void GridView::connectRowMenus(GridPopupMenu& menus)
{
    connect(this, &GridView::groupFooterMenuRequested, &menus, &GridPopupMenu::showGroupFooterMenu);
    connect(this, &GridView::groupRowMenuRequested, &menus, &GridPopupMenu::showGroupRowMenu);
}

QRect GridView::columnHeaderRect(int column) const
{
    return m_header->captionRect(sectionOfColumn(column));
}

int GridView::headerHeight() const
{
    return m_header->bandStripHeight() + m_header->captionHeight();
}

int GridView::rowPixelHeight(int displayRow) const
{
    return rowPixelHeight(rowMeasure(), displayRow,
                          [&](int column) { return m_controller.displayText(displayRow, column); });
}

GridRowMeasure GridView::rowMeasure() const
{
    GridRowMeasure measure;
    for (int section = 0; section < m_header->count(); ++section) {
        if (m_header->isSectionHidden(section))
            continue;
        if (m_controller.column(m_model.columnOfSection(section)).wrap)
            measure.wrapping.push_back(section);
        else
            measure.oneLine = std::max(measure.oneLine, m_delegate->oneLineHeight(section));
    }
    return measure;
}

int GridView::rowPixelHeight(const GridRowMeasure& measure, int displayRow,
                             const std::function<QString(int column)>& textOf) const
{
    if (displayRow < 0 || displayRow >= m_controller.rowCount())
        return 0;
    if (m_controller.row(displayRow).kind != GridRowKind::Data)
        return m_delegate->groupRowHeight();
    int height = measure.oneLine;
    for (const int section : measure.wrapping)
        height =
            std::max(height, m_delegate->cellHeight(displayRow, section, textOf(m_model.columnOfSection(section))));
    return height;
}

int GridView::cellWidth(int displayRow, int section) const
{
    const int width = columnWidth(section);
    if (section != treePosition() || displayRow < 0 || displayRow >= m_controller.rowCount())
        return width;
    return std::max(width - m_controller.row(displayRow).level * indentation(), 1);
}

QString GridView::emptyDataText() const
{
    return m_controller.rowCount() == 0 ? GridTextRegistry::text(GridText::NoDataToDisplay) : QString();
}

QString GridView::focusedRowText() const
{
    const int row = focusedRow();
    if (row < 0)
        return {};
    if (m_controller.row(row).kind == GridRowKind::Group)
        return m_controller.groupText(row) + QLatin1Char('\n');
    QStringList captions;
    QStringList texts;
    for (const int column : shownColumns()) {
        captions << m_controller.column(column).caption;
        texts << m_controller.displayText(row, column);
    }
    return captions.join(QLatin1Char('\t')) + QLatin1Char('\n') + texts.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

void GridView::copyFocusedRow() const
{
    const QString text = focusedRowText();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void GridView::rowsAboutToBeReset()
{
    const int row = focusedRow();
    m_focusTable = m_controller.dataSet();
    m_focusRecord = row >= 0 ? m_controller.row(row).record : -1;  // a group row: its first record
}

void GridView::modelWasReset()
{
    forgetPositions();
    m_search->clear();
    applyExpansion();
    // The same table keeps its focused record, or the closed group that holds
    // it; another table starts at the top.
    int row = m_focusTable && m_focusTable == m_controller.dataSet() ? m_controller.rowOfRecord(m_focusRecord) : -1;
    row = m_controller.shownRowOf(row);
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
    m_userWidths.assign(static_cast<std::size_t>(m_sectionCount), std::nullopt);
    for (int s = 0; s < m_sectionCount; ++s) {
        const GridColumn& column = m_model.columnAt(s);
        m_header->setSectionResizeMode(s, column.resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
    }
    applyColumnHiding();
    fitColumns();
}

void GridView::columnVisibilityChanged(int column)
{
    if (sectionOfColumn(column) < 0)
        return;
    applyColumnHiding();
    fitColumns();
    headerGeometryChanged();
    scheduleDelayedItemsLayout();
}

void GridView::fitColumns()
{
    if (m_fitting || m_sectionCount <= 0 || deferredWhileHidden())
        return;
    const int available = viewport()->width();
    if (available <= 0)
        return;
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

void GridView::bestFit(int column)
{
    const int section = sectionOfColumn(column);
    if (section < 0 || !m_controller.column(column).resizable)
        return;
    m_userWidths[static_cast<std::size_t>(section)] = bestFitWidth(column, true);
    fitColumns();
}

void GridView::bestFitAllColumns()
{
    std::vector<std::pair<int, int>> fitted;
    for (const int column : shownColumns())
        fitted.emplace_back(column, bestFitWidth(column, false));
    // The fitted widths become the shares; no width the user set stays fixed.
    std::fill(m_userWidths.begin(), m_userWidths.end(), std::nullopt);
    for (const auto& [column, width] : fitted)
        m_controller.setColumnWidth(column, width);
    fitColumns();
}

void GridView::headerGeometryChanged()
{
    m_header->invalidateHeights();
    updateGeometries();
}

void GridView::sectionResized(int logicalIndex, int, int newSize)
{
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

void GridView::finishPendingLayout()
{
    if (!isVisible())
        return;
    // New rows set the scroll bars' ranges; the scroll area shows or hides
    // them by a queued call, and lays itself out again on a posted request.
    // Taken after the paint already due, they would paint the window again.
    // What one pass sends may post more (a request for a layout after a
    // scroll bar appeared); Qt leaves that for later, so a few passes.
    for (int pass = 0; pass < 3; ++pass) {
        executeDelayedItemsLayout();  // the columns fitted to a new width wrap anew
        QCoreApplication::sendPostedEvents(this, 0);
        for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
            QCoreApplication::sendPostedEvents(bar->parentWidget(), 0);
            QCoreApplication::sendPostedEvents(bar, 0);
        }
    }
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
    painter.drawText(viewport()->rect().adjusted(0, line, 0, 0), Qt::AlignHCenter | Qt::AlignTop, empty);
}

bool GridView::searchFor(const QString& upperPrefix)
{
    if (m_searchColumn < 0 || m_searchColumn >= m_controller.columnCount())
        return false;
    const int found = GridIncrementalSearch::findFrom(std::max(focusedRow(), 0), m_controller.rowCount(), [&](int row) {
        return m_controller.row(row).kind == GridRowKind::Data
               && m_controller.displayText(row, m_searchColumn).toUpper().startsWith(upperPrefix);
    });
    if (found < 0)
        return false;
    m_controller.expandTo(found);  // a row found inside closed groups opens them
    setFocusedRow(found);
    return true;
}

void GridView::keyboardSearch(const QString&)
{
    // GridIncrementalSearch replaces the view's own search.
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copyFocusedRow();
        event->accept();
        return;
    }
    if (GridMenuKey::isMenuRequest(*event)) {
        GridMenuKey::requestMenu(*this, viewport()->geometry().center());
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

bool GridView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && m_delegate->textCut(index))
            QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(), viewport(),
                               visualRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    return QTreeView::viewportEvent(event);
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Not the tree view's: its focus event counts the hidden columns.
    QAbstractItemView::currentChanged(current, previous);
    GridViewAccessible::notifyFocus(this, current);
    m_search->focusMoved();
    const int row = m_model.displayRow(current);
    // A data-aware view moves its table's current record with its focus.
    if (row >= 0 && m_controller.row(row).kind == GridRowKind::Data) {
        if (TMemTable* table = m_controller.dataSet())
            table->setCurrentRecord(m_controller.row(row).record);
    }
    emit focusedRowChanged(row);
}

void GridView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);  // as currentChanged
    GridViewAccessible::notifySelection(this, selected, deselected);
}

// --- grouping ---

void GridView::applyColumnHiding()
{
    {
        // Hiding a section resizes it to nothing, showing it gives back its
        // old size: neither is the user's width, and a fit in the middle of
        // a hide would leave the section's room behind it.
        const QScopedValueRollback sizing(m_fitting, true);
        for (int s = 0; s < m_sectionCount; ++s) {
            const int column = m_model.columnOfSection(s);
            setColumnHidden(s, !m_controller.column(column).visible || m_controller.isGrouping(column));
        }
    }
    // The tree's indentation goes to the first column shown.
    setTreePosition(firstVisibleSection());
}

void GridView::groupingChanged()
{
    applyColumnHiding();
    fitColumns();
    headerGeometryChanged();
    scheduleDelayedItemsLayout();
    m_groupBox->update();
    orderTabStops();
}

void GridView::setGroupByBoxVisible(bool visible)
{
    if (visible == m_groupByBoxShown)
        return;
    m_groupByBoxShown = visible;
    m_groupBox->setVisible(visible);
    updateGeometries();
    emit groupByBoxVisibilityChanged(visible);
}

bool GridView::groupByColumn(int column)
{
    if (!m_controller.canGroupBy(column))
        return false;
    setGroupByBoxVisible(true);
    if (!m_controller.isGrouping(column))
        m_controller.groupBy(column);
    return true;
}

// The controller holds which groups are open; the view's own expanded set
// follows it. Outside a layout pass each expansion relayouts the rows, so a
// whole set is applied under one delayed layout.
void GridView::applyExpansion()
{
    forgetPositions();
    if (!m_controller.groupingColumns().empty()) {
        const QScopedValueRollback mirroring(m_mirroring, true);
        scheduleDelayedItemsLayout();
        for (int r = 0; r < m_controller.rowCount(); ++r) {
            if (m_controller.row(r).kind == GridRowKind::Group)
                setExpanded(m_model.indexOfDisplayRow(r), m_controller.isExpanded(r));
        }
    }
    viewport()->update();
}

void GridView::expansionChanged(int displayRow, bool expanded)
{
    forgetPositions();
    const QScopedValueRollback mirroring(m_mirroring, true);
    setExpanded(m_model.indexOfDisplayRow(displayRow), expanded);
    viewport()->update();
}

void GridView::viewExpanded(const QModelIndex& index, bool expanded)
{
    forgetPositions();
    if (!m_mirroring)
        m_controller.setExpanded(m_model.displayRow(index), expanded);
}

GridCellStyle GridView::groupRowStyle() const
{
    return GridCellStyle::group(m_styles, palette(), GridCellStyle::base(palette(), font()));
}

GridCellStyle GridView::focusedOr(int displayRow, const GridCellStyle& style) const
{
    return displayRow == focusedRow() ? GridCellStyle::focused(m_styles, GridColumn{}, style) : style;
}

QRect GridView::groupButtonRect(int displayRow) const
{
    if (displayRow < 0 || displayRow >= m_controller.rowCount()
        || m_controller.row(displayRow).kind != GridRowKind::Group)
        return {};
    const QRect row = visualRect(m_model.indexOfDisplayRow(displayRow, firstVisibleSection()));
    if (!row.isValid())
        return {};
    const int left =
        -horizontalOffset() + m_controller.row(displayRow).level * indentation() + (indentation() - kButtonSize) / 2;
    return QRect(left, row.top() + (row.height() - kButtonSize) / 2, kButtonSize, kButtonSize);
}

void GridView::setFooterVisible(bool visible)
{
    if (visible == m_footerShown)
        return;
    m_footerShown = visible;
    m_footer->setVisible(visible);
    updateGeometries();
    m_footer->refresh();
    orderTabStops();
    emit footerVisibilityChanged(visible);
}

void GridView::drawGroupFooter(QPainter* painter, const QRect& rect, int displayRow) const
{
    // One cell under each shown column, in the group style, as the footer's;
    // focused (a right-click focuses it too), in the focused row's style.
    const GridCellStyle style = focusedOr(displayRow, groupRowStyle());
    painter->save();
    painter->fillRect(rect, style.background);
    painter->setFont(style.font);
    for (const int column : shownColumns()) {
        const int section = sectionOfColumn(column);
        const QRect cell(m_header->sectionViewportPosition(section), rect.top(), m_header->sectionSize(section),
                         rect.height());
        const QString text = m_controller.summaryText(m_controller.groupValue(displayRow, column), column);
        painter->setPen(style.text);
        painter->drawText(cell.adjusted(3, 0, -4, 0),
                          (m_controller.column(column).alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, text);
        painter->setPen(m_styles.gridLines);
        painter->drawLine(cell.topRight(), cell.bottomRight());
    }
    painter->setPen(m_styles.gridLines);
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
}

void GridView::contextMenuEvent(QContextMenuEvent* event)
{
    // The context-menu key and Shift+F10 open the menu of the focused row:
    // a group row's, or the header menu of the focused column.
    const bool byKey = event->reason() == QContextMenuEvent::Keyboard;
    const int row = byKey ? focusedRow() : m_model.displayRow(indexAt(event->pos()));
    if (byKey && (row < 0 || m_controller.row(row).kind != GridRowKind::Group)) {
        const QModelIndex current = currentIndex();
        const int section =
            current.isValid() && !isColumnHidden(current.column()) ? current.column() : firstVisibleSection();
        const QRect caption = columnHeaderRect(m_model.columnOfSection(section));
        m_header->requestSectionMenu(
            section, m_header->mapToGlobal(QPoint(caption.left() - horizontalOffset(), m_header->height())));
        event->accept();
        return;
    }
    if (byKey) {
        const QRect rect = visualRect(currentIndex());
        emit groupRowMenuRequested(row, viewport()->mapToGlobal(rect.bottomLeft()));
        event->accept();
        return;
    }
    if (row < 0) {
        QTreeView::contextMenuEvent(event);
        return;
    }
    if (m_controller.row(row).kind == GridRowKind::GroupFooter) {
        const int section = m_header->logicalIndexAt(event->pos().x());
        const int column = m_model.columnOfSection(section);
        if (column >= 0)
            emit groupFooterMenuRequested(column, event->globalPos());
    } else if (m_controller.row(row).kind == GridRowKind::Group) {
        emit groupRowMenuRequested(row, event->globalPos());
    }
    event->accept();
}

void GridView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = m_model.displayRow(index);
    if (row < 0 || m_controller.row(row).kind == GridRowKind::Data) {
        QTreeView::drawRow(painter, option, index);
        return;
    }
    // Group rows and group footers run across every column, scrolled sideways with them.
    const QRect rect(-horizontalOffset(), option.rect.top(), std::max(m_header->length(), viewport()->width()),
                     option.rect.height());
    if (m_controller.row(row).kind == GridRowKind::GroupFooter) {
        drawGroupFooter(painter, rect, row);
        return;
    }
    // A group row is one cell across every column: its button, then its text.
    const GridCellStyle style = focusedOr(row, groupRowStyle());
    painter->save();
    painter->fillRect(rect, style.background);
    const QRect button = groupButtonRect(row);
    painter->setPen(style.text);
    painter->fillRect(button, palette().color(QPalette::Base));
    painter->drawRect(button.adjusted(0, 0, -1, -1));
    const int mid = button.top() + button.height() / 2;
    painter->drawLine(button.left() + 2, mid, button.right() - 2, mid);
    if (!m_controller.isExpanded(row)) {
        const int centre = button.left() + button.width() / 2;
        painter->drawLine(centre, button.top() + 2, centre, button.bottom() - 2);
    }
    painter->setFont(style.font);
    const QRect text(button.right() + kGroupTextGap, rect.top(), rect.right() - button.right() - kGroupTextGap,
                     rect.height());
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_controller.groupText(row));
    painter->setPen(m_styles.gridLines);
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
}

void GridView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex&) const
{
    // The indentation of the rows inside groups shows the groups' face.
    painter->fillRect(rect, groupRowStyle().background);
}

bool GridView::toggleGroupAt(const QPoint& pos)
{
    const int row = m_model.displayRow(indexAt(pos));
    if (!groupButtonRect(row).contains(pos))
        return false;
    m_controller.setExpanded(row, !m_controller.isExpanded(row));
    return true;
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && toggleGroupAt(event->position().toPoint())) {
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double-click on the button is a second press of it.
    if (event->button() == Qt::LeftButton && toggleGroupAt(event->position().toPoint())) {
        event->accept();
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
}

bool GridView::deferredWhileHidden()
{
    if (isVisible())
        return false;
    m_geometryDeferred = true;
    return true;
}

void GridView::showEvent(QShowEvent* event)
{
    QTreeView::showEvent(event);
    if (std::exchange(m_geometryDeferred, false)) {
        fitColumns();
        updateGeometries();
    }
}

// The group-by box sits above the header; the footer and then the filter
// panel take strips below the rows, above the horizontal scroll bar. The header's size hint
// holds both so that the tree measures its rows' area right; the rows' area
// then moves up under the header without changing its height, so the scroll
// ranges stay true.
void GridView::updateGeometries()
{
    if (m_inGeometries || deferredWhileHidden())
        return;
    const QScopedValueRollback guard(m_inGeometries, true);
    const int box = m_groupByBoxShown ? m_groupBox->sizeHint().height() : 0;
    const int footer = m_footerShown ? m_footer->sizeHint().height() : 0;
    const int bottom = footer + m_filters->panelHeight();
    m_header->setReservedHeight(box + bottom);
    QTreeView::updateGeometries();
    if (box + bottom > 0 && !m_header->isHidden()) {
        const int rows = m_header->rowsHeight();
        setViewportMargins(0, box + rows, 0, bottom);
        const QRect area = viewport()->geometry();
        m_header->setGeometry(area.left(), area.top() - rows, area.width(), rows);
        m_groupBox->setGeometry(area.left(), area.top() - rows - box, area.width(), box);
    }
    const QRect area = viewport()->geometry();
    if (m_footerShown)
        m_footer->setGeometry(area.left(), area.bottom() + 1, area.width(), footer);
    m_filters->placePanel(area.adjusted(0, 0, 0, footer));
}
