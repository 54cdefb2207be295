#pragma once

#include <QString>

#include <optional>
#include <vector>

// One territory of the tree: a plain node built from one record of the
// territory table. It copies what the tree shows, so that painting never reads
// a table that is being reloaded. Nodes live in a TerritoryForest and stay
// valid until the tree is rebuilt from its table.
struct TerritoryNode
{
    QString id;                            // the record's ID, the node's key
    std::optional<QString> parentId;       // the record's ParentID as stored; none when null
    QString name;                          // TerName as shown
    int record = -1;                       // the record's load-order index in the table
    TerritoryNode* parent = nullptr;       // none for a top-level node
    std::vector<TerritoryNode*> children;  // in table order
    int row = 0;                           // position among its siblings (or among the top-level nodes)
    int depth = 0;                         // number of ancestors: 0 country, 1 region, 2 district or city
    int order = 0;                         // position in tree order (pre-order) over all nodes

    bool hasChildren() const { return !children.empty(); }
    bool isAncestorOf(const TerritoryNode* node) const
    {
        for (const TerritoryNode* p = node ? node->parent : nullptr; p; p = p->parent) {
            if (p == this)
                return true;
        }
        return false;
    }
};
