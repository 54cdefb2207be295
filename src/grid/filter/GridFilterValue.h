#pragma once

#include "core/GridColumn.h"
#include "Decimal4.h"
#include "filter/GridFilterOperator.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The values of filter conditions: what a column accepts, and the two forms
// a value takes, the invariant one the filter holds and the one the user
// reads.
namespace GridFilterValue {

// A number as written: its value and how many decimals it was written with.
struct Number
{
    Decimal4 value;
    int places = 0;
};

// Whether a condition on `column` with `op` compares numbers: a column with
// a numeric format that shows its own value, not a looked-up text, and an
// operator other than the two pattern tests (which match the shown text).
bool comparesNumbers(const GridColumn& column, GridFilterOperator op);

// A number in the user's locale or in the invariant form: the locale's
// decimal separator, a point or a comma, an optional sign, at most four
// decimals, no group separators; spaces around it are ignored.
std::optional<Number> parseNumber(QStringView text, const QLocale& locale);

// Where the first character stands that no name or value holds: a control
// character, a line break, or an invisible format character (a direction
// override, a zero width, a byte order mark); -1 when there is none.
qsizetype refusedCharacterAt(QStringView text);
// The code point that starts at `at`.
char32_t codePointAt(QStringView text, qsizetype at);

// The names a lookup column shows, in the lookup table's order; empty for
// a column without a lookup or one not bound to a table.
QStringList lookupNames(const GridColumn& column);

// The invariant form of what the user wrote as the value of a condition;
// null when the column does not accept it: an empty value, one holding a
// refused character, or one that is not a number where the condition
// compares numbers. The blank tests take
// no value and give the empty text.
std::optional<QString> normalize(const GridColumn& column, GridFilterOperator op, QStringView text,
                                 const QLocale& locale);

// A value in the invariant form as the user reads it: a number with the
// locale's decimal separator, any other value unchanged.
QString display(const GridColumn& column, GridFilterOperator op, const QString& invariant, const QLocale& locale);

}  // namespace GridFilterValue
