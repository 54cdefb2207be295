#pragma once

#include "SchoolEntry.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SchoolSnapshot;

// Every school of the result tables in name order, searchable by any part of
// its name. Names are compared folded: letter case folded, and the three
// apostrophes (U+0027, U+02BC, U+2019) taken as one; nothing else is folded.
// Built once from a snapshot, then read-only: any thread may search it.
class SchoolIndex final
{
public:
    struct Match
    {
        int school = -1;  // its position in name order
        int at = 0;       // where the query's first occurrence starts in the name
        int length = 0;   // its length, in UTF-16 units (the same in the name as folded)
    };
    struct Matches
    {
        int total = 0;             // every school that matches
        std::vector<Match> first;  // the first of them in name order, as many as asked for
    };

    SchoolIndex() = default;  // no schools
    Q_DISABLE_COPY_MOVE(SchoolIndex)

    // Dedupes the snapshot's rows into schools and orders them by name
    // (the grids' collation, then code points, then region, district and
    // type). Returns null when `cancel` is raised meanwhile.
    static std::unique_ptr<SchoolIndex> build(const SchoolSnapshot& snapshot,
                                              const std::atomic<bool>* cancel = nullptr);

    // The folded form of a text: one UTF-16 unit for each of its units.
    static QString fold(QStringView text);

    int size() const { return static_cast<int>(m_schools.size()); }
    const SchoolEntry& at(int school) const { return m_schools[static_cast<std::size_t>(school)]; }

    // The schools whose name holds `query` (folded), each once; the first
    // `limit` of them in name order. An empty query matches nothing.
    Matches find(QStringView query, int limit) const;

private:
    std::vector<SchoolEntry> m_schools;  // in name order
    // The folded names in name order, each ended by a line feed, which no
    // name holds: a match never runs from one name into the next.
    std::u16string m_folded;
    std::vector<std::uint32_t> m_start;  // where each name starts in m_folded, then its end
    // How often each unit occurs in m_folded: a search looks for the query's
    // rarest unit, which the processor finds many units at a time, and only
    // there compares the whole query.
    QHash<char16_t, std::uint32_t> m_unitCount;
};
