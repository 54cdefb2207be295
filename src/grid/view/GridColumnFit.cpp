#include "view/GridColumnFit.h"

#include <algorithm>
#include <cstdint>

namespace GridColumnFit {

std::vector<int> widths(std::span<const Column> columns, int available)
{
    const std::size_t n = columns.size();
    std::vector<int> result(n, 0);
    std::vector<bool> settled(n, false);
    std::int64_t remaining = available;
    for (std::size_t i = 0; i < n; ++i) {
        if (columns[i].fixed) {
            result[i] = std::max(*columns[i].fixed, columns[i].minWidth);
            settled[i] = true;
            remaining -= result[i];
        }
    }
    // Where the free columns' minimums do not fit, the view scrolls anyway:
    // squeezing a column to its minimum would gain nothing, so each keeps its
    // width (a best fit the user asked for stays whole).
    std::int64_t minimums = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!settled[i])
            minimums += columns[i].minWidth;
    }
    if (minimums > remaining) {
        for (std::size_t i = 0; i < n; ++i) {
            if (!settled[i])
                result[i] = std::max(columns[i].width, columns[i].minWidth);
        }
        return result;
    }
    // A column whose share would fall below its minimum takes the minimum and
    // leaves the sharing; the others share again what is left, until every
    // remaining share is at least its minimum.
    for (bool changed = true; changed;) {
        changed = false;
        std::int64_t design = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (!settled[i])
                design += std::max(columns[i].width, 1);
        }
        if (design == 0)
            break;
        for (std::size_t i = 0; i < n; ++i) {
            if (settled[i])
                continue;
            const std::int64_t share = remaining * std::max(columns[i].width, 1) / design;
            if (share < columns[i].minWidth) {
                result[i] = columns[i].minWidth;
                settled[i] = true;
                remaining -= result[i];
                changed = true;
            }
        }
    }
    // Cumulative rounding, so that the shares add up to what is left exactly.
    std::int64_t design = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!settled[i])
            design += std::max(columns[i].width, 1);
    }
    std::int64_t before = 0;
    std::int64_t given = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (settled[i])
            continue;
        before += std::max(columns[i].width, 1);
        const std::int64_t upTo = remaining * before / design;
        result[i] = static_cast<int>(upTo - given);
        given = upTo;
    }
    return result;
}

}  // namespace GridColumnFit
