#include "TerritoryTree.h"

#include "TDataSource.h"
#include "TerritoryForest.h"
#include "TerritoryTreeDelegate.h"
#include "TerritoryTreeModel.h"
#include "TMemTable.h"
#include "TStyleRepository.h"
#include "view/GridIncrementalSearch.h"
#include "widgets/OpaqueScrollBar.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QSet>

namespace {

constexpr int kButtonSize = 9;  // the expand and collapse button, in pixels

// A dotted line, one pixel on and one off, kept on the same checkerboard
// across rows so that the lines of neighbouring rows join.
void drawDottedLine(QPainter* painter, QPoint from, QPoint to)
{
    QList<QPoint> dots;
    if (from.y() == to.y()) {
        for (int x = qMin(from.x(), to.x()); x <= qMax(from.x(), to.x()); ++x) {
            if ((x + from.y()) % 2 == 0)
                dots.append({x, from.y()});
        }
    } else {
        for (int y = qMin(from.y(), to.y()); y <= qMax(from.y(), to.y()); ++y) {
            if ((from.x() + y) % 2 == 0)
                dots.append({from.x(), y});
        }
    }
    painter->drawPoints(dots.constData(), static_cast<int>(dots.size()));
}

}  // namespace

TerritoryTree::TerritoryTree(QWidget* parent)
    : QTreeView(parent), m_model(new TerritoryTreeModel(this)), m_delegate(new TerritoryTreeDelegate(this)),
      m_search(new GridIncrementalSearch(this, [this](const QString& prefix) { return search(prefix); }))
{
    // Before a search has begun, + - * keep their meaning in the tree.
    m_search->setKeysBeforeSearch(QStringLiteral("+-*"));
    connect(m_search, &GridIncrementalSearch::textChanged, this, &TerritoryTree::showSearchMark);
    // A search that ends leaves what it opened: those nodes are the user's now.
    connect(m_search, &GridIncrementalSearch::textChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            m_searchExpansions.forget();
    });
    setVerticalScrollBar(new OpaqueScrollBar(Qt::Vertical, this));
    setModel(m_model);
    setItemDelegate(m_delegate);
    setHeaderHidden(true);
    header()->setStretchLastSection(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // names wrap to the width instead
    setRootIsDecorated(true);
    setItemsExpandable(true);
    setExpandsOnDoubleClick(true);
    setUniformRowHeights(false);
    setWordWrap(true);
    setEditTriggers(NoEditTriggers);
    // The focused node is the one selected node; it is painted by the delegate.
    setSelectionMode(NoSelection);
    setSelectionBehavior(SelectRows);

    const TStyleRepository standard = TStyleRepository::standard();
    setStyles(standard.sSelect, standard.sIncSearch);

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onCurrentIndexChanged(current); });
    connect(this, &QTreeView::collapsed, this, &TerritoryTree::onCollapsed);
    // Row heights depend on the width the names wrap in.
    connect(header(), &QHeaderView::sectionResized, this, [this] { scheduleDelayedItemsLayout(); });
}

TerritoryTree::~TerritoryTree()
{
    // Before the widget stops being a TerritoryTree: losing the focus while it is
    // torn down would drop the search and call back into this class.
    delete m_search;
}

void TerritoryTree::setDataSource(TDataSource* dataSource)
{
    if (dataSource == m_dataSource)
        return;
    disconnect(m_refreshed);
    disconnect(m_current);
    disconnect(m_dataSetChanged);
    m_dataSource = dataSource;
    if (dataSource) {
        m_refreshed = connect(dataSource, &TDataSource::refreshed, this, &TerritoryTree::rebuild);
        m_dataSetChanged = connect(dataSource, &TDataSource::dataSetChanged, this, &TerritoryTree::rebuild);
        m_current = connect(dataSource, &TDataSource::currentChanged, this, &TerritoryTree::followCurrentRecord);
    }
    rebuild();
}

TDataSource* TerritoryTree::dataSource() const
{
    return m_dataSource;
}

