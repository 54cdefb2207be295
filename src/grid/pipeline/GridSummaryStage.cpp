/*
 * Works out footer and group summaries in one pass over the display rows and keeps them as plain
 * values to be read by column or by display row. The column count comes first, because it sizes
 * the kind lists and clears them; then the kinds are set, and apply() fills the results. A change
 * of kind or of the rows shows only after the next apply(). The group results also feed
 * groupRanks(), which turns them into one rank per record, the shape a sort by ranks takes.
 */
#include "pipeline/GridSummaryStage.h"

#include "Decimal4.h"
#include "pipeline/GridDisplayRows.h"
#include "source/GridRecordSource.h"
#include "texts/GridTextRegistry.h"
#include "TMemTable.h"

#include <algorithm>
#include <numeric>

namespace {

// A column outside the list reads as None, so callers need no range check of their own.
GridSummaryKind kindAt(const std::vector<GridSummaryKind>& kinds, int column)
{
    return column >= 0 && static_cast<std::size_t>(column) < kinds.size() ? kinds[static_cast<std::size_t>(column)]
                                                                          : GridSummaryKind::None;
}

// A column outside the list is ignored: the list never grows here, so a kind set before
// setColumnCount() is lost.
void setKindAt(std::vector<GridSummaryKind>& kinds, int column, GridSummaryKind kind)
{
    if (column >= 0 && static_cast<std::size_t>(column) < kinds.size())
        kinds[static_cast<std::size_t>(column)] = kind;
}

// Adds a record's value of one field: integers as whole units, decimals as
// they are held; nulls and texts only count as a row.
void addRecord(GridSummaryAccumulator& acc, const TMemTable& table, int field, int record)
{
    // The row is counted before the null test, so a null still adds to the number of rows. A field
    // of -1 stops right after it.
    acc.addRow();
    if (field < 0 || table.isNull(record, field))
        return;
    switch (table.fields()[field].type) {
    case FieldType::Integer:
        // Integers are scaled to the ten-thousandths that decimals use, so 3 goes in as 30000 and
        // one accumulator serves both types. The cast comes first, so that the product is formed
        // in 64 bits.
        acc.addValue(static_cast<std::int64_t>(table.integer(record, field)) * Decimal4::kUnitsPerOne);
        break;
    case FieldType::Decimal: acc.addValue(table.decimal(record, field).units()); break;
    case FieldType::Text: break;
    }
}

}  // namespace

// Starts over for a new set of columns: every kind goes back to None and the old results go, since
// both are indexed by column. A negative count is taken as zero.
void GridSummaryStage::setColumnCount(int count)
{
    m_footerKinds.assign(static_cast<std::size_t>(std::max(count, 0)), GridSummaryKind::None);
    m_groupKinds = m_footerKinds;
    m_footer.clear();
    m_groups.clear();
    m_groupSlot.clear();
}

GridSummaryKind GridSummaryStage::footerKind(int column) const
{
    return kindAt(m_footerKinds, column);
}

GridSummaryKind GridSummaryStage::groupKind(int column) const
{
    return kindAt(m_groupKinds, column);
}

void GridSummaryStage::setFooterKind(int column, GridSummaryKind kind)
{
    setKindAt(m_footerKinds, column, kind);
}

void GridSummaryStage::setGroupKind(int column, GridSummaryKind kind)
{
    setKindAt(m_groupKinds, column, kind);
}

