#include "filter/GridFilterValue.h"

namespace GridFilterValue {

bool comparesNumbers(const GridColumn& column, GridFilterOperator op)
{
    return column.format.isNumeric() && !column.lookup && !GridFilterOperators::isPattern(op);
}

std::optional<Number> parseNumber(QStringView text, const QLocale& locale)
{
    QString plain = text.trimmed().toString();
    const QString localePoint = locale.decimalPoint();
    if (!localePoint.isEmpty())
        plain.replace(localePoint, QStringLiteral("."));
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<Decimal4> value = Decimal4::parse(plain);
    if (!value)
        return std::nullopt;
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    return Number{*value, point < 0 ? 0 : static_cast<int>(plain.size() - point - 1)};
}

std::optional<QString> normalize(const GridColumn& column, GridFilterOperator op, QStringView text,
                                 const QLocale& locale)
{
    if (!GridFilterOperators::takesValue(op))
        return QString();
    if (comparesNumbers(column, op)) {
        const std::optional<Number> number = parseNumber(text, locale);
        if (!number)
            return std::nullopt;
        return number->value.toFixed(number->places);
    }
    if (text.isEmpty())
        return std::nullopt;
    return text.toString();
}

QString display(const GridColumn& column, GridFilterOperator op, const QString& invariant, const QLocale& locale)
{
    if (!comparesNumbers(column, op))
        return invariant;
    QString shown = invariant;
    shown.replace(QLatin1Char('.'), locale.decimalPoint());
    return shown;
}

}  // namespace GridFilterValue
