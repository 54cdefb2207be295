#pragma once

#include "core/GridColumn.h"

#include <QList>
#include <QLocale>
#include <QString>

class GridDisplayRows;
class GridGroupStage;
class GridRecordSource;
class GridSummaryStage;

// The last stage: what each display row shows in a column, as text. A data
// row shows its record's cell as the column formats it; a group row its
// grouping column's caption, value and count of data rows, then each group
// summary after its column's caption ("Type : lyceum (9)   Pupils, Sum:
// 1234"); a group footer its group's summary of the column. It reads the
// other stages as they stand, so it follows every rebuild.
class GridRowTexts final
{
public:
    GridRowTexts(const QList<GridColumn>& columns, const GridRecordSource& records, const GridGroupStage& groups,
                 const GridDisplayRows& rows, const GridSummaryStage& summaries);
    Q_DISABLE_COPY_MOVE(GridRowTexts)

    // The grouping column a group row stands for; -1 for any other row.
    int groupColumnOf(int displayRow) const;
    // Empty for a row that is not a group row.
    QString groupText(int displayRow, const QLocale& locale) const;
    QString displayText(int displayRow, int column, const QLocale& locale) const;

private:
    const QList<GridColumn>& m_columns;
    const GridRecordSource& m_records;
    const GridGroupStage& m_groups;
    const GridDisplayRows& m_rows;
    const GridSummaryStage& m_summaries;
};