// Rebuilds all results from nothing. The accumulators are local and cover only the columns that
// have a summary; their results are then spread over vectors as wide as the column count, so that
// the readers can index by column directly.
void GridSummaryStage::apply(const GridRecordSource& source, const GridDisplayRows& rows)
{
    const int columns = static_cast<int>(m_footerKinds.size());
    // Sized before the early returns below, so that without a table or a kind the readers find
    // default values instead of the last run's.
    m_footer.assign(static_cast<std::size_t>(columns), {});
    m_groups.clear();
    m_groupSlot.assign(static_cast<std::size_t>(rows.count()), -1);
    const TMemTable* table = source.table();
    if (!table)
        return;
    // The columns with a summary are gathered once, so the loop over the rows does no work for the
    // others.
    std::vector<int> footerColumns;
    std::vector<int> groupColumns;
    for (int c = 0; c < columns; ++c) {
        if (footerKind(c) != GridSummaryKind::None)
            footerColumns.push_back(c);
        if (groupKind(c) != GridSummaryKind::None)
            groupColumns.push_back(c);
    }
    if (footerColumns.empty() && groupColumns.empty())
        return;
    // A lookup column counts rows only: it shows texts.
    auto fieldOf = [&](int c) { return source.isLookup(c) ? -1 : std::max(source.fieldOf(c), -1); };

    std::vector<GridSummaryAccumulator> footer(footerColumns.size());
    std::vector<std::vector<GridSummaryAccumulator>> groups;
    std::vector<int> groupRows;
    // A group row must come before the data rows under it: its slot is given when the loop meets
    // it, and the data rows then index by that slot.
    for (int r = 0; r < rows.count(); ++r) {
        const GridRow& row = rows.at(r);
        if (row.kind == GridRowKind::Group && !groupColumns.empty()) {
            // Slots number the group rows in display order. For the rows group, data, data, group,
            // data the slots are 0, -1, -1, 1, -1.
            m_groupSlot[static_cast<std::size_t>(r)] = static_cast<int>(groups.size());
            groups.emplace_back(groupColumns.size());
            groupRows.push_back(r);
        }
        if (row.kind != GridRowKind::Data)
            continue;
        for (std::size_t i = 0; i < footerColumns.size(); ++i)
            addRecord(footer[i], *table, fieldOf(footerColumns[i]), row.record);
        // Climbs from the data row through all its enclosing groups, so with two grouping levels a
        // record is added to its inner group and to the outer one. Outer sums thus come from the
        // records, not from the inner results.
        for (int p = row.parent; p >= 0 && !groupColumns.empty(); p = rows.at(p).parent) {
            std::vector<GridSummaryAccumulator>& acc =
                groups[static_cast<std::size_t>(m_groupSlot[static_cast<std::size_t>(p)])];
            for (std::size_t i = 0; i < groupColumns.size(); ++i)
                addRecord(acc[i], *table, fieldOf(groupColumns[i]), row.record);
        }
    }
    // From position in the short list back to column index; columns without a kind keep the
    // default value.
    for (std::size_t i = 0; i < footerColumns.size(); ++i)
        m_footer[static_cast<std::size_t>(footerColumns[i])] = footer[i].result(footerKind(footerColumns[i]));
    m_groups.assign(groups.size(), std::vector<GridSummaryValue>(static_cast<std::size_t>(columns)));
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (std::size_t i = 0; i < groupColumns.size(); ++i)
            m_groups[g][static_cast<std::size_t>(groupColumns[i])] = groups[g][i].result(groupKind(groupColumns[i]));
    }
}

GridSummaryValue GridSummaryStage::footer(int column) const
{
    if (column < 0 || static_cast<std::size_t>(column) >= m_footer.size())
        return {};
    return m_footer[static_cast<std::size_t>(column)];
}

// `displayRow` counts in the rows given to the last apply(). A row that is no group has slot -1
// and gives a default value, as does an index out of range.
GridSummaryValue GridSummaryStage::group(int displayRow, int column) const
{
    if (displayRow < 0 || static_cast<std::size_t>(displayRow) >= m_groupSlot.size())
        return {};
    const int slot = m_groupSlot[static_cast<std::size_t>(displayRow)];
    if (slot < 0 || column < 0 || static_cast<std::size_t>(column) >= m_groups[static_cast<std::size_t>(slot)].size())
        return {};
    return m_groups[static_cast<std::size_t>(slot)][static_cast<std::size_t>(column)];
}

