#pragma once

#include "TerritoryForest.h"

#include <QAbstractItemModel>

#include <memory>

// The item model of the territory tree: one column, the names of a
// TerritoryForest's nodes, read-only. An index's internal pointer is its node.
class TerritoryTreeModel final : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Role
    {
        IdRole = Qt::UserRole + 1,  // the node's ID
    };

    explicit TerritoryTreeModel(QObject* parent = nullptr);
    ~TerritoryTreeModel() override;
    Q_DISABLE_COPY_MOVE(TerritoryTreeModel)

    // Shows `forest` instead (a model reset) and hands back the nodes shown
    // until now, so that the caller can still name them after the reset.
    std::unique_ptr<TerritoryForest> replaceForest(std::unique_ptr<TerritoryForest> forest);
    const TerritoryForest& forest() const { return *m_forest; }

    QModelIndex indexOf(const TerritoryNode* node) const;
    static const TerritoryNode* nodeAt(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const std::vector<TerritoryNode*>& childrenOf(const QModelIndex& parent) const;

    std::unique_ptr<TerritoryForest> m_forest;  // never null
};
