/*
 * Turns what a user writes as a filter value into the invariant form a condition holds, and back
 * into the locale's form for reading. normalize is the way in: it sends numbers through
 * parseNumber and screens other text with refusedCharacterAt. display is the way out. Both ask
 * comparesNumbers, so the separator is swapped just for values that were read as numbers.
 */
#include "filter/GridFilterValue.h"

#include "TDataSource.h"
#include "TMemTable.h"

namespace {

bool refused(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    case QChar::Other_Format: return c != 0x00AD;  // a soft hyphen is in names' repertoire
    default: return false;
    }
}

}  // namespace

namespace GridFilterValue {

char32_t codePointAt(QStringView text, qsizetype at)
{
    const QChar c = text[at];
    if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[at + 1]);
    return c.unicode();
}

qsizetype refusedCharacterAt(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t c = codePointAt(text, i);
        if (refused(c))
            return i;
        // A surrogate pair fills two UTF-16 units, so its low half is stepped over; the returned
        // index counts units, not code points.
        if (c > 0xFFFF)
            ++i;
    }
    return -1;
}

QStringList lookupNames(const GridColumn& column)
{
    QStringList names;
    const TMemTable* table = column.lookup && column.lookup->source ? column.lookup->source->DataSet() : nullptr;
    if (!table)
        return names;
    const int result = table->fieldIndex(column.lookup->resultField);
    if (result == TMemTable::kNoField)
        return names;
    for (const int r : table->visibleRecords()) {
        const QString name = table->value(r, result).toString();
        // A repeated name keeps the place of its first record, and empty names are left out.
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names;
}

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
    // Decimals are counted in the rewritten text: "12,50" has become "12.50", five characters with
    // the point at index 2, so places is 5 - 2 - 1 = 2 and normalize passes 2 to toFixed.
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    return Number{*value, point < 0 ? 0 : static_cast<int>(plain.size() - point - 1)};
}

std::optional<QString> normalize(const GridColumn& column, GridFilterOperator op, QStringView text,
                                 const QLocale& locale)
{
    // Stands before the other tests because they would refuse the empty value that goes with a
    // blank test.
    if (!GridFilterOperators::takesValue(op))
        return QString();
    if (comparesNumbers(column, op)) {
        const std::optional<Number> number = parseNumber(text, locale);
        if (!number)
            return std::nullopt;
        return number->value.toFixed(number->places);
    }
    if (text.isEmpty() || refusedCharacterAt(text) >= 0)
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
