/*
 * Builds filter trees, finds which columns they use, prunes them and reduces them to one canonical
 * shape. The work is recursive: a condition answers for itself, and a group combines the answers
 * of its children. Equality compares only the fields that belong to the node's kind, and takes the
 * children in order, so the same items in another order make a different filter.
 */
#include "filter/GridFilterNode.h"

#include <algorithm>

namespace {

// Any negation already in logic is dropped first, so negate alone decides: NotOr with false gives
// Or.
GridFilterLogic withNegation(GridFilterLogic logic, bool negate)
{
    const bool byOr = logic == GridFilterLogic::Or || logic == GridFilterLogic::NotOr;
    if (negate)
        return byOr ? GridFilterLogic::NotOr : GridFilterLogic::NotAnd;
    return byOr ? GridFilterLogic::Or : GridFilterLogic::And;
}

}  // namespace

GridFilterNode GridFilterNode::condition(int column, GridFilterOperator op, QString value)
{
    GridFilterNode n;
    n.kind = Kind::Condition;
    n.column = column;
    n.op = op;
    if (GridFilterOperators::takesValue(op))
        n.value = std::move(value);
    return n;
}

GridFilterNode GridFilterNode::group(GridFilterLogic logic, std::vector<GridFilterNode> children)
{
    GridFilterNode n;
    n.kind = Kind::Group;
    n.logic = logic;
    n.children = std::move(children);
    return n;
}

int GridFilterNode::conditionCount() const
{
    if (isCondition())
        return 1;
    int count = 0;
    for (const GridFilterNode& child : children)
        count += child.conditionCount();
    return count;
}

bool GridFilterNode::uses(int c) const
{
    if (isCondition())
        return column == c;
    return std::any_of(children.begin(), children.end(), [c](const GridFilterNode& n) { return n.uses(c); });
}

bool GridFilterNode::usesOnly(int c) const
{
    if (isCondition())
        return column == c;
    bool any = false;
    for (const GridFilterNode& child : children) {
        // Items without conditions count as absent, so they neither fail the test nor satisfy it;
        // a group holding nothing else gives false.
        if (child.conditionCount() == 0)
            continue;
        if (!child.usesOnly(c))
            return false;
        any = true;
    }
    return any;
}

bool GridFilterNode::removeColumn(int c)
{
    if (isCondition())
        return false;
    bool removed = false;
    for (auto it = children.begin(); it != children.end();) {
        const bool wasUsed = it->conditionCount() > 0;
        // A condition cannot remove itself, so its parent checks the column here and erases it. A
        // group that was empty before reports nothing removed and stays.
        if (it->isCondition() ? it->column == c : it->removeColumn(c)) {
            removed = true;
            if (it->isCondition() || (wasUsed && it->conditionCount() == 0)) {
                it = children.erase(it);
                continue;
            }
        }
        ++it;
    }
    return removed;
}

GridFilterNode GridFilterNode::canonical() const
{
    if (isCondition())
        return *this;
    GridFilterNode out = group(logic);
    for (const GridFilterNode& child : children) {
        GridFilterNode c = child.canonical();
        if (c.isGroup() && c.children.empty())
            continue;
        out.children.push_back(std::move(c));
    }
    if (out.children.size() == 1) {
        GridFilterNode& only = out.children.front();
        if (only.isGroup()) {
            GridFilterNode inner = std::move(only);
            // Two negations cancel: in NOT (NOT (a OR b)) both groups are negated, so the inner
            // NotOr becomes Or.
            inner.logic = withNegation(inner.logic, inner.negated() != out.negated());
            return inner;
        }
        // A single condition gives the same under AND and OR, so only the negation is kept.
        out.logic = withNegation(GridFilterLogic::And, out.negated());
    }
    if (out.children.empty())
        out.logic = GridFilterLogic::And;
    return out;
}

bool operator==(const GridFilterNode& a, const GridFilterNode& b)
{
    if (a.kind != b.kind)
        return false;
    if (a.isCondition())
        return a.column == b.column && a.op == b.op && a.value == b.value;
    return a.logic == b.logic && a.children == b.children;
}
