/*
 * Turns integers into decimal digit strings paired with the number of decimals, working in
 * integers throughout so that no binary rounding gets in.
 */
#include "BcdDigits.h"

namespace datagen {

BcdDigits BcdDigits::fixedFour(std::int64_t units)
{
    QByteArray digits = QByteArray::number(static_cast<qlonglong>(units));
    // 12345 becomes 27 zeros and 12345 with 4 decimals, that is 1.2345.
    return {digits.rightJustified(32, '0'), 4};
}

// Gives count as a percentage of total, which must not be zero. Decimals come from long division,
// cut after 12 and not rounded: 1 of 8 leaves 12 and remainder 4, then 40 / 8 = 5, so 12.5.
BcdDigits BcdDigits::share(std::int64_t count, std::int64_t total)
{
    constexpr int kMaxScale = 12;
    const std::int64_t whole = count * 100 / total;
    std::int64_t remainder = count * 100 % total;
    QByteArray decimals;
    for (int i = 0; i < kMaxScale; ++i) {
        remainder *= 10;
        decimals.append(static_cast<char>('0' + remainder / total));
        remainder %= total;
    }
    while (!decimals.isEmpty() && decimals.back() == '0')
        decimals.chop(1);
    if (whole == 0 && decimals.isEmpty())
        return {QByteArray(10, '0'), 2};
    QByteArray digits = whole > 0 ? QByteArray::number(static_cast<qlonglong>(whole)) : QByteArray();
    digits += decimals;
    // Keeps the digit count even: 125 becomes 0125, still with one decimal.
    if (digits.size() % 2 != 0)
        digits.prepend('0');
    return {digits, static_cast<int>(decimals.size())};
}

}  // namespace datagen
