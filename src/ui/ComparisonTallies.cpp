/*
 * Counts every school record once into several groupings, so that later lookups are hash reads
 * instead of passes over the table. The counts are never updated: holds compares the table's
 * address and generation with those noted at construction, and a mismatch calls for a new object.
 */
#include "ComparisonTallies.h"

#include "TMemTable.h"

namespace {

// Returned for missing keys, so the lookups can hand out references without inserting anything.
const BandTally kNone;

}  // namespace

ComparisonTallies::ComparisonTallies(const TMemTable& schools)
    : m_table(&schools), m_generation(schools.recordsGeneration())
{
    const BandTally::Fields fields = BandTally::Fields::of(schools);
    const int id = schools.fieldIndex(u"ID");
    const int parentId = schools.fieldIndex(u"ParentID");
    const int type = schools.fieldIndex(u"ScTypeID");
    for (int r = 0; r < schools.recordCount(); ++r) {
        BandTally one;
        one.add(schools, fields, r);
        const QString district = schools.text(r, id).toString();
        // operator[] creates an empty tally the first time a key is met, so no grouping needs
        // setting up beforehand.
        m_byDistrictType[district][schools.integer(r, type)].add(one);
        m_byDistrict[district].add(one);
        m_byRegion[schools.text(r, parentId).toString()].add(one);
        m_byType[schools.integer(r, type)].add(one);
        m_country.add(one);
    }
}

bool ComparisonTallies::holds(const TMemTable& schools) const
{
    return &schools == m_table && schools.recordsGeneration() == m_generation;
}

const BandTally& ComparisonTallies::find(const auto& hash, const auto& key)
{
    const auto it = hash.constFind(key);
    return it == hash.cend() ? kNone : *it;
}

const BandTally& ComparisonTallies::districtType(const QString& district, int type) const
{
    const auto it = m_byDistrictType.constFind(district);
    return it == m_byDistrictType.cend() ? kNone : find(*it, type);
}

const BandTally& ComparisonTallies::district(const QString& district) const
{
    return find(m_byDistrict, district);
}

const BandTally& ComparisonTallies::region(const QString& region) const
{
    return find(m_byRegion, region);
}

const BandTally& ComparisonTallies::schoolType(int type) const
{
    return find(m_byType, type);
}
