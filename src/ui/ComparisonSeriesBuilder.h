#pragma once

#include "ComparisonSeries.h"
#include "ComparisonTallies.h"

#include <QList>

#include <memory>
#include <vector>

class GridDataController;
class TDataM;

// The series the comparison panel shows for a focused row of a subject's
// grid: the row (a group row: its group's rows), the selected territory as
// a whole, its region when a district or city is selected, the country, and
// the row's school type across the country when all its rows share one.
// Every series is summed from the subject's school-level records; the
// selected territory is the territory table's current record at the depth
// TerritoryLevel. The tallies of a subject are worked out when it is first
// compared and kept while its records stay the same.
class ComparisonSeriesBuilder final
{
public:
    explicit ComparisonSeriesBuilder(TDataM& data);
    ~ComparisonSeriesBuilder();
    Q_DISABLE_COPY_MOVE(ComparisonSeriesBuilder)

    // Empty when there is nothing to compare: no row, the country selected,
    // or a grid bound to neither of the subject's tables.
    QList<ComparisonSeries> build(int subject, const GridDataController& grid, int displayRow);

private:
    const ComparisonTallies& tallies(int subject);
    QString territoryName(const QString& id) const;
    QString typeName(int type) const;
    // The records of the data rows a display row stands for: itself, or
    // every data row of its group.
    static std::vector<int> recordsOf(const GridDataController& grid, int displayRow);
    static QString groupName(const GridDataController& grid, int groupRow);

    TDataM& m_data;
    std::vector<std::unique_ptr<ComparisonTallies>> m_tallies;  // per subject, made on first use
};
