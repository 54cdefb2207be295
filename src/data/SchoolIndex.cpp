/*
 * Turns a snapshot's rows into a sorted list of schools and answers substring queries over their
 * names. build() merges rows that agree in district, type and exact name, sorts the schools by
 * precomputed collation keys, and lays the folded names end to end in one buffer with a table of
 * offsets beside it. find() folds the query the same way, scans the buffer for one chosen unit and
 * maps a match back to its school through the offsets. Both depend on folding unit for unit, so
 * that a position in a folded name is also the position in the name as shown.
 */
#include "SchoolIndex.h"

#include "core/GridCollation.h"
#include "SchoolSnapshot.h"

#include <QCollator>
#include <QHash>

#include <algorithm>
#include <climits>
#include <numeric>

namespace {

constexpr char16_t kSeparator = u'\n';
constexpr int kStepsPerCancelLook = 256;

// A school as the rows name it, its name a view into the snapshot.
struct SchoolKey
{
    // Points into the snapshot's `names`, which must not change while a key is in use.
    QStringView name;
    int district;
    int type;

    friend bool operator==(const SchoolKey& a, const SchoolKey& b)
    {
        return a.district == b.district && a.type == b.type && a.name == b.name;
    }
};

// Covers the same three fields as operator==, so equal keys hash alike; QHash finds it by
// argument-dependent lookup.
size_t qHash(const SchoolKey& key, size_t seed)
{
    return qHashMulti(seed, key.name, key.district, key.type);
}

// Works on single UTF-16 units: a surrogate half folds to itself, so letters beyond U+FFFF keep
// their case.
char16_t foldUnit(char16_t unit)
{
    switch (unit) {
    case u'\u02BC':
    case u'\u2019': return u'\'';
    default: break;
    }
    const char32_t folded = QChar::toCaseFolded(static_cast<char32_t>(unit));
    // A folded form that needs two units is refused, since it would shift every later position in
    // the name.
    return folded <= 0xFFFF ? static_cast<char16_t>(folded) : unit;
}

// A null flag means the build cannot be cancelled. Relaxed order is enough because the flag guards
// no other data.
bool cancelled(const std::atomic<bool>* cancel)
{
    return cancel && cancel->load(std::memory_order_relaxed);
}

}  // namespace

QString SchoolIndex::fold(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < text.size(); ++i)
        to[i] = foldUnit(text.utf16()[i]);
    return out;
}

