/*
 * Turns counts into decimal digits held as one integer with a precision and a scale, using integer
 * arithmetic only, so no floating-point rounding enters.
 */
#include "BcdDigits.h"

namespace datagen {

namespace {

int digitCount(std::uint64_t n)
{
    int count = 1;
    for (; n >= 10; n /= 10)
        ++count;
    return count;
}

}  // namespace

QByteArray BcdDigits::digits() const
{
    QByteArray text(precision, '0');
    std::uint64_t n = value;
    for (qsizetype i = text.size() - 1; i >= 0 && n != 0; --i, n /= 10)
        text[i] = static_cast<char>('0' + n % 10);
    return text;
}

BcdDigits BcdDigits::fixedFour(std::int64_t units)
{
    return {static_cast<std::uint64_t>(units), 32, 4};
}

BcdDigits BcdDigits::share(std::int64_t count, std::int64_t total)
{
    constexpr int kMaxScale = 12;
    const auto whole = static_cast<std::uint64_t>(count * 100 / total);
    std::int64_t remainder = count * 100 % total;
    std::uint64_t decimals = 0;  // the first `scale` decimals, up to the last that is not zero
    std::uint64_t pow10 = 1;     // 10^scale
    std::uint64_t running = 0;
    std::uint64_t runningPow10 = 1;
    int scale = 0;
    // Long division, one decimal a turn. For 1 of 8, whole is 12 and the remainder 4; the first
    // turn gives digit 5 and remainder 0, and later zeros leave decimals and scale alone.
    for (int place = 1; place <= kMaxScale; ++place) {
        remainder *= 10;
        const auto digit = static_cast<std::uint64_t>(remainder / total);
        remainder %= total;
        running = running * 10 + digit;
        runningPow10 *= 10;
        if (digit != 0) {
            decimals = running;
            pow10 = runningPow10;
            scale = place;
        }
    }
    if (whole == 0 && scale == 0)
        return {0, 10, 2};
    int precision = (whole > 0 ? digitCount(whole) : 0) + scale;
    // For 1 of 8, two whole digits and one decimal make 3, raised to 4: value 125 is written as
    // 0125 with scale 1.
    precision += precision % 2;
    return {whole * pow10 + decimals, precision, scale};
}

}  // namespace datagen
