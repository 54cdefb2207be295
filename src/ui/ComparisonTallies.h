#pragma once

#include "BandTally.h"

#include <QHash>
#include <QString>

#include <cstdint>

class TMemTable;

// The band tallies of one subject's school-level table by district and
// school type, by district, by region, by school type and for the whole
// country, worked out in one pass over the records. A district row of the
// district-level table is its district and type here, so it agrees with
// its schools.
class ComparisonTallies final
{
public:
    explicit ComparisonTallies(const TMemTable& schools);

    // Whether the table's records are still the ones counted.
    bool holds(const TMemTable& schools) const;

    // Empty tallies for what the table does not hold.
    const BandTally& districtType(const QString& district, int type) const;
    const BandTally& district(const QString& district) const;
    const BandTally& region(const QString& region) const;
    const BandTally& schoolType(int type) const;
    const BandTally& country() const { return m_country; }

private:
    static const BandTally& find(const auto& hash, const auto& key);

    const TMemTable* m_table;
    std::uint64_t m_generation;
    QHash<QString, QHash<int, BandTally>> m_byDistrictType;
    QHash<QString, BandTally> m_byDistrict;
    QHash<QString, BandTally> m_byRegion;
    QHash<int, BandTally> m_byType;
    BandTally m_country;
};
