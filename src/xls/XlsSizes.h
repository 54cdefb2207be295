#pragma once

// Screen sizes into workbook sizes. The scale s is the screen's vertical
// resolution over 96 dots per inch, never below 1; results are rounded to
// the nearest whole number, a half to the even neighbour, in exact integer
// arithmetic so that a half is never lost to binary fractions.
class XlsSizes final
{
public:
    XlsSizes() = delete;

    // pixels × 36.6 / s, in 1/256 of a character width.
    static int columnWidth(int pixels, int dotsPerInch = 96);
    // pixels × 20 / (1.325 × s), in twips.
    static int rowHeight(int pixels, int dotsPerInch = 96);

    // numerator / denominator rounded half to even; denominator > 0.
    static long long roundHalfEven(long long numerator, long long denominator);
};
