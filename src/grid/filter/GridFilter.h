#pragma once

#include "filter/GridFilterNode.h"

#include <optional>

// A user filter of a view: one tree of conditions under a root group. The
// column filter drop-down, the custom filter dialog and the filter builder
// all edit this one tree; what a column's drop-down sets is the item of the
// root that holds conditions on that column alone.
class GridFilter final
{
public:
    GridFilter() = default;  // no condition: keeps every row
    explicit GridFilter(GridFilterNode root);

    const GridFilterNode& root() const { return m_root; }
    GridFilterNode& root() { return m_root; }

    bool isEmpty() const { return m_root.conditionCount() == 0; }
    // Whether a condition anywhere in the tree is on `column`.
    bool filtersColumn(int column) const { return m_root.uses(column); }

    // What the column's own filter is: the one item of a root joined by AND
    // that holds conditions on that column alone. Null when there is none,
    // or more than one, or the root is not a plain AND.
    std::optional<GridFilterNode> columnFilter(int column) const;
    // Replaces every condition on `column` by `node` (a condition or a
    // group of conditions on that column), joined with the rest by AND.
    void setColumnFilter(int column, GridFilterNode node);
    // Removes every condition on `column`.
    void clearColumn(int column);

    GridFilter canonical() const { return GridFilter(m_root.canonical()); }

    friend bool operator==(const GridFilter& a, const GridFilter& b) { return a.m_root == b.m_root; }

private:
    GridFilterNode m_root = GridFilterNode::group(GridFilterLogic::And);
};
