#pragma once

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

// The 34-byte decimal of the table stream: precision p (1 to 64), then sign,
// special flag and scale s in one byte, then 64 digit nibbles, high nibble
// first, of which the first p are the number's digits.
namespace BcdDecimal {

namespace detail {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

constexpr std::array<std::uint64_t, 17> kPow10 = [] {
    std::array<std::uint64_t, 17> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

// The largest number that can take k more digits within 64 signed bits.
constexpr std::array<std::uint64_t, 17> kMaxOver = [] {
    std::array<std::uint64_t, 17> q{};
    for (std::size_t i = 0; i < q.size(); ++i)
        q[i] = static_cast<std::uint64_t>(kMax) / kPow10[i];
    return q;
}();

// Sixteen digits as they stand in the stream: the first in the top nibble.
inline std::uint64_t loadDigits(const unsigned char* at)
{
    return qFromBigEndian<quint64>(at);
}

// Every nibble 0 to 9. Adding 6 to each carries out of exactly the nibbles
// above 9; the carries show where the sum differs from a carry-free one.
inline bool allDecimal(std::uint64_t x)
{
    constexpr std::uint64_t kSix = 0x6666666666666666ull;
    const std::uint64_t sum = x + kSix;
    return ((sum ^ x ^ kSix) & 0x1111111111111110ull) == 0 && sum >= x;
}

// Sixteen decimal digits, all at once: pairs, then fours, eights, sixteen.
inline std::uint64_t binaryOf(std::uint64_t x)
{
    x = ((x >> 4) & 0x0F0F0F0F0F0F0F0Full) * 10 + (x & 0x0F0F0F0F0F0F0F0Full);
    x = ((x >> 8) & 0x00FF00FF00FF00FFull) * 100 + (x & 0x00FF00FF00FF00FFull);
    x = ((x >> 16) & 0x0000FFFF0000FFFFull) * 10000 + (x & 0x0000FFFF0000FFFFull);
    return (x >> 32) * 100000000ull + (x & 0xFFFFFFFFull);
}

// A magnitude of `scale` places (at most four) as ten-thousandths; false
// when that passes 64 signed bits.
inline bool toFourPlaces(std::uint64_t& magnitude, int scale)
{
    if (scale >= 4)
        return true;
    const auto missing = static_cast<std::size_t>(4 - scale);
    if (magnitude > kMaxOver[missing])
        return false;
    magnitude *= kPow10[missing];
    return true;
}

// units() for any decimal; kept out of line so that the usual case, inline
// in the reader's loop, saves no registers.
Q_NEVER_INLINE inline bool unitsOfAny(const unsigned char* value, std::int64_t& out)
{
    const int precision = value[0];
    const bool negative = (value[1] & 0x80) != 0;
    const bool special = (value[1] & 0x40) != 0;
    const int scale = value[1] & 0x3F;
    if (precision > 64 || special)
        return false;
    const unsigned char* digits = value + 2;

    // Digits [0, keepEnd) make the units (the integer part and four places);
    // the digits from keepEnd on are dropped and only decide the rounding.
    // With the scale beyond the precision plus four, the fifth place is one
    // of the zeros implied between the point and the first digit: what is
    // dropped is then less than half a unit, whatever the digits are.
    const int fifthPlace = precision - scale + 4;
    const int keepEnd = std::clamp(fifthPlace, 0, precision);
    int firstDropped = fifthPlace < 0 ? 0 : -1;
    bool laterDroppedNonZero = false;
    std::uint64_t units = 0;
    // Whole chunks of leading zeros, most of a wide precision's digits, add
    // nothing and need no check.
    int begin = 0;
    while (begin + 16 <= keepEnd && detail::loadDigits(digits + begin / 2) == 0)
        begin += 16;
    for (; begin < precision; begin += 16) {
        const int inPrecision = std::min(16, precision - begin);
        std::uint64_t x = detail::loadDigits(digits + begin / 2);
        if (inPrecision < 16)
            x &= ~0ull << (4 * (16 - inPrecision));  // nibbles past the precision mean nothing
        if (!detail::allDecimal(x))
            return false;
        const int kept = std::clamp(keepEnd - begin, 0, 16);
        if (kept > 0) {
            const std::uint64_t v = detail::binaryOf(kept == 16 ? x : x >> (4 * (16 - kept)));
            const std::size_t k = static_cast<std::size_t>(kept);
            if (units >= detail::kMaxOver[k]
                && (units > detail::kMaxOver[k]
                    || units * detail::kPow10[k] > static_cast<std::uint64_t>(detail::kMax) - v))
                return false;
            units = units * detail::kPow10[k] + v;
        }
        if (kept == 16)
            continue;
        std::uint64_t dropped = x << (4 * kept);  // this chunk's dropped digits, from the top
        if (firstDropped < 0 && keepEnd < precision) {
            firstDropped = static_cast<int>(dropped >> 60);
            dropped <<= 4;
        }
        laterDroppedNonZero = laterDroppedNonZero || dropped != 0;
    }
    if (!detail::toFourPlaces(units, scale))
        return false;
    if (firstDropped > 5 || (firstDropped == 5 && laterDroppedNonZero)) {
        if (units == static_cast<std::uint64_t>(detail::kMax))
            return false;
        ++units;
    }
    const auto magnitude = static_cast<std::int64_t>(units);
    out = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace detail

// The value in ten-thousandths, rounded to four places on its magnitude: up
// only when the dropped digits are worth more than half a unit of the fourth
// place. False for a precision above 64, the special flag, a digit nibble
// above 9, or a magnitude beyond 64 bits.
//
// The reader calls it for every decimal of a stream, so the usual decimal
// is decoded here: at most four places (nothing to round), not special, at
// most 32 digits, all of them within one chunk of sixteen after only zeros.
inline bool units(const unsigned char* value, std::int64_t& out)
{
    const int precision = value[0];
    const int scale = value[1] & 0x3F;
    if ((value[1] & 0x40) != 0 || scale > 4 || precision < 1 || precision > 32)
        return detail::unitsOfAny(value, out);
    std::uint64_t x = detail::loadDigits(value + 2);
    int inChunk = precision;
    if (precision > 16) {
        if (x != 0)
            return detail::unitsOfAny(value, out);
        x = detail::loadDigits(value + 10);
        inChunk -= 16;
    }
    x >>= 4 * (16 - inChunk);  // the nibbles past the precision mean nothing
    if (!detail::allDecimal(x))
        return false;
    std::uint64_t magnitude = detail::binaryOf(x);  // below 10^16
    if (!detail::toFourPlaces(magnitude, scale))
        return false;
    const auto units = static_cast<std::int64_t>(magnitude);
    out = (value[1] & 0x80) != 0 ? -units : units;
    return true;
}

}  // namespace BcdDecimal