// Each group of `level` ranked by its summary of `summaryColumn` (empty
// summaries first, equal ones in their present order), given to every
// record of the group.
std::vector<int> GridSummaryStage::groupRanks(const GridDisplayRows& rows, int level, int summaryColumn,
                                              int recordCount) const
{
    // The display rows of the wanted groups. They must be the rows of the last apply(), because
    // group() below looks summaries up by display row.
    std::vector<int> groups;
    for (int r = 0; r < rows.count(); ++r) {
        if (rows.at(r).kind == GridRowKind::Group && rows.at(r).level == level)
            groups.push_back(r);
    }
    // The flag sorts before the number, and false before true, so empty summaries lead. Sums of
    // 50, none and 20 order the groups as 1, 2, 0.
    std::vector<std::pair<bool, std::int64_t>> keys;
    for (const int g : groups) {
        const GridSummaryValue v = group(g, summaryColumn);
        keys.emplace_back(!v.empty, v.units);
    }
    std::vector<int> byValue(groups.size());
    std::iota(byValue.begin(), byValue.end(), 0);
    std::stable_sort(byValue.begin(), byValue.end(), [&](int a, int b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    // Turns the order round into a rank for each group's display row: the order 1, 2, 0 gives
    // group 0 rank 2, group 1 rank 0 and group 2 rank 1.
    std::vector<int> rankOfRow(static_cast<std::size_t>(rows.count()), -1);
    for (std::size_t i = 0; i < byValue.size(); ++i)
        rankOfRow[static_cast<std::size_t>(groups[static_cast<std::size_t>(byValue[i])])] = static_cast<int>(i);
    // Indexed by record, not by display row, so `recordCount` must be greater than every record
    // number in the rows.
    std::vector<int> rankOfRecord(static_cast<std::size_t>(recordCount), -1);
    for (int r = 0; r < rows.count(); ++r) {
        if (rows.at(r).kind != GridRowKind::Data)
            continue;
        // Passes over deeper groups until the one at `level`; the climb ends at -1 when the record
        // has no such group.
        int p = rows.at(r).parent;
        while (p >= 0 && rows.at(p).level != level)
            p = rows.at(p).parent;
        if (p >= 0)
            rankOfRecord[static_cast<std::size_t>(rows.at(r).record)] = rankOfRow[static_cast<std::size_t>(p)];
    }
    return rankOfRecord;
}

QString GridSummaryStage::text(const GridSummaryValue& value, const GridColumn& column, const QLocale& locale)
{
    if (value.empty || value.kind == GridSummaryKind::None)
        return {};
    const GridDisplayFormat& format = column.format;
    const Decimal4 units = Decimal4::fromUnits(value.units);
    switch (value.kind) {
    // A count's units are the number of rows itself, not ten-thousandths, so they are printed
    // unscaled.
    case GridSummaryKind::Count: return QString::number(value.units);
    case GridSummaryKind::Average:
        return GridDisplayFormat::fromMask(format.groupsThousands() ? u",0.00" : u"0.00")
            .format(QVariant::fromValue(units), locale);
    // Sum, Min and Max come here, as None has returned above.
    default:
        // A whole sum of integers shows as the column's integers do.
        if (format.decimals() == 0 && value.units % Decimal4::kUnitsPerOne == 0)
            return format.format(QVariant::fromValue<qlonglong>(value.units / Decimal4::kUnitsPerOne), locale);
        // With a fraction left the value stays a decimal: 125000 units leave 5000 after the
        // division, so the format gets 12.5.
        return format.format(QVariant::fromValue(units), locale);
    }
}

QString GridSummaryStage::name(GridSummaryKind kind)
{
    switch (kind) {
    case GridSummaryKind::Sum: return GridTextRegistry::text(GridText::FooterMenuSum);
    case GridSummaryKind::Min: return GridTextRegistry::text(GridText::FooterMenuMin);
    case GridSummaryKind::Max: return GridTextRegistry::text(GridText::FooterMenuMax);
    case GridSummaryKind::Count: return GridTextRegistry::text(GridText::FooterMenuCount);
    case GridSummaryKind::Average: return GridTextRegistry::text(GridText::FooterMenuAverage);
    // None leaves the switch for the text after it.
    case GridSummaryKind::None: break;
    }
    return GridTextRegistry::text(GridText::FooterMenuNone);
}
