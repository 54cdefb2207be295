/*
 * Presents a TerritoryForest to Qt's views as a read-only tree with one column. Each index carries
 * a pointer to its node, so moving between the two needs no search, and the invalid index stands
 * for the root above the top-level nodes. The forest is exchanged only as a whole, inside a model
 * reset.
 */
#include "TerritoryTreeModel.h"

TerritoryTreeModel::TerritoryTreeModel(QObject* parent)
    : QAbstractItemModel(parent), m_forest(std::make_unique<TerritoryForest>())
{}

TerritoryTreeModel::~TerritoryTreeModel() = default;

std::unique_ptr<TerritoryForest> TerritoryTreeModel::replaceForest(std::unique_ptr<TerritoryForest> forest)
{
    // Null becomes an empty forest, so m_forest can be dereferenced without a check in childrenOf.
    if (!forest)
        forest = std::make_unique<TerritoryForest>();
    beginResetModel();
    std::swap(m_forest, forest);
    endResetModel();
    // After the swap this is the old forest. The caller decides how long its nodes live;
    // TerritoryTree keeps them until the focus change has been raised.
    return forest;
}

QModelIndex TerritoryTreeModel::indexOf(const TerritoryNode* node) const
{
    return node ? createIndex(node->row, 0, const_cast<TerritoryNode*>(node)) : QModelIndex();
}

const TerritoryNode* TerritoryTreeModel::nodeAt(const QModelIndex& index)
{
    // Does not check which model the index came from, so pass only indexes of this model.
    return index.isValid() ? static_cast<const TerritoryNode*>(index.internalPointer()) : nullptr;
}

const std::vector<TerritoryNode*>& TerritoryTreeModel::childrenOf(const QModelIndex& parent) const
{
    const TerritoryNode* node = nodeAt(parent);
    return node ? node->children : m_forest->topLevel();
}

QModelIndex TerritoryTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || (parent.isValid() && parent.column() != 0))
        return {};
    const std::vector<TerritoryNode*>& children = childrenOf(parent);
    if (row < 0 || row >= static_cast<int>(children.size()))
        return {};
    return createIndex(row, 0, children[static_cast<std::size_t>(row)]);
}

QModelIndex TerritoryTreeModel::parent(const QModelIndex& child) const
{
    const TerritoryNode* node = nodeAt(child);
    // A top-level node has a null parent, which indexOf turns into the invalid root index.
    return node ? indexOf(node->parent) : QModelIndex();
}

int TerritoryTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return static_cast<int>(childrenOf(parent).size());
}

int TerritoryTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TerritoryTreeModel::data(const QModelIndex& index, int role) const
{
    const TerritoryNode* node = nodeAt(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return node->name;
    case IdRole: return node->id;
    default: return {};
    }
}

Qt::ItemFlags TerritoryTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Tells the view that it need not look for children under a leaf.
    if (!nodeAt(index)->hasChildren())
        f |= Qt::ItemNeverHasChildren;
    return f;
}
