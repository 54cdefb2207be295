/*
 * Keeps one table that ties each operator to its symbol and its text key. Going from an operator
 * to its entry is a plain index by enumeration value, with the order checked at compile time;
 * going from a symbol to its operator searches the table.
 */
#include "filter/GridFilterOperator.h"

#include <algorithm>
#include <array>

namespace {

struct OperatorInfo
{
    GridFilterOperator op;
    const char* symbol;
    GridText key;
};

// A new operator needs its entry at the position of its enumeration value, since info() indexes by
// that value without a range check.
constexpr std::array kOperators{
    OperatorInfo{GridFilterOperator::Equal, "=", GridText::FilterOperatorEquals},
    OperatorInfo{GridFilterOperator::NotEqual, "<>", GridText::FilterOperatorNotEquals},
    OperatorInfo{GridFilterOperator::Less, "<", GridText::FilterOperatorLess},
    OperatorInfo{GridFilterOperator::LessOrEqual, "<=", GridText::FilterOperatorLessOrEqual},
    OperatorInfo{GridFilterOperator::Greater, ">", GridText::FilterOperatorGreater},
    OperatorInfo{GridFilterOperator::GreaterOrEqual, ">=", GridText::FilterOperatorGreaterOrEqual},
    OperatorInfo{GridFilterOperator::Like, "like", GridText::FilterOperatorLike},
    OperatorInfo{GridFilterOperator::NotLike, "not like", GridText::FilterOperatorNotLike},
    OperatorInfo{GridFilterOperator::Blank, "is blank", GridText::FilterOperatorBlank},
    OperatorInfo{GridFilterOperator::NotBlank, "is not blank", GridText::FilterOperatorNotBlank},
};

// The listing order is kept apart from the table, so it can change without disturbing the index.
constexpr std::array kOrder{
    GridFilterOperator::Equal,       GridFilterOperator::NotEqual, GridFilterOperator::Less,
    GridFilterOperator::LessOrEqual, GridFilterOperator::Greater,  GridFilterOperator::GreaterOrEqual,
    GridFilterOperator::Like,        GridFilterOperator::NotLike,  GridFilterOperator::Blank,
    GridFilterOperator::NotBlank,
};

const OperatorInfo& info(GridFilterOperator op)
{
    return kOperators[static_cast<std::size_t>(op)];
}

// Evaluated by the static_assert below, so an entry out of place stops the build instead of giving
// an operator the symbol of another.
constexpr bool inEnumOrder()
{
    for (std::size_t i = 0; i < kOperators.size(); ++i) {
        if (static_cast<std::size_t>(kOperators[i].op) != i)
            return false;
    }
    return true;
}
static_assert(inEnumOrder(), "operators must be listed in enumeration order");

}  // namespace

namespace GridFilterOperators {

std::span<const GridFilterOperator> all()
{
    // The span views a constant with static storage, so it stays valid after the call.
    return kOrder;
}

QString symbol(GridFilterOperator op)
{
    return QString::fromLatin1(info(op).symbol);
}

std::optional<GridFilterOperator> fromSymbol(QStringView text)
{
    const auto it = std::find_if(kOperators.begin(), kOperators.end(), [text](const OperatorInfo& o) {
        // The blank tests are left out, so "is blank" gives null. Letter case is ignored: "NOT
        // LIKE" is found as well as "not like".
        return takesValue(o.op) && text.compare(QLatin1String(o.symbol), Qt::CaseInsensitive) == 0;
    });
    if (it == kOperators.end())
        return std::nullopt;
    return it->op;
}

GridText textKey(GridFilterOperator op)
{
    return info(op).key;
}

QString caption(GridFilterOperator op)
{
    return GridTextRegistry::text(textKey(op));
}

bool takesValue(GridFilterOperator op)
{
    return op != GridFilterOperator::Blank && op != GridFilterOperator::NotBlank;
}

bool isPattern(GridFilterOperator op)
{
    return op == GridFilterOperator::Like || op == GridFilterOperator::NotLike;
}

}  // namespace GridFilterOperators
