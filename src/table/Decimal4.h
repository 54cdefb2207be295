#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <optional>

// A decimal with exactly four places, held as a signed count of ten-thousandths.
// Percentages never pass through double on their way to the screen: formatting
// and rounding start from this integer.
class Decimal4 final
{
public:
    static constexpr std::int64_t kUnitsPerOne = 10000;

    constexpr Decimal4() = default;
    constexpr static Decimal4 fromUnits(std::int64_t units) { return Decimal4(units); }

    constexpr std::int64_t units() const { return m_units; }
    double toDouble() const { return static_cast<double>(m_units) / kUnitsPerOne; }

    // "6.5000", "-0.1250", "0.0000": the integer part, a point and four digits.
    QString toString() const;

    // Rounded half away from zero to `places` (0..4) decimals; returns the
    // digits with a point for `places` > 0, e.g. 28.5714 at 2 -> "28.57".
    // The separator is passed in so callers can use the user's locale.
    QString toFixed(int places, QChar decimalPoint = QLatin1Char('.')) const;

    // The value rounded half away from zero to `places` (0..4) decimals:
    // 28.5714 at 2 -> 28.5700.
    Decimal4 rounded(int places) const;

    // Parses "12", "12.5", "-0.0003" (at most four decimals). Empty on bad text.
    static std::optional<Decimal4> parse(QStringView text);
    static std::optional<Decimal4> parse(QUtf8StringView text);

    friend constexpr bool operator==(Decimal4, Decimal4) = default;
    friend constexpr auto operator<=>(Decimal4 a, Decimal4 b) { return a.m_units <=> b.m_units; }

private:
    constexpr explicit Decimal4(std::int64_t units) : m_units(units) {}
    std::int64_t m_units = 0;
};

Q_DECLARE_METATYPE(Decimal4)
