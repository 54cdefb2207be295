/*
 * Turns a cell's value into the text a column shows, using a mask parsed once into a numeric flag,
 * a grouping flag and a count of decimals. Decimals and integers both go through
 * Decimal4::toFixed, which gives plain digits, and localise then puts in the locale's separators.
 * Values of other types come back as their own text.
 */
#include "core/GridDisplayFormat.h"

#include "Decimal4.h"

#include <QLocale>
#include <QVariant>

#include <algorithm>

namespace {

// "12345.67" with the locale's separators, grouping the integer part by three.
QString localise(const QString& plain, const QLocale& locale, bool grouping)
{
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? plain : plain.left(point);
    const QString fraction = point < 0 ? QString() : plain.mid(point + 1);
    if (grouping) {
        const bool negative = whole.startsWith(QLatin1Char('-'));
        const qsizetype firstDigit = negative ? 1 : 0;
        const QString separator = locale.groupSeparator();
        // Works from the right, so an insertion never shifts the places still to be visited:
        // "-1234567" gets separators at 5 and then 2, giving "-1,234,567" with a comma locale.
        // Stopping above firstDigit keeps a separator from landing before the first digit or right
        // after the minus.
        for (qsizetype i = whole.size() - 3; i > firstDigit; i -= 3)
            whole.insert(i, separator);
    }
    return point < 0 ? whole : whole + locale.decimalPoint() + fraction;
}

}  // namespace

GridDisplayFormat GridDisplayFormat::fromMask(QStringView mask)
{
    GridDisplayFormat f;
    f.m_mask = mask.toString();
    if (mask.isEmpty())
        return f;
    f.m_numeric = true;
    f.m_grouping = mask.startsWith(QLatin1Char(','));
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    // For ",0.00" the size is 5 and the point stands at 2, so 5 - 2 - 1 gives 2 decimals.
    if (point >= 0)
        f.m_decimals = std::clamp(static_cast<int>(mask.size() - point - 1), 0, 4);
    return f;
}

QString GridDisplayFormat::format(const QVariant& value, const QLocale& locale) const
{
    if (value.isNull())
        return {};
    if (value.metaType() == QMetaType::fromType<Decimal4>()) {
        const Decimal4 d = value.value<Decimal4>();
        return localise(d.toFixed(m_numeric ? m_decimals : 4), locale, m_grouping);
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const Decimal4 d = Decimal4::fromUnits(value.toLongLong() * Decimal4::kUnitsPerOne);
        return localise(d.toFixed(m_numeric ? m_decimals : 0), locale, m_grouping);
    }
    default: return value.toString();
    }
}
