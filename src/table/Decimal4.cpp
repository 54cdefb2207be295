/*
 * Formats, rounds and parses decimals with integer arithmetic alone, on a count of
 * ten-thousandths. Formatting and rounding both divide by a power of ten and use the remainder to
 * round half away from zero, one giving text and the other a new value. Both parse overloads go
 * through one template, which builds the same count digit by digit and gives up on malformed or
 * overflowing text.
 */
#include "Decimal4.h"

#include <algorithm>
#include <limits>
#include <type_traits>

namespace {

constexpr std::int64_t kPow10[] = {1, 10, 100, 1000, 10000};

// Magnitude as unsigned, so that INT64_MIN has one too.
std::uint64_t magnitude(std::int64_t v)
{
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

}  // namespace

QString Decimal4::toString() const
{
    return toFixed(4);
}

QString Decimal4::toFixed(int places, QChar decimalPoint) const
{
    places = std::clamp(places, 0, 4);
    // The units one kept digit is worth: 100 at 2 places. For 28.5714, 285714 / 100 gives 2857
    // with 14 left, below 50, so the text is 28.57.
    const std::uint64_t drop = static_cast<std::uint64_t>(kPow10[4 - places]);
    std::uint64_t mag = magnitude(m_units);
    // Half away from zero: on the magnitude, then the sign goes back on.
    std::uint64_t scaled = mag / drop + (mag % drop >= (drop + 1) / 2 && drop > 1 ? 1 : 0);
    const std::uint64_t unit = static_cast<std::uint64_t>(kPow10[places]);
    const std::uint64_t whole = scaled / unit;
    const std::uint64_t fraction = scaled % unit;
    QString s;
    // A negative value that rounds to zero loses its sign: -0.0001 at 2 places gives 0.00.
    if (m_units < 0 && scaled != 0)
        s += QLatin1Char('-');
    s += QString::number(whole);
    if (places > 0) {
        s += decimalPoint;
        // The fraction's leading zeros must be put back: 1.05 at 2 places has the fraction 5,
        // shown as 05.
        s += QString::number(fraction).rightJustified(places, QLatin1Char('0'));
    }
    return s;
}

Decimal4 Decimal4::rounded(int places) const
{
    places = std::clamp(places, 0, 4);
    const std::int64_t drop = kPow10[4 - places];
    const std::int64_t whole = m_units / drop;  // truncated toward zero
    const std::int64_t rest = m_units % drop;
    const bool awayFromZero = drop > 1 && (rest < 0 ? -rest : rest) >= (drop + 1) / 2;
    const std::int64_t step = m_units < 0 ? -1 : 1;
    // A quotient beyond this limit would overflow when multiplied by drop again, so it is checked
    // first.
    const std::int64_t limit = std::numeric_limits<std::int64_t>::max() / drop;
    if (awayFromZero && (whole + step > limit || whole + step < -limit))
        return *this;  // no rounded value fits; never reached by four-place data
    return Decimal4((whole + (awayFromZero ? step : 0)) * drop);
}

namespace {

// The sign, the digits and the point of either kind of text: every character
// of a decimal is ASCII, so UTF-16 units and UTF-8 bytes are read alike.
template <typename Text>
std::optional<std::int64_t> parseUnits(Text text)
{
    const auto at = [&](qsizetype i) -> char32_t {
        if constexpr (std::is_same_v<Text, QStringView>)
            return text[i].unicode();
        else
            return static_cast<unsigned char>(text[i]);
    };
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    qsizetype i = 0;
    if (at(0) == U'-' || at(0) == U'+') {
        negative = at(0) == U'-';
        ++i;
    }
    std::int64_t units = 0;
    int fractionDigits = -1;  // -1 until the point
    int digits = 0;
    for (; i < text.size(); ++i) {
        const char32_t c = at(i);
        if (c == U'.') {
            if (fractionDigits >= 0)
                return std::nullopt;
            fractionDigits = 0;
            continue;
        }
        if (c < U'0' || c > U'9')
            return std::nullopt;
        // A fifth decimal is refused, even a zero, rather than rounded.
        if (fractionDigits >= 0 && ++fractionDigits > 4)
            return std::nullopt;
        const int d = static_cast<int>(c - U'0');
        // Tested before the multiplication, as signed overflow is undefined.
        if (units > (std::numeric_limits<std::int64_t>::max() - d) / 10)
            return std::nullopt;
        units = units * 10 + d;
        ++digits;
    }
    // A lone sign or point is refused, while "5." and ".5" both pass.
    if (digits == 0)
        return std::nullopt;
    // Scales up for the decimals not written: 12.5 was read as 125 with one decimal, so 3 are
    // missing and 125 * 1000 gives 125000 units.
    const int missing = 4 - std::max(fractionDigits, 0);
    if (units > std::numeric_limits<std::int64_t>::max() / kPow10[missing])
        return std::nullopt;
    units *= kPow10[missing];
    return negative ? -units : units;
}

}  // namespace

std::optional<Decimal4> Decimal4::parse(QStringView text)
{
    const std::optional<std::int64_t> units = parseUnits(text);
    return units ? std::optional(Decimal4(*units)) : std::nullopt;
}

std::optional<Decimal4> Decimal4::parse(QUtf8StringView text)
{
    const auto units = parseUnits(QByteArrayView(text.data(), text.size()));
    return units ? std::optional(Decimal4(*units)) : std::nullopt;
}
