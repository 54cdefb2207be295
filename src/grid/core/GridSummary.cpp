/*
 * Accumulates one column's rows and values in integer units and derives the asked-for summary on
 * demand, so one pass over the rows serves every kind. Rows and values are counted apart: a count
 * goes by rows, while the other kinds go by the values added.
 */
#include "core/GridSummary.h"

#include <algorithm>

void GridSummaryAccumulator::addValue(std::int64_t units)
{
    // The first value seeds both bounds; compared with the initial zeros, a column of positives
    // would report a minimum of 0. The value count must therefore rise last.
    m_min = m_values == 0 ? units : std::min(m_min, units);
    m_max = m_values == 0 ? units : std::max(m_max, units);
    m_sum += units;
    ++m_values;
}

namespace {

// sum / count in hundredths, rounded half away from zero, back in ten-thousandths.
std::int64_t averageUnits(std::int64_t sum, std::int64_t count)
{
    // Rounds on the magnitude so that halves go away from zero on both sides: a sum of 300 over 2
    // values is 1.5 hundredths, (600 + 200) / 400 gives 2, hence 200 units, and -300 gives -200.
    const std::int64_t magnitude = sum < 0 ? -sum : sum;
    const std::int64_t divisor = count * 100;
    const std::int64_t hundredths = (2 * magnitude + divisor) / (2 * divisor);
    return (sum < 0 ? -hundredths : hundredths) * 100;
}

}  // namespace

GridSummaryValue GridSummaryAccumulator::result(GridSummaryKind kind) const
{
    GridSummaryValue value;
    value.kind = kind;
    switch (kind) {
    case GridSummaryKind::None: return value;
    case GridSummaryKind::Count:
        value.empty = m_rows == 0;
        value.units = m_rows;
        return value;
    case GridSummaryKind::Sum: value.units = m_sum; break;
    case GridSummaryKind::Min: value.units = m_min; break;
    case GridSummaryKind::Max: value.units = m_max; break;
    case GridSummaryKind::Average: value.units = m_values > 0 ? averageUnits(m_sum, m_values) : 0; break;
    }
    value.empty = m_values == 0;
    return value;
}
