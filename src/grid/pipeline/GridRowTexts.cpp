/*
 * Chooses the text of a cell by the kind of its display row and fetches it from the stage that
 * holds the content. displayText is the general entry: it sends group rows to groupText, footers
 * to the summary stage and data rows to the record source. The object keeps references, so
 * everything given to the constructor must outlive it.
 */
#include "pipeline/GridRowTexts.h"

#include "pipeline/GridDisplayRows.h"
#include "pipeline/GridGroupStage.h"
#include "pipeline/GridSummaryStage.h"
#include "source/GridRecordSource.h"

GridRowTexts::GridRowTexts(const QList<GridColumn>& columns, const GridRecordSource& records,
                           const GridGroupStage& groups, const GridDisplayRows& rows, const GridSummaryStage& summaries)
    : m_columns(columns), m_records(records), m_groups(groups), m_rows(rows), m_summaries(summaries)
{}

int GridRowTexts::groupColumnOf(int displayRow) const
{
    if (displayRow < 0 || displayRow >= m_rows.count() || m_rows.at(displayRow).kind != GridRowKind::Group)
        return -1;
    // A group row's level is its index into the grouping columns, so the rows and the columns must
    // belong to the same build: after a change of columns the rows have to be rebuilt before this
    // is asked.
    return m_groups.columns()[static_cast<std::size_t>(m_rows.at(displayRow).level)];
}

QString GridRowTexts::groupText(int displayRow, const QLocale& locale) const
{
    const int column = groupColumnOf(displayRow);
    if (column < 0)
        return {};
    // Each summary names its column: with two summaries, which is whose.
    QString text = m_columns[column].caption + QStringLiteral(" : ")
                   + m_records.displayText(m_rows.at(displayRow).record, column, locale) + QStringLiteral(" (")
                   + QString::number(m_rows.dataRowsUnder(displayRow)) + QLatin1Char(')');
    // Runs in column order, not in grouping order, and columns without a summary for this group
    // add nothing.
    for (int c = 0; c < m_columns.size(); ++c) {
        const GridSummaryValue value = m_summaries.group(displayRow, c);
        if (value.kind != GridSummaryKind::None)
            text += QStringLiteral("   ") + m_columns[c].caption + QStringLiteral(", ")
                    + GridSummaryStage::name(value.kind) + QStringLiteral(": ")
                    + GridSummaryStage::text(value, m_columns[c], locale);
    }
    return text;
}

QString GridRowTexts::displayText(int displayRow, int column, const QLocale& locale) const
{
    if (displayRow < 0 || displayRow >= m_rows.count() || column < 0 || column >= m_columns.size())
        return {};
    const GridRow& row = m_rows.at(displayRow);
    switch (row.kind) {
    // The column plays no part here: a group row gives the same full text whichever column is
    // asked for.
    case GridRowKind::Group: return groupText(displayRow, locale);
    case GridRowKind::GroupFooter:  // its record is only the group's first
        // Summaries are looked up by the group's display row, which for a footer is its parent.
        return GridSummaryStage::text(m_summaries.group(row.parent, column), m_columns[column], locale);
    case GridRowKind::Data: break;
    }
    return m_records.displayText(row.record, column, locale);
}