void TerritoryTree::setStyles(const GridStyle& select, const GridStyle& incSearch)
{
    m_delegate->setStyles(select, incSearch);
    scheduleDelayedItemsLayout();
    viewport()->update();
}

const TerritoryForest& TerritoryTree::nodes() const
{
    return m_model->forest();
}

QModelIndex TerritoryTree::indexOf(const TerritoryNode* node) const
{
    return m_model->indexOf(node);
}

bool TerritoryTree::isNodeExpanded(const TerritoryNode* node) const
{
    return node && isExpanded(indexOf(node));
}

void TerritoryTree::setNodeExpanded(const TerritoryNode* node, bool expanded)
{
    if (node)
        setExpanded(indexOf(node), expanded);
}

void TerritoryTree::expandFocusedOneLevel()
{
    if (selectedCount() == 1)
        setNodeExpanded(m_focused, true);
}

void TerritoryTree::setFocusedNode(const TerritoryNode* node)
{
    if (node)
        revealAndFocus(node);
    else
        setCurrentIndex({});
}

void TerritoryTree::revealAndFocus(const TerritoryNode* node)
{
    std::vector<const TerritoryNode*> ancestors;
    for (const TerritoryNode* p = node->parent; p; p = p->parent)
        ancestors.push_back(p);
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        if (!isNodeExpanded(*it))
            setNodeExpanded(*it, true);
    }
    const QModelIndex index = indexOf(node);
    setCurrentIndex(index);
    scrollTo(index);
}

void TerritoryTree::rebuild()
{
    TMemTable* table = m_dataSource ? m_dataSource->DataSet() : nullptr;
    // A table moves its current record before it announces new records, so
    // the nodes may already be up to date.
    if (table ? nodes().isBuiltFrom(*table) : nodes().isEmpty()) {
        followCurrentRecord();
        return;
    }
    auto forest = table ? TerritoryForest::build(*table) : std::make_unique<TerritoryForest>();

    // A refresh keeps what the user had opened.
    QSet<QString> expandedIds;
    for (int i = 0; i < nodes().size(); ++i) {
        if (isNodeExpanded(&nodes().at(i)))
            expandedIds.insert(nodes().at(i).id);
    }

    // The previous focused node lives on in `previous` until the focus
    // change has been raised.
    const TerritoryNode* prevFocused = m_focused;
    std::unique_ptr<TerritoryForest> previous;
    const TerritoryNode* node = nullptr;
    {
        m_rebuilding = true;
        const auto done = qScopeGuard([this] { m_rebuilding = false; });
        previous = m_model->replaceForest(std::move(forest));
        m_focused = nullptr;
        m_search->clear();
        m_delegate->setFocus({}, 0);
        if (!expandedIds.isEmpty()) {
            for (int i = 0; i < nodes().size(); ++i) {
                if (expandedIds.contains(nodes().at(i).id))
                    setNodeExpanded(&nodes().at(i), true);
            }
        }
        node = table ? nodes().nodeOfRecord(table->currentRecord()) : nullptr;
        if (node)
            revealAndFocus(node);
    }
    if (node || prevFocused)
        commitFocus(node, prevFocused);
}

void TerritoryTree::followCurrentRecord()
{
    TMemTable* table = m_dataSource ? m_dataSource->DataSet() : nullptr;
    if (!table)
        return;
    // Records that changed without a refresh yet (a reload announces its
    // current record first): build their nodes now.
    if (!nodes().isBuiltFrom(*table)) {
        rebuild();
        return;
    }
    const TerritoryNode* node = nodes().nodeOfRecord(table->currentRecord());
    if (node && node != m_focused)
        revealAndFocus(node);
}

void TerritoryTree::onCurrentIndexChanged(const QModelIndex& current)
{
    if (m_rebuilding)
        return;
    const TerritoryNode* node = TerritoryTreeModel::nodeAt(current);
    if (node != m_focused)
        commitFocus(node, m_focused);
}

