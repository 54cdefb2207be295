#pragma once

#include <optional>
#include <span>
#include <vector>

// Widths of columns that fill a given width: each column gets a share of the
// width in proportion to its design width, never less than its minimum. A
// column with a fixed width (one the user has sized) keeps it, but not below
// its minimum, and the others share what is left. When the free columns'
// minimums do not fit, every free column gets its design width (never below
// its minimum) and the widths add up to more than the width available (the
// view then scrolls). Otherwise the widths add up to exactly the width
// available.
namespace GridColumnFit {

struct Column
{
    int width = 0;  // design width, the proportion
    int minWidth = 0;
    std::optional<int> fixed;
};

std::vector<int> widths(std::span<const Column> columns, int available);

}  // namespace GridColumnFit
