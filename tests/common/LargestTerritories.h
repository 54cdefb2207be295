#pragma once

#include "dm.h"
#include "TMemTable.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QStringView>

// The territories of the shipped data whose grids are the largest, for the
// export's checks and its benchmark. A result record's ID is its district,
// its ParentID the district's region.
namespace LargestTerritories {

// The territory most records of `table` name in `fieldName`.
inline QString commonest(const TMemTable& table, QStringView fieldName)
{
    const int field = table.fieldIndex(fieldName);
    QHash<QString, int> counts;
    QString best;
    for (int r = 0; r < table.recordCount(); ++r) {
        const QString id = table.text(r, field).toString();
        if (++counts[id] > counts.value(best))
            best = id;
    }
    return best;
}

// The region with the most district rows in `subject`'s tables.
inline QString region(TDataM& data, int subject)
{
    return commonest(data.districtTable(subject), u"ParentID");
}

// The district with the most schools in `subject`'s tables.
inline QString district(TDataM& data, int subject)
{
    return commonest(data.schoolTable(subject), u"ID");
}

// Moves the territory tree to `id` as a click would, and lets the grids follow.
inline void focus(const QString& id)
{
    TMemTable& regions = DataM->mdRegions;
    regions.setCurrentRecord(regions.findVisible(regions.fieldIndex(u"ID"), id));
    QCoreApplication::processEvents();
}

}  // namespace LargestTerritories
