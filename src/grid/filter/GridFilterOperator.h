#pragma once

#include "texts/GridTextRegistry.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

// How a filter condition compares a cell with its value.
enum class GridFilterOperator
{
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    Like,
    NotLike,
    Blank,
    NotBlank,
};

namespace GridFilterOperators {

// Every operator, in the order the filter dialogs list them.
std::span<const GridFilterOperator> all();

// The operator as the filter's text form writes it: "=", "<>", "<", "<=",
// ">", ">=", "like", "not like", "is blank", "is not blank".
QString symbol(GridFilterOperator op);
// The comparison symbols and the two pattern words; null for anything else.
std::optional<GridFilterOperator> fromSymbol(QStringView symbol);

// The operator's name in the filter dialogs, from the text registry.
GridText textKey(GridFilterOperator op);
QString caption(GridFilterOperator op);

bool takesValue(GridFilterOperator op);  // false for the two blank tests
bool isPattern(GridFilterOperator op);   // like, not like

}  // namespace GridFilterOperators
