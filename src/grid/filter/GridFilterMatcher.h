#pragma once

#include "Decimal4.h"
#include "filter/GridFilter.h"
#include "filter/GridLikePattern.h"
#include "source/GridCellReader.h"

#include <optional>
#include <vector>

// A filter made ready to judge the records of one bound table.
//
// A condition reads its cell as the grid shows it (GridCellReader): a
// looked-up column by the text it shows, a column of an integer or decimal
// field by its exact value (whatever its display format), a text column by
// its text. Texts compare by the collation, letter
// case ignored, and are equal when they are the same but for case. On a
// numeric column `=` and `<>` compare the cell rounded to as many decimals as
// the value is written with (28.57 matches 28.5714 and 28.5700; 28.5714 only
// the first); the other comparisons take the exact value. The pattern tests
// match the shown text. A blank cell (null, or an empty text) is "is blank";
// it fails every comparison and pattern but `<>` and `not like`, which it
// passes.
class GridFilterMatcher final
{
public:
    GridFilterMatcher(const GridFilter& filter, GridCellReader cells);

    // True when the filter has no condition.
    bool keepsEverything() const { return m_nodes.empty(); }
    bool accepts(int record) const;

private:
    struct Node
    {
        // Condition.
        int column = -1;
        GridFilterOperator op = GridFilterOperator::Equal;
        bool valid = true;      // false: keeps no row
        QString text;           // the value of a text comparison
        bool isNumber = false;  // the value reads as a number
        Decimal4 number;        // the value of a numeric comparison
        int places = 4;
        std::optional<GridLikePattern> pattern;
        // Group.
        bool group = false;
        bool byOr = false;
        bool negated = false;
        std::vector<int> children;  // indexes into m_nodes
    };

    int compile(const GridFilterNode& node);
    bool evaluate(const Node& node, int record) const;
    bool test(const Node& condition, int record) const;

    GridCellReader m_cells;
    std::vector<Node> m_nodes;  // the root first; none without conditions
};