std::unique_ptr<SchoolIndex> SchoolIndex::build(const SchoolSnapshot& snapshot, const std::atomic<bool>* cancel)
{
    const auto territoryName = [&](const QString& code) {
        const auto it = snapshot.territories.constFind(code);
        return it == snapshot.territories.cend() ? code : it->name;
    };

    // Each school once, with its record in every subject it took part in.
    std::vector<SchoolEntry> schools;
    // Holds positions rather than pointers, because `schools` reallocates as it grows.
    QHash<SchoolKey, int> schoolOf;
    QHash<QString, QString> regionOfDistrict;  // the region's name, by district code
    std::vector<QStringView> names;            // by school, views into the snapshot
    for (std::size_t i = 0; i < snapshot.rows.size(); ++i) {
        if (i % kStepsPerCancelLook == 0 && cancelled(cancel))
            return nullptr;
        const SchoolSnapshot::Row& row = snapshot.rows[i];
        const SchoolKey key{snapshot.name(row), row.district, row.type};
        auto it = schoolOf.constFind(key);
        if (it == schoolOf.cend()) {
            SchoolEntry e;
            e.name = key.name.toString();
            e.districtId = snapshot.codes[static_cast<std::size_t>(row.district)];
            e.districtName = territoryName(e.districtId);
            auto region = regionOfDistrict.constFind(e.districtId);
            if (region == regionOfDistrict.cend()) {
                // The region is the district's parent territory; the record's
                // own ParentID stands in for a district the table lacks.
                const auto district = snapshot.territories.constFind(e.districtId);
                // The answer is cached by district code, so for a district missing from the
                // territory table the first of its rows decides the region of all its schools.
                const QString regionCode = district != snapshot.territories.cend()
                                               ? district->parentCode
                                               : snapshot.codes[static_cast<std::size_t>(row.region)];
                region = regionOfDistrict.insert(e.districtId, territoryName(regionCode));
            }
            e.regionName = *region;
            e.type = row.type;
            e.typeName = snapshot.typeNames.value(row.type, QString::number(row.type));
            // The array starts as zeros, and 0 is a valid record number, so absence has to be
            // written explicitly.
            e.records.fill(-1);
            it = schoolOf.insert(key, static_cast<int>(schools.size()));
            schools.push_back(std::move(e));
            names.push_back(key.name);
        }
        // Taken only after the push_back above, which may have moved the entries.
        SchoolEntry& school = schools[static_cast<std::size_t>(*it)];
        if (row.subject >= 0 && row.subject < kSubjectCount) {
            int& record = school.records[static_cast<std::size_t>(row.subject)];
            if (record < 0)  // the first, should a subject list a school twice
                record = row.record;
        }
    }
    schoolOf.clear();

    // Collation keys, one a distinct name.
    QCollator collator = GridCollation::collator();
    // Making a sort key costs far more than comparing two, so schools that share a name share one
    // key, and the sort works on key numbers.
    QHash<QStringView, int> keyOfName;
    std::vector<int> keyOfSchool(schools.size());
    std::vector<QCollatorSortKey> keys;
    for (std::size_t s = 0; s < schools.size(); ++s) {
        if (s % kStepsPerCancelLook == 0 && cancelled(cancel))
            return nullptr;
        auto it = keyOfName.constFind(names[s]);
        if (it == keyOfName.cend()) {
            it = keyOfName.insert(names[s], static_cast<int>(keys.size()));
            keys.push_back(collator.sortKey(schools[s].name));
        }
        keyOfSchool[s] = *it;
    }

    std::vector<int> order(schools.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const SchoolEntry& x = schools[static_cast<std::size_t>(a)];
        const SchoolEntry& y = schools[static_cast<std::size_t>(b)];
        const int ka = keyOfSchool[static_cast<std::size_t>(a)];
        const int kb = keyOfSchool[static_cast<std::size_t>(b)];
        // Equal key numbers mean identical names, so the comparison goes straight on to the
        // tie-breakers.
        if (ka != kb) {
            if (const int c = keys[static_cast<std::size_t>(ka)].compare(keys[static_cast<std::size_t>(kb)]))
                return c < 0;
        }
        if (const int c = x.name.compare(y.name, Qt::CaseSensitive))
            return c < 0;
        if (const int c = GridCollation::compare(collator, x.regionName, y.regionName))
            return c < 0;
        if (const int c = GridCollation::compare(collator, x.districtName, y.districtName))
            return c < 0;
        return x.type < y.type;
    });
    // The sort itself does not look at the flag, so a cancel raised during it is noticed here.
    if (cancelled(cancel))
        return nullptr;

    auto index = std::make_unique<SchoolIndex>();
    index->m_schools.reserve(schools.size());
    index->m_start.reserve(schools.size() + 1);
    // For the names "AB" and "C" this gives 2 + 3 = 5 units: the buffer becomes "ab", line feed,
    // "c", line feed, and m_start becomes 0, 3, 5.
    std::size_t foldedUnits = schools.size();  // the separators
    for (const SchoolEntry& school : schools)
        foldedUnits += static_cast<std::size_t>(school.name.size());
    index->m_folded.reserve(foldedUnits);
    for (int s : order) {
        SchoolEntry& school = schools[static_cast<std::size_t>(s)];
        index->m_start.push_back(static_cast<std::uint32_t>(index->m_folded.size()));
        for (const QChar c : school.name) {
            const char16_t unit = foldUnit(c.unicode());
            index->m_folded.push_back(unit);
            // Separators are left out of the counts, which is how find() rejects a query
            // containing a line feed.
            ++index->m_unitCount[unit];
        }
        index->m_folded.push_back(kSeparator);
        // `order` holds each position once, so no entry is read after being moved from.
        index->m_schools.push_back(std::move(school));
    }
    // The closing offset lets find() read m_start[school + 1] for the last school too.
    index->m_start.push_back(static_cast<std::uint32_t>(index->m_folded.size()));
    return index;
}

// Example: the names "school 1" and "school 12" start at 0 and 9, and the query is "12". The unit
// '2' occurs once and '1' twice, so '2' is the anchor, at offset 1 in the query. It is hit at 17,
// the candidate start is 16, and the match is school 1, at 7, length 2.
SchoolIndex::Matches SchoolIndex::find(QStringView query, int limit) const
{
    Matches matches;
    const QString folded = fold(query);
    if (folded.isEmpty())
        return matches;
    // The rarest unit of the query anchors it; a unit no name holds (the
    // separator among them) means no match.
    qsizetype anchor = 0;
    std::uint32_t fewest = UINT32_MAX;
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const std::uint32_t count = m_unitCount.value(folded[i].unicode(), 0);
        if (count < fewest) {
            fewest = count;
            anchor = i;
        }
    }
    if (fewest == 0)
        return matches;
    const QChar anchorUnit = folded[anchor];
    const QStringView names(m_folded.data(), static_cast<qsizetype>(m_folded.size()));
    std::size_t school = 0;  // the name the scan is in; it only moves forward
    // Starting at `anchor` keeps `at` from going negative: a query cannot begin before the buffer
    // does.
    for (qsizetype scan = anchor, hit; (hit = names.indexOf(anchorUnit, scan)) >= 0;) {
        const qsizetype at = hit - anchor;
        if (!names.sliced(at).startsWith(folded)) {
            scan = hit + 1;
            continue;
        }
        // The name the match lies in (it holds no separator, so it cannot
        // run into the next); the search goes on after it, so that a school
        // counts once.
        while (m_start[school + 1] <= static_cast<std::uint32_t>(at))
            ++school;
        // Counting goes on past `limit`; only the stored matches stop there.
        ++matches.total;
        if (static_cast<int>(matches.first.size()) < limit)
            matches.first.push_back(
                {static_cast<int>(school), static_cast<int>(at - m_start[school]), static_cast<int>(folded.size())});
        // The earliest place the anchor can stand in a match within the next name. After the last
        // name this lies at or beyond the buffer's end and the scan finishes.
        scan = static_cast<qsizetype>(m_start[school + 1]) + anchor;
    }
    return matches;
}
