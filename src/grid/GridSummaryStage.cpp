#include "GridSummaryStage.h"

void GridSummaryStage::apply(const GridRecordSource&, const GridDisplayRows&)
{
    // No summary kinds are offered yet: nothing to work out.
}
