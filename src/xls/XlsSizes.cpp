/*
 * Multiplies everything out before a single division, in long long, so rounding happens once: 1
 * pixel at 96 dpi is 35136 / 960 = 36.6, a column width of 37.
 */
#include "XlsSizes.h"

#include <algorithm>

namespace {

// s = max(1, dpi / 96) as the fraction effectiveDpi / 96.
long long effectiveDpi(int dotsPerInch)
{
    return std::max(dotsPerInch, 96);
}

}  // namespace

long long XlsSizes::roundHalfEven(long long numerator, long long denominator)
{
    const bool negative = numerator < 0;
    // Working on the magnitude treats both signs alike: -5 / 2 gives -2, as 5 / 2 gives 2.
    const long long magnitude = negative ? -numerator : numerator;
    long long quotient = magnitude / denominator;
    const long long twiceRemainder = 2 * (magnitude % denominator);
    // A remainder of exactly half rounds up only from an odd quotient: 7 / 2 goes from 3 to 4, but
    // 5 / 2 stays at 2.
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 == 1))
        ++quotient;
    return negative ? -quotient : quotient;
}

int XlsSizes::columnWidth(int pixels, int dotsPerInch)
{
    // pixels × 366/10 × 96/dpi
    return static_cast<int>(roundHalfEven(static_cast<long long>(pixels) * 366 * 96, 10 * effectiveDpi(dotsPerInch)));
}

int XlsSizes::rowHeight(int pixels, int dotsPerInch)
{
    // pixels × 20 × 1000/1325 × 96/dpi
    return static_cast<int>(
        roundHalfEven(static_cast<long long>(pixels) * 20 * 1000 * 96, 1325 * effectiveDpi(dotsPerInch)));
}
