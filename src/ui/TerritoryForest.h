#pragma once

#include "TerritoryNode.h"

#include <QStringView>

#include <cstdint>

#include <memory>
#include <vector>

class TMemTable;

// The territory nodes built from the visible records of a table with the
// fields ID, ParentID and TerName. A record whose ParentID is the ID of another
// record is that record's child; a null ParentID, the root value "-1" or a
// ParentID that names no record makes it top-level. Children keep table order.
//
// Nodes are stored in tree order (pre-order), which is the order the
// incremental search walks.
class TerritoryForest final
{
public:
    TerritoryForest() = default;  // no nodes
    Q_DISABLE_COPY_MOVE(TerritoryForest)

    // O(n) in the number of visible records. A table without the ID or TerName
    // field gives no nodes; without ParentID every node is top-level. Records
    // whose parents form a cycle stay shown: the cycle is cut at the node the
    // walk meets first, which becomes top-level.
    static std::unique_ptr<TerritoryForest> build(const TMemTable& table);

    bool isEmpty() const { return m_nodes.empty(); }
    int size() const { return static_cast<int>(m_nodes.size()); }
    const std::vector<TerritoryNode*>& topLevel() const { return m_topLevel; }
    const TerritoryNode& at(int order) const { return m_nodes[static_cast<std::size_t>(order)]; }
    // The node of a record (load-order index), or none.
    const TerritoryNode* nodeOfRecord(int record) const;
    // Whether these are the nodes of the table's visible records as they are
    // now: the same records with the same ID, ParentID and TerName. O(1)
    // while the table's visible records stay as they were; O(n) otherwise.
    bool isBuiltFrom(const TMemTable& table) const;
    // The first node with that ID in tree order, or none.
    const TerritoryNode* findById(QStringView id) const;

    // The incremental search: the first node whose upper-cased name begins
    // with `upperPrefix`, walking from `from` (included) to the end of the tree
    // order, then from just before `from` back to the start. From the first
    // node when `from` is none. None when nothing matches.
    const TerritoryNode* findByPrefix(QStringView upperPrefix, const TerritoryNode* from) const;

private:
    bool sameRecords(const TMemTable& table) const;

    std::vector<TerritoryNode> m_nodes;  // in tree order; never resized after build
    std::vector<TerritoryNode*> m_topLevel;
    // The names in upper case, by order; made by the first search, since
    // upper-casing costs more than building all the nodes.
    mutable std::vector<QString> m_upperNames;
    std::vector<int> m_builtFrom;  // the visible records the nodes were built from
    // The table and its visible generation the nodes are known to match.
    mutable const TMemTable* m_table = nullptr;
    mutable std::uint64_t m_visibleGeneration = 0;
    std::vector<int> m_orderOfRecord;  // record -> order, -1 for a record without a node
};
