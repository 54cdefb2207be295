#include "GridView.h"

#include "GridColumnFit.h"
#include "GridHeaderView.h"
#include "GridItemDelegate.h"
#include "GridTextRegistry.h"
#include "TMemTable.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolTip>

GridView::GridView(QWidget* parent)
    : QTreeView(parent), m_model(m_controller), m_header(new GridHeaderView(this)), m_delegate(new GridItemDelegate(*this))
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

    connect(&m_controller, &GridDataController::rowsAboutToBeReset, this, &GridView::rowsAboutToBeReset);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &GridView::modelWasReset);
    connect(&m_controller, &GridDataController::columnsChanged, this, &GridView::applyColumns);
    connect(&m_model, &QAbstractItemModel::headerDataChanged, this, &GridView::headerGeometryChanged);
    connect(m_header, &QHeaderView::sectionResized, this, &GridView::sectionResized);
    connect(m_header, &QHeaderView::sectionClicked, this, &GridView::headerClicked);
}

GridView::~GridView() = default;

void GridView::setStyles(const GridViewStyles& styles)
{
    m_styles = styles;
    m_header->setHeaderStyle(styles.header);
    m_delegate->invalidate();
    scheduleDelayedItemsLayout();
    headerGeometryChanged();
    viewport()->update();
}

void GridView::setIncrementalSearchColumn(int column)
{
    m_searchColumn = column;
    clearSearch();
}

void GridView::clearSearch()
{
    if (m_searchText.isEmpty())
        return;
    m_searchText.clear();
    viewport()->update();
}

int GridView::focusedRow() const
{
    return m_model.displayRow(currentIndex());
}

int GridView::firstVisibleColumn() const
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
    const QModelIndex index = m_model.indexOfDisplayRow(displayRow, firstVisibleColumn());
    if (!index.isValid())
        return;
    // The view scrolls to it once it shows; a grid on a hidden tab lays
    // nothing out until then.
    setCurrentIndex(index);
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
    QStringList captions;
    QStringList texts;
    for (int v = 0; v < m_header->count(); ++v) {
        const int logical = m_header->logicalIndex(v);
        if (m_header->isSectionHidden(logical))
            continue;
        captions << m_controller.column(logical).caption;
        texts << m_controller.displayText(row, logical);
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
    m_focusRecord = row >= 0 ? m_controller.row(row).record : -1;
}

void GridView::modelWasReset()
{
    m_searchText.clear();
    // The same table keeps its focused record; another table starts at the top.
    int row = m_focusTable && m_focusTable == m_controller.dataSet() ? m_controller.rowOfRecord(m_focusRecord) : -1;
    if (row < 0 && m_controller.rowCount() > 0)
        row = 0;
    if (row >= 0)
        setFocusedRow(row);
    viewport()->update();
}

void GridView::applyColumns()
{
    m_delegate->invalidate();
    m_header->invalidateHeights();  // new captions; a model reset alone keeps them
    m_columnCount = m_controller.columnCount();
    m_userWidths.assign(static_cast<std::size_t>(m_columnCount), std::nullopt);
    for (int c = 0; c < m_columnCount; ++c) {
        const GridColumn& column = m_controller.column(c);
        setColumnHidden(c, !column.visible || column.hiddenKey);
        m_header->setSectionResizeMode(c, column.resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
    }
    fitColumns();
}

void GridView::fitColumns()
{
    if (m_fitting || m_columnCount <= 0)
        return;
    const int available = viewport()->width();
    if (available <= 0)
        return;
    std::vector<GridColumnFit::Column> columns;
    std::vector<int> logical;
    for (int c = 0; c < m_columnCount; ++c) {
        if (m_header->isSectionHidden(c))
            continue;
        const GridColumn& column = m_controller.column(c);
        columns.push_back({column.width, column.minWidth, m_userWidths[static_cast<std::size_t>(c)]});
        logical.push_back(c);
    }
    const std::vector<int> widths = GridColumnFit::widths(columns, available);
    bool changed = false;
    m_fitting = true;
    for (std::size_t i = 0; i < logical.size(); ++i) {
        if (m_header->sectionSize(logical[i]) != widths[i]) {
            m_header->resizeSection(logical[i], widths[i]);
            changed = true;
        }
    }
    m_fitting = false;
    if (changed) {
        scheduleDelayedItemsLayout();  // wrapped rows change height with their width
        headerGeometryChanged();
    }
}

void GridView::headerGeometryChanged()
{
    m_header->invalidateHeights();
    updateGeometries();
}

void GridView::sectionResized(int logicalIndex, int, int newSize)
{
    if (m_fitting || logicalIndex < 0 || logicalIndex >= m_columnCount)
        return;
    // Only a resizable column gets here by the user's hand; the others fill the rest.
    if (m_controller.column(logicalIndex).resizable) {
        m_userWidths[static_cast<std::size_t>(logicalIndex)] = newSize;
        fitColumns();
    }
}

void GridView::headerClicked(int logicalIndex)
{
    m_controller.sortByColumn(logicalIndex, m_header->clickModifiers().testFlag(Qt::ShiftModifier));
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

int GridView::findByPrefix(const QString& prefix, int from) const
{
    if (m_searchColumn < 0 || m_searchColumn >= m_controller.columnCount())
        return -1;
    const QString wanted = prefix.toUpper();
    auto matches = [&](int row) {
        return m_controller.row(row).kind == GridRowKind::Data
               && m_controller.displayText(row, m_searchColumn).toUpper().startsWith(wanted);
    };
    const int count = m_controller.rowCount();
    from = std::clamp(from, 0, std::max(count - 1, 0));
    for (int row = from; row < count; ++row) {
        if (matches(row))
            return row;
    }
    for (int row = from - 1; row >= 0; --row) {
        if (matches(row))
            return row;
    }
    return -1;
}

void GridView::focusForSearch(int displayRow)
{
    m_searching = true;
    setFocusedRow(displayRow);
    m_searching = false;
    viewport()->update();
}

void GridView::keyboardSearch(const QString& search)
{
    if (m_searchColumn < 0 || search.isEmpty())
        return;
    const QString candidate = m_searchText + search;
    const int found = findByPrefix(candidate, std::max(focusedRow(), 0));
    if (found < 0)
        return;  // no row begins so: the search text stays as it was
    m_searchText = candidate;
    focusForSearch(found);
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copyFocusedRow();
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool typed = !text.isEmpty() && text.at(0).isPrint()
                       && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (m_searchColumn >= 0 && typed) {
        keyboardSearch(text);
        event->accept();
        return;
    }
    if (!m_searchText.isEmpty() && event->key() == Qt::Key_Backspace) {
        m_searchText.chop(1);
        if (!m_searchText.isEmpty()) {
            const int found = findByPrefix(m_searchText, std::max(focusedRow(), 0));
            if (found >= 0)
                focusForSearch(found);
        }
        viewport()->update();
        event->accept();
        return;
    }
    if (!m_searchText.isEmpty() && event->key() == Qt::Key_Escape) {
        clearSearch();
        event->accept();
        return;
    }
    clearSearch();
    QTreeView::keyPressEvent(event);
}

bool GridView::viewportEvent(QEvent* event)
{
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

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    if (!m_searching)
        clearSearch();
    const int row = m_model.displayRow(current);
    // A data-aware view moves its table's current record with its focus.
    if (row >= 0 && m_controller.row(row).kind == GridRowKind::Data) {
        if (TMemTable* table = m_controller.dataSet())
            table->setCurrentRecord(m_controller.row(row).record);
    }
    emit focusedRowChanged(row);
}
