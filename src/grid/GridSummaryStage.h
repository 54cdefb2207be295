#pragma once

class GridDisplayRows;
class GridRecordSource;

// The summaries of the footer and of the group footers, worked out over the
// display rows. The grid computes none until a summary is chosen for a
// column, and then the display rows pass through unchanged: summaries are
// read beside the rows, never mixed into them.
class GridSummaryStage final
{
public:
    void apply(const GridRecordSource& source, const GridDisplayRows& rows);
};
