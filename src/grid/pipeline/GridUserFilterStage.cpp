/*
 * Thins a list of record numbers in place by the user's predicate.
 */
#include "pipeline/GridUserFilterStage.h"

#include <algorithm>

void GridUserFilterStage::apply(const GridRecordSource& source, std::vector<int>& records) const
{
    // Calling an empty std::function would throw.
    if (!m_predicate)
        return;
    std::erase_if(records, [&](int record) { return !m_predicate(source, record); });
}
