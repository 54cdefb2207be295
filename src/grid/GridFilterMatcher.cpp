/*
 * Decides which records a filter keeps. The constructor turns the filter tree into a flat list of
 * nodes with the fields, numbers and patterns already worked out, so that accepts only has to walk
 * the list for a record. Groups join the results of their children, and test reads one cell and
 * compares it as a pattern, a number or a text.
 */
#include "GridFilterMatcher.h"

#include "GridFilterValue.h"
#include "TMemTable.h"

namespace {

template<typename T>
int threeWay(T a, T b)
{
    // Compares instead of subtracting, since the difference of two 64-bit values can overflow.
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool ordered(GridFilterOperator op, int c)
{
    switch (op) {
    case GridFilterOperator::Equal:
        return c == 0;
    case GridFilterOperator::NotEqual:
        return c != 0;
    case GridFilterOperator::Less:
        return c < 0;
    case GridFilterOperator::LessOrEqual:
        return c <= 0;
    case GridFilterOperator::Greater:
        return c > 0;
    case GridFilterOperator::GreaterOrEqual:
        return c >= 0;
    default:
        return false;
    }
}

}  // namespace

GridFilterMatcher::GridFilterMatcher(const GridFilter& filter, const QList<GridColumn>& columns, Binding binding)
    : m_columns(columns), m_binding(std::move(binding))
{
    const GridFilterNode root = filter.root().canonical();
    if (root.conditionCount() > 0)
        compile(root);
}

int GridFilterMatcher::compile(const GridFilterNode& source)
{
    // The slot is taken before the children compile, which puts the root at 0 and a parent ahead
    // of its children: A and (B or C) becomes root 0, A 1, inner group 2, B 3, C 4.
    const int index = static_cast<int>(m_nodes.size());
    m_nodes.emplace_back();
    if (source.isGroup()) {
        std::vector<int> children;
        for (const GridFilterNode& child : source.children)
            children.push_back(compile(child));
        // The reference is taken only now, because compiling the children grows m_nodes and may
        // move its elements.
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
    if (source.column < 0 || source.column >= m_columns.size()
        || static_cast<std::size_t>(source.column) >= m_binding.fieldOfColumn.size()) {
        // An invalid condition fails for every record, though a negated group above it still turns
        // that result round.
        node.valid = false;
        return index;
    }
    const GridColumn& column = m_columns[source.column];
    node.field = m_binding.fieldOfColumn[static_cast<std::size_t>(source.column)];
    node.lookup = column.lookup.has_value();
    node.numeric = GridFilterValue::comparesNumbers(column, source.op);
    // Patterns are tested for first, so a pattern on a numeric column stays a text match and its
    // value is not parsed as a number.
    if (GridFilterOperators::isPattern(source.op)) {
        node.pattern.emplace(source.value);
    } else if (node.numeric && GridFilterOperators::takesValue(source.op)) {
        // The invariant form has a point, whatever the locale.
        const auto number = GridFilterValue::parseNumber(source.value, QLocale::c());
        node.valid = number.has_value();
        if (number) {
            node.number = number->value;
            node.places = number->places;
        }
    } else {
        node.text = source.value;
    }
    return index;
}

bool GridFilterMatcher::accepts(int record) const
{
    // keepsEverything is asked first because front() needs at least one node, and a filter without
    // conditions compiles none.
    return keepsEverything() || evaluate(m_nodes.front(), record);
}

bool GridFilterMatcher::evaluate(const Node& node, int record) const
{
    if (!node.group)
        return test(node, record);
    // An "and" starts true and stops at the first false child, an "or" starts false and stops at
    // the first true one. Children false, true under a negated "or" give true, turned round to
    // false. A group without children keeps its starting value.
    bool result = !node.byOr;
    for (const int child : node.children) {
        const bool kept = evaluate(m_nodes[static_cast<std::size_t>(child)], record);
        if (kept == node.byOr) {
            result = node.byOr;
            break;
        }
    }
    return result != node.negated;
}

int GridFilterMatcher::compareText(QStringView cell, QStringView value) const
{
    // Texts that differ only in letter case are equal here whatever the collator says; without a
    // collator this comparison also gives the order.
    const int same = cell.compare(value, Qt::CaseInsensitive);
    if (same == 0)
        return 0;
    const int collated = m_binding.collator ? m_binding.collator->compare(cell, value) : 0;
    return collated != 0 ? collated : same;  // texts the collation holds equal stay apart
}

bool GridFilterMatcher::test(const Node& c, int record) const
{
    // Must come before the column is looked up below, as an invalid condition may carry a column
    // out of range.
    if (!c.valid)
        return false;
    const TMemTable* table = m_binding.table;
    const GridColumn& column = m_columns[c.column];

    // The cell: its shown text for a looked-up column, else its value.
    QString ownText;
    // May become a view into ownText, which therefore has to live as long as this does.
    QStringView text;
    std::int64_t units = 0;
    bool blank = true;
    bool isNumber = false;
    if (c.lookup) {
        text = m_binding.lookupText ? m_binding.lookupText(c.column, record) : QStringView();
        blank = text.isEmpty();
    } else if (table && c.field == TMemTable::kRecIdField) {
        units = static_cast<std::int64_t>(TMemTable::recId(record)) * Decimal4::kUnitsPerOne;
        blank = false;
        isNumber = true;
    } else if (table && c.field >= 0 && !table->isNull(record, c.field)) {
        switch (table->fields()[c.field].type) {
        case FieldType::Text:
            text = table->text(record, c.field);
            blank = text.isEmpty();
            break;
        case FieldType::Integer:
            // Widened before the multiplication: in ten-thousandths, 300000 becomes 3000000000,
            // too large for a 32-bit int.
            units = static_cast<std::int64_t>(table->integer(record, c.field)) * Decimal4::kUnitsPerOne;
            blank = false;
            isNumber = true;
            break;
        case FieldType::Decimal:
            units = table->decimal(record, c.field).units();
            blank = false;
            isNumber = true;
            break;
        }
    }

    switch (c.op) {
    case GridFilterOperator::Blank:
        return blank;
    case GridFilterOperator::NotBlank:
        return !blank;
    default:
        break;
    }
    // A blank cell equals nothing and matches no pattern, so only the two negative operators keep
    // it.
    const bool passesWhenBlank = c.op == GridFilterOperator::NotEqual || c.op == GridFilterOperator::NotLike;
    if (blank)
        return passesWhenBlank;

    if (c.pattern) {
        if (isNumber) {
            // A number is matched by its formatted text, so the pattern applies to the digits and
            // separators of the column's format.
            ownText = column.format.format(table->value(record, c.field), m_binding.locale);
            text = ownText;
        }
        // Like wants a match and NotLike wants none, so one comparison serves both.
        return c.pattern->matches(text) == (c.op == GridFilterOperator::Like);
    }
    if (c.numeric) {
        if (!isNumber) {
            // A numeric column over a text field: the text must read as a number.
            const auto parsed = GridFilterValue::parseNumber(text, m_binding.locale);
            // A text that is no number differs from any number: NotEqual keeps it, the other
            // comparisons do not.
            if (!parsed)
                return passesWhenBlank;
            units = parsed->value.units();
        }
        const Decimal4 cell = Decimal4::fromUnits(units);
        // Equality rounds the cell to the decimals given in the filter, the order operators use
        // the full value: for 12.35, a cell of 12.3456 rounds to 12.35 and is equal, yet it also
        // passes Less.
        const bool byRounding = c.op == GridFilterOperator::Equal || c.op == GridFilterOperator::NotEqual;
        return ordered(c.op, threeWay((byRounding ? cell.rounded(c.places) : cell).units(), c.number.units()));
    }
    // Reached by a number whose condition compares texts, so the formatted number is what gets
    // compared.
    if (isNumber) {
        ownText = column.format.format(table->value(record, c.field), m_binding.locale);
        text = ownText;
    }
    return ordered(c.op, compareText(text, c.text));
}