void TerritoryTree::commitFocus(const TerritoryNode* node, const TerritoryNode* prevFocused)
{
    m_focused = node;
    m_search->focusMoved();
    m_delegate->setFocus(indexOf(node), static_cast<int>(m_search->text().size()));
    // Only the two rows whose look changed are painted again.
    updateRow(prevFocused);
    updateRow(node);
    // The selection handler reads the territory from the current record, so
    // it moves first.
    if (TMemTable* table = m_dataSource ? m_dataSource->DataSet() : nullptr; node && table)
        table->setCurrentRecord(node->record);
    emit focusedNodeChanged(this, prevFocused, node);
}

void TerritoryTree::updateRow(const TerritoryNode* node)
{
    const QRect cell = visualRect(indexOf(node));
    if (cell.isValid())
        viewport()->update(QRect(0, cell.top(), viewport()->width(), cell.height()));
}

void TerritoryTree::onCollapsed(const QModelIndex& index)
{
    const TerritoryNode* node = TerritoryTreeModel::nodeAt(index);
    if (node && node->isAncestorOf(m_focused))
        setCurrentIndex(index);
}

const QString& TerritoryTree::searchText() const
{
    return m_search->text();
}

void TerritoryTree::showSearchMark()
{
    m_delegate->setFocus(indexOf(m_focused), static_cast<int>(m_search->text().size()));
    viewport()->update();
}

bool TerritoryTree::search(const QString& upperPrefix)
{
    const TerritoryNode* found = nodes().findByPrefix(upperPrefix, m_focused);
    if (!found)
        return false;
    if (found == m_focused)
        return true;
    // The focus moves while the previous match is still shown, so closing
    // what the search opened for it raises no focus change of its own.
    const QModelIndex index = indexOf(found);
    m_searchExpansions.reveal(index);
    setCurrentIndex(index);
    m_searchExpansions.closeAllBut(index);
    scrollTo(index);
    return true;
}

void TerritoryTree::keyboardSearch(const QString&)
{
    // GridIncrementalSearch replaces the view's own search.
}

void TerritoryTree::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    const TerritoryNode* node = TerritoryTreeModel::nodeAt(index);
    if (!node)
        return;
    const int indent = indentation();
    const auto siblingCount = [this](const TerritoryNode* n) {
        return static_cast<int>(n->parent ? n->parent->children.size() : nodes().topLevel().size());
    };
    const auto hasNextSibling = [&](const TerritoryNode* n) { return n->row + 1 < siblingCount(n); };

    painter->save();
    painter->setPen(palette().color(QPalette::Dark));
    // The node's own cell is the rightmost; its ancestors' cells lie to its left.
    QRect cell(rect.right() + 1 - indent, rect.top(), indent, rect.height());
    const int cx = cell.left() + indent / 2;
    const int cy = cell.top() + cell.height() / 2;
    drawDottedLine(painter, {cx, cy}, {cell.right(), cy});
    if (node->parent || node->row > 0)
        drawDottedLine(painter, {cx, cell.top()}, {cx, cy});
    if (hasNextSibling(node))
        drawDottedLine(painter, {cx, cy}, {cx, cell.bottom()});
    for (const TerritoryNode* a = node->parent; a; a = a->parent) {
        cell.translate(-indent, 0);
        if (hasNextSibling(a)) {
            const int x = cell.left() + indent / 2;
            drawDottedLine(painter, {x, cell.top()}, {x, cell.bottom()});
        }
    }

    if (node->hasChildren()) {
        const int half = kButtonSize / 2;
        const QRect box(cx - half, cy - half, kButtonSize - 1, kButtonSize - 1);
        painter->fillRect(box.adjusted(1, 1, 0, 0), palette().color(QPalette::Base));
        painter->drawRect(box);
        painter->setPen(palette().color(QPalette::Text));
        painter->drawLine(cx - half + 2, cy, cx + half - 2, cy);
        if (!isExpanded(index))
            painter->drawLine(cx, cy - half + 2, cx, cy + half - 2);
    }
    painter->restore();
}
