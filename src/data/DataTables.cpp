/*
 * Describes the tables in static lists that are built on first use and then shared by reference.
 * The entry list joins two hand-written lookup tables with rows derived from SubjectCatalogue, and
 * find() searches that list. An entry's position matters: FolderDataSet keeps its own lists
 * parallel to this one.
 */
#include "DataTables.h"

#include "dm.h"
#include "SubjectCatalogue.h"

namespace DataTables {

const QList<FieldDef>& declaredFields(Kind kind)
{
    static const QList<FieldDef> territories{
        FieldDef::text(QStringLiteral("ID"), 10),
        FieldDef::text(QStringLiteral("ParentID"), 10),
        FieldDef::text(QStringLiteral("TerName"), 150),
    };
    static const QList<FieldDef> schoolTypes{
        FieldDef::integer(QStringLiteral("TypeID")),
        FieldDef::text(QStringLiteral("TypeName"), 70),
    };
    // Built by a lambda so that the ten percentage columns can come from a loop. The order is ID,
    // ParentID, SCName, ScTypeID, C1Per to C10Per, then C: fifteen fields.
    static const QList<FieldDef> results = [] {
        QList<FieldDef> fields{
            FieldDef::text(QStringLiteral("ID"), 10),
            FieldDef::text(QStringLiteral("ParentID"), 10),
            FieldDef::text(QStringLiteral("SCName"), 255),
            FieldDef::integer(QStringLiteral("ScTypeID")),
        };
        for (int k = 1; k <= 10; ++k)
            fields.append(FieldDef::decimal(QStringLiteral("C%1Per").arg(k)));
        fields.append(FieldDef::integer(QStringLiteral("C")));
        return fields;
    }();
    switch (kind) {
    case Kind::Territories: return territories;
    case Kind::SchoolTypes: return schoolTypes;
    case Kind::SchoolResults:
    case Kind::DistrictResults: return results;
    }
    // Reached only with a value outside the enumeration, since the switch returns for each of the
    // four kinds.
    return results;
}

const std::vector<Entry>& inLoadOrder()
{
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> list{
            {"mdRegions", "dsRegions", "MDREGIONS", Kind::Territories, 787, -1, &TDataM::mdRegions, &TDataM::dsRegions},
            {"mdSCType", "dsSCType", "MDSCTYPE", Kind::SchoolTypes, 14, -1, &TDataM::mdSCType, &TDataM::dsSCType},
        };
        auto add = [&list](const Subject::Level& level, Kind kind, int subject) {
            list.push_back({level.tableName, level.sourceName, level.resource, kind, level.records, subject,
                            level.table, level.source});
        };
        // Two passes rather than one, so that the school tables all precede the district tables:
        // subject s stands at index 2 + s and, with 13 subjects, again at 15 + s.
        for (int s = 0; s < kSubjectCount; ++s)
            add(SubjectCatalogue[static_cast<std::size_t>(s)].school, Kind::SchoolResults, s);
        for (int s = 0; s < kSubjectCount; ++s)
            add(SubjectCatalogue[static_cast<std::size_t>(s)].district, Kind::DistrictResults, s);
        return list;
    }();
    return entries;
}

// A linear search in load order: the first entry matching by either name wins, and no match gives
// null. The data source name is not compared.
const Entry* find(QAnyStringView name)
{
    for (const Entry& e : inLoadOrder()) {
        if (QAnyStringView::compare(name, QLatin1String(e.name), Qt::CaseInsensitive) == 0
            || QAnyStringView::compare(name, QLatin1String(e.resource), Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

}  // namespace DataTables
