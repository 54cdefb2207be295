/*
 * Turns one display row of a grid into the list of series to compare. build checks its input,
 * resolves the row to record numbers through recordsOf, sums those into the first series and
 * appends the wider ones from a ComparisonTallies. Those totals come from the subject's school
 * table even when the grid is bound to the district table. They are cached per subject, and
 * tallies() replaces them once the table no longer matches.
 */
#include "ComparisonSeriesBuilder.h"

#include "dm.h"
#include "pipeline/GridDataController.h"

#include <QStringList>

namespace {

const QString kCountryId = QStringLiteral("0000000000");

}  // namespace

ComparisonSeriesBuilder::ComparisonSeriesBuilder(TDataM& data) : m_data(data), m_tallies(kSubjectCount) {}

ComparisonSeriesBuilder::~ComparisonSeriesBuilder() = default;

// `subject` must lie within kSubjectCount, which build checks first. The reference holds until a
// later call for the same subject finds the records changed and replaces the object.
const ComparisonTallies& ComparisonSeriesBuilder::tallies(int subject)
{
    std::unique_ptr<ComparisonTallies>& kept = m_tallies[static_cast<std::size_t>(subject)];
    const TMemTable& schools = m_data.schoolTable(subject);
    if (!kept || !kept->holds(schools))
        kept = std::make_unique<ComparisonTallies>(schools);
    return *kept;
}

QString ComparisonSeriesBuilder::territoryName(const QString& id) const
{
    return m_data.mdRegions.Lookup(u"ID", id, u"TerName").toString();
}

QString ComparisonSeriesBuilder::typeName(int type) const
{
    return m_data.mdSCType.Lookup(u"TypeID", type, u"TypeName").toString();
}

// A data row gives its own record, and a group footer is first traced to its group through its
// parent. With rows group 0, data 1, data 2 and footer 3, asking for row 3 yields the records of
// rows 1 and 2; the footer is in the group but is not a data row.
std::vector<int> ComparisonSeriesBuilder::recordsOf(const GridDataController& grid, int displayRow)
{
    int group = displayRow;
    if (grid.row(displayRow).kind == GridRowKind::Data)
        return {grid.row(displayRow).record};
    if (grid.row(displayRow).kind == GridRowKind::GroupFooter)
        group = grid.row(displayRow).parent;
    // A group's rows follow it in depth-first order.
    const auto inGroup = [&](int row) {
        // Climbs the whole parent chain, so rows inside nested subgroups count too. A negative
        // parent marks the top level.
        for (int up = grid.row(row).parent; up >= 0; up = grid.row(up).parent) {
            if (up == group)
                return true;
        }
        return false;
    };
    std::vector<int> records;
    for (int r = group + 1; r < grid.rowCount() && inGroup(r); ++r) {
        if (grid.row(r).kind == GridRowKind::Data)
            records.push_back(grid.row(r).record);
    }
    return records;
}

QString ComparisonSeriesBuilder::groupName(const GridDataController& grid, int groupRow)
{
    // Outermost level first: "Тип: ліцей; взяли участь: 25".
    QStringList levels;
    // Climbs from the inner group outwards; prepending turns that into outermost first. Each
    // level's value is the display text of the row holding the group's record.
    for (int g = groupRow; g >= 0; g = grid.row(g).parent) {
        const int column = grid.groupColumnOf(g);
        const int firstRow = grid.rowOfRecord(grid.row(g).record);
        levels.prepend(QStringLiteral("%1: %2").arg(grid.column(column).caption, grid.displayText(firstRow, column)));
    }
    return levels.join(QStringLiteral("; "));
}

QList<ComparisonSeries> ComparisonSeriesBuilder::build(int subject, const GridDataController& grid, int displayRow)
{
    if (subject < 0 || subject >= kSubjectCount || displayRow < 0 || displayRow >= grid.rowCount())
        return {};
    const TMemTable* table = grid.dataSet();
    // Compares addresses, not contents: the grid must be bound to this very table object.
    const bool schoolLevel = table == &m_data.schoolTable(subject);
    if (!table || (!schoolLevel && table != &m_data.districtTable(subject)))
        return {};
    const TMemTable& regions = m_data.mdRegions;
    if (TerritoryLevel < 1 || regions.currentRecord() < 0)
        return {};
    const std::vector<int> records = recordsOf(grid, displayRow);
    if (records.empty())
        return {};

    const ComparisonTallies& counted = tallies(subject);
    const int idField = table->fieldIndex(u"ID");
    const int typeField = table->fieldIndex(u"ScTypeID");
    const BandTally::Fields fields = BandTally::Fields::of(*table);
    ComparisonSeries row{ComparisonSeries::Kind::Row, {}, {}};
    const int firstType = table->integer(records.front(), typeField);
    bool oneType = true;
    // A school record adds its own figures. A district-level record stands for one district and
    // type, so its figures are looked up in the school totals. Types 1, 1, 2 leave oneType false,
    // and the school type series is then left out.
    for (int record : records) {
        const int type = table->integer(record, typeField);
        oneType = oneType && type == firstType;
        if (schoolLevel)
            row.tally.add(*table, fields, record);
        else
            row.tally.add(counted.districtType(table->text(record, idField).toString(), type));
    }
    if (grid.row(displayRow).kind != GridRowKind::Data) {
        const int group = grid.row(displayRow).kind == GridRowKind::Group ? displayRow : grid.row(displayRow).parent;
        row.name = groupName(grid, group);
    } else {
        const QString name = table->text(records.front(), table->fieldIndex(u"SCName")).toString();
        row.name = schoolLevel ? name : QStringLiteral("%1: %2").arg(name, typeName(firstType));
    }

    const QString id = regions.FieldValue(u"ID").toString();
    QList<ComparisonSeries> series{row};
    // At level 1 the current record is itself the region, so a separate region series would repeat
    // it: the list has at most four entries, against five at deeper levels.
    if (TerritoryLevel == 1) {
        series.append({ComparisonSeries::Kind::Territory, territoryName(id), counted.region(id)});
    } else {
        const QString region = regions.FieldValue(u"ParentID").toString();
        series.append({ComparisonSeries::Kind::Territory, territoryName(id), counted.district(id)});
        series.append({ComparisonSeries::Kind::Region, territoryName(region), counted.region(region)});
    }
    const QString country = territoryName(kCountryId);
    series.append({ComparisonSeries::Kind::Country, country, counted.country()});
    if (oneType) {
        series.append({ComparisonSeries::Kind::SchoolType, QStringLiteral("%1: %2").arg(country, typeName(firstType)),
                       counted.schoolType(firstType)});
    }
    return series;
}
