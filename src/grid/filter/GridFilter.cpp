/*
 * Edits one column's share of a filter tree whose root is kept a group, so that items can be added
 * to or removed from its children.
 */
#include "filter/GridFilter.h"

GridFilter::GridFilter(GridFilterNode root) : m_root(std::move(root))
{
    if (m_root.isCondition())
        m_root = GridFilterNode::group(GridFilterLogic::And, {std::move(m_root)});
}

std::optional<GridFilterNode> GridFilter::columnFilter(int column) const
{
    if (m_root.logic != GridFilterLogic::And)
        return std::nullopt;
    const GridFilterNode* found = nullptr;
    for (const GridFilterNode& item : m_root.children) {
        if (!item.uses(column))
            continue;
        // With Pupils > 5 And (Pupils < 9 Or Type = 1), the second item mixes columns, so Pupils
        // gets null.
        if (found || !item.usesOnly(column))
            return std::nullopt;
        found = &item;
    }
    if (!found)
        return std::nullopt;
    return *found;
}

void GridFilter::setColumnFilter(int column, GridFilterNode node)
{
    clearColumn(column);
    // A node without conditions thus only clears the column.
    if (node.conditionCount() == 0)
        return;
    if (m_root.logic != GridFilterLogic::And) {
        // The builder's root joins otherwise: what is left of it becomes one item.
        GridFilterNode rest = m_root.canonical();
        // Appending to an Or root would widen the filter: A Or B has to become (A Or B) And node.
        m_root = GridFilterNode::group(GridFilterLogic::And);
        if (rest.logic == GridFilterLogic::And)
            m_root.children = std::move(rest.children);
        else
            m_root.children.push_back(std::move(rest));
    }
    m_root.children.push_back(std::move(node));
}

void GridFilter::clearColumn(int column)
{
    m_root.removeColumn(column);
}
