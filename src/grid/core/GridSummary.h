#pragma once

#include <cstdint>

// The kinds of summary a footer cell or a group footer cell can show.
enum class GridSummaryKind
{
    None,
    Sum,
    Min,
    Max,
    Count,
    Average,
};

// One summary worked out from exact values: integers and four-place
// decimals alike as a count of ten-thousandths, so that sums never pass
// through a double. An average is rounded once, to hundredths, half away
// from zero. Empty over no rows, and, but for a count, over nulls only.
struct GridSummaryValue
{
    GridSummaryKind kind = GridSummaryKind::None;
    bool empty = true;
    std::int64_t units = 0;  // ten-thousandths; a count counts rows
};

// Gathers the values of one column over rows, then gives any kind.
class GridSummaryAccumulator final
{
public:
    void addRow() { ++m_rows; }
    void addValue(std::int64_t units);
    GridSummaryValue result(GridSummaryKind kind) const;

private:
    std::int64_t m_rows = 0;
    std::int64_t m_values = 0;  // rows with a value
    std::int64_t m_sum = 0;
    std::int64_t m_min = 0;
    std::int64_t m_max = 0;
};
