/*
 * Compiles a filter tree once into a flat list of nodes, then judges each record against that
 * list. The constructor works on the canonical tree and leaves the list empty when there is no
 * condition, which accepts() takes as keeping every record. Otherwise judging starts at the first
 * node, the root, and follows child indexes through the groups down to the conditions, whose cells
 * come from the cell reader. Filter values are parsed while compiling, so judging a record parses
 * none of them again.
 */
#include "filter/GridFilterMatcher.h"

#include "filter/GridFilterValue.h"
#include "TMemTable.h"

namespace {

template <typename T>
int threeWay(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool ordered(GridFilterOperator op, int c)
{
    switch (op) {
    case GridFilterOperator::Equal: return c == 0;
    case GridFilterOperator::NotEqual: return c != 0;
    case GridFilterOperator::Less: return c < 0;
    case GridFilterOperator::LessOrEqual: return c <= 0;
    case GridFilterOperator::Greater: return c > 0;
    case GridFilterOperator::GreaterOrEqual: return c >= 0;
    default: return false;
    }
}

}  // namespace

GridFilterMatcher::GridFilterMatcher(const GridFilter& filter, GridCellReader cells) : m_cells(std::move(cells))
{
    const GridFilterNode root = filter.root().canonical();
    if (root.conditionCount() > 0)
        compile(root);
}

int GridFilterMatcher::compile(const GridFilterNode& source)
{
    // The slot is taken before the children compile, which puts the root at index 0. The children
    // add more nodes and may move the vector's storage, so the reference to this node is taken
    // only after they are done.
    const int index = static_cast<int>(m_nodes.size());
    m_nodes.emplace_back();
    if (source.isGroup()) {
        std::vector<int> children;
        for (const GridFilterNode& child : source.children)
            children.push_back(compile(child));
        Node& node = m_nodes[static_cast<std::size_t>(index)];
        node.group = true;
        node.byOr = source.joinsByOr();
        node.negated = source.negated();
        node.children = std::move(children);
        return index;
    }
    Node& node = m_nodes[static_cast<std::size_t>(index)];
    node.column = source.column;
    node.op = source.op;
    const QList<GridColumn>& columns = m_cells.columns();
    if (source.column < 0 || source.column >= columns.size()) {
        node.valid = false;
        return index;
    }
    if (GridFilterOperators::isPattern(source.op)) {
        node.pattern.emplace(source.value);
    } else if (GridFilterOperators::takesValue(source.op)) {
        // Whether the cells are numbers is known only from the bound
        // table's field types, record by record (as the sort decides); the
        // value is ready for both. The invariant form has a point, whatever
        // the locale.
        node.text = source.value;
        const auto number = GridFilterValue::parseNumber(source.value, QLocale::c());
        node.isNumber = number.has_value();
        if (number) {
            node.number = number->value;
            node.places = number->places;
        }
    }
    return index;
}

bool GridFilterMatcher::accepts(int record) const
{
    return keepsEverything() || evaluate(m_nodes.front(), record);
}

bool GridFilterMatcher::evaluate(const Node& node, int record) const
{
    if (!node.group)
        return test(node, record);
    // The result starts at what the group gives when no child decides it: true for AND, false for
    // OR. The first child equal to byOr settles it, and negation is applied last.
    bool result = !node.byOr;
    for (const int child : node.children) {
        if (evaluate(m_nodes[static_cast<std::size_t>(child)], record) == node.byOr) {
            result = node.byOr;
            break;
        }
    }
    return result != node.negated;
}

bool GridFilterMatcher::test(const Node& c, int record) const
{
    if (!c.valid)
        return false;
    const GridCell cell = m_cells.cell(record, c.column);
    switch (c.op) {
    case GridFilterOperator::Blank: return cell.blank;
    case GridFilterOperator::NotBlank: return !cell.blank;
    default: break;
    }
    const bool passesWhenBlank = c.op == GridFilterOperator::NotEqual || c.op == GridFilterOperator::NotLike;
    if (cell.blank)
        return passesWhenBlank;
    if (c.pattern) {
        const bool matches =
            cell.number ? c.pattern->matches(m_cells.shownText(record, c.column)) : c.pattern->matches(cell.text);
        // A match is wanted for like and unwanted for not like, so one comparison serves both.
        return matches == (c.op == GridFilterOperator::Like);
    }
    if (cell.number) {
        // A value that is no number keeps no number.
        if (!c.isNumber)
            return false;
        const Decimal4 value = Decimal4::fromUnits(cell.units);
        // With the value 28.57, places is 2, so a cell of 28.5714 is rounded to 28.57 and passes
        // =. The same cell also passes >, which compares the exact 28.5714.
        const bool byRounding = c.op == GridFilterOperator::Equal || c.op == GridFilterOperator::NotEqual;
        return ordered(c.op, threeWay((byRounding ? value.rounded(c.places) : value).units(), c.number.units()));
    }
    return ordered(c.op, m_cells.compareTexts(cell.text, c.text));
}
