#pragma once

#include <QByteArray>

#include <cstdint>

namespace datagen {

// The digits and scale with which the result tables write their decimals
// (the 34-byte decimal layout of the table stream), held as a number so that
// writing one builds no text.
struct BcdDigits
{
    std::uint64_t value = 0;  // the digits as a number: leading zeros fill the precision
    int precision = 0;        // how many digits are written
    int scale = 0;            // how many of them stand after the point

    // The digits as text, most significant first, `precision` of them.
    QByteArray digits() const;

    // School level (code 8): a four-place value as 32 digits, scale 4.
    // units >= 0.
    static BcdDigits fixedFour(std::int64_t units);

    // District level (code 24): count / total × 100, cut (not rounded) to at
    // most 12 decimals, trailing zeros dropped; an odd count of digits gets a
    // leading zero, so the precision is even; zero is 10 digits, scale 2.
    // total > 0, 0 <= count <= total.
    static BcdDigits share(std::int64_t count, std::int64_t total);
};

}  // namespace datagen
