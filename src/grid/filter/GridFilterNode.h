#pragma once

#include "filter/GridFilterOperator.h"

#include <QString>

#include <vector>

// How a group joins its items. A negated group keeps the rows its plain
// form would drop.
enum class GridFilterLogic
{
    And,
    Or,
    NotAnd,
    NotOr,
};

// One node of a filter tree: a condition on a column, or a group of nodes.
//
// A condition names its column by its index among the view's columns and
// holds its value in the invariant form: a number with a point and as many
// decimals as it was written with ("28.57"), a text as it stands; the blank
// tests hold none. A group that holds no condition at any depth counts as
// absent: its parent judges by its other items, and a filter without any
// condition keeps every row.
struct GridFilterNode
{
    enum class Kind
    {
        Condition,
        Group,
    };

    Kind kind = Kind::Group;

    // Condition.
    int column = -1;
    GridFilterOperator op = GridFilterOperator::Equal;
    QString value;

    // Group.
    GridFilterLogic logic = GridFilterLogic::And;
    std::vector<GridFilterNode> children;

    static GridFilterNode condition(int column, GridFilterOperator op, QString value = {});
    static GridFilterNode group(GridFilterLogic logic, std::vector<GridFilterNode> children = {});

    bool isCondition() const { return kind == Kind::Condition; }
    bool isGroup() const { return kind == Kind::Group; }
    bool negated() const { return logic == GridFilterLogic::NotAnd || logic == GridFilterLogic::NotOr; }
    bool joinsByOr() const { return logic == GridFilterLogic::Or || logic == GridFilterLogic::NotOr; }

    int conditionCount() const;
    // Whether some condition, at any depth, is on `column`.
    bool uses(int column) const;
    // Whether there is a condition and every one is on `column`.
    bool usesOnly(int column) const;
    // Removes every condition on `column`, and the groups that this leaves
    // without conditions; true when anything was removed.
    bool removeColumn(int column);

    // The same filter in the one shape the text form gives back: groups
    // without conditions dropped, a one-item group joined by AND, and a plain
    // group holding only another group replaced by it (a negated one turns
    // the inner group's negation round). Every row is kept or dropped as before.
    GridFilterNode canonical() const;

    friend bool operator==(const GridFilterNode& a, const GridFilterNode& b);
};
