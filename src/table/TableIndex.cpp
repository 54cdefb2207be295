/*
 * Groups a table's records by the text values of chosen fields and answers lookups from that
 * grouping. build gives each record a group through an open-addressed slot table, then lays the
 * record numbers out group by group; find hashes a key the same way and returns that group's
 * slice. Values are compared by reading them from the table, so the table must stay in place while
 * the index is used.
 */
#include "TableIndex.h"

#include "TMemTable.h"

#include <QHashFunctions>

namespace {

constexpr std::uint32_t kNullHash = 0x9e3779b9u;

// Order counts: the running seed is shifted into each step, so swapping the values of two fields
// normally gives another hash.
std::uint32_t combine(std::uint32_t seed, std::uint32_t value)
{
    return seed ^ (value + 0x9e3779b9u + (seed << 6) + (seed >> 2));
}

// A null may share its hash with some text; the equality checks compare nullness too, so that
// costs only a comparison. The seed is fixed at 0 because record and key hashes must agree.
std::uint32_t hashValue(std::optional<QStringView> value)
{
    return value ? static_cast<std::uint32_t>(qHash(*value, 0)) : kNullHash;
}

}  // namespace

std::optional<TableIndex> TableIndex::build(const TMemTable& table, std::vector<int> fields)
{
    if (fields.empty())
        return std::nullopt;
    for (const int f : fields) {
        if (f < 0 || f >= table.fields().size() || table.fields()[f].type != FieldType::Text)
            return std::nullopt;
    }
    TableIndex index;
    index.m_table = &table;
    index.m_generation = table.recordsGeneration();
    index.m_fields = std::move(fields);
    // The size must be a power of two, since probe masks the hash instead of dividing.
    index.m_slots.assign(16, -1);

    const int records = table.recordCount();
    std::vector<int> groupOf(static_cast<std::size_t>(records));
    for (int r = 0; r < records; ++r) {
        const std::uint32_t hash = index.hashRecord(r);
        std::size_t slot = index.probe(hash, [&](int group) {
            return index.recordsEqual(index.m_representative[static_cast<std::size_t>(group)], r);
        });
        int group = index.m_slots[slot];
        if (group < 0) {
            group = index.groupCount();
            index.m_representative.push_back(r);
            index.m_groupHash.push_back(hash);
            index.m_slots[slot] = group;
            // At most half the slots stay filled, so probe always meets an empty one and ends.
            // With 16 slots, the ninth group (9 * 2 > 16) doubles them to 32.
            if (index.m_representative.size() * 2 > index.m_slots.size())
                index.grow();
        }
        groupOf[static_cast<std::size_t>(r)] = group;
    }

    // A counting sort by group keeps load order within each group.
    index.m_groupStart.assign(index.m_representative.size() + 1, 0);
    // Counts go one place up so that the running sum yields starts: records in groups 0, 1, 0 give
    // counts 0, 2, 1, then starts 0, 2, 3, and the records are laid out as 0, 2, 1.
    for (const int g : groupOf)
        ++index.m_groupStart[static_cast<std::size_t>(g) + 1];
    for (std::size_t g = 1; g < index.m_groupStart.size(); ++g)
        index.m_groupStart[g] += index.m_groupStart[g - 1];
    index.m_records.resize(static_cast<std::size_t>(records));
    std::vector<int> next(index.m_groupStart.begin(), index.m_groupStart.end() - 1);
    for (int r = 0; r < records; ++r)
        index.m_records[static_cast<std::size_t>(
            next[static_cast<std::size_t>(groupOf[static_cast<std::size_t>(r)])]++)] = r;
    index.m_representative.shrink_to_fit();
    index.m_groupHash.shrink_to_fit();
    return index;
}

template <typename Matches>
std::size_t TableIndex::probe(std::uint32_t hash, Matches matches) const
{
    const std::size_t mask = m_slots.size() - 1;
    // Linear probing that wraps at the end; the stored hash is compared first, so values are read
    // only for likely matches.
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const int group = m_slots[slot];
        if (group < 0 || (m_groupHash[static_cast<std::size_t>(group)] == hash && matches(group)))
            return slot;
    }
}

void TableIndex::grow()
{
    m_slots.assign(m_slots.size() * 2, -1);
    const std::size_t mask = m_slots.size() - 1;
    // Groups are distinct already, so each needs just a free slot by its stored hash; no value is
    // read again.
    for (int g = 0; g < groupCount(); ++g) {
        std::size_t slot = m_groupHash[static_cast<std::size_t>(g)] & mask;
        while (m_slots[slot] >= 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = g;
    }
}

std::span<const int> TableIndex::find(std::span<const Value> key) const
{
    // A default index has no slots to probe, so it must return here.
    if (!m_table || key.size() != m_fields.size())
        return {};
    const std::uint32_t hash = hashKey(key);
    const int group =
        m_slots[probe(hash, [&](int g) { return recordEquals(m_representative[static_cast<std::size_t>(g)], key); })];
    if (group < 0)
        return {};
    const auto begin = static_cast<std::size_t>(m_groupStart[static_cast<std::size_t>(group)]);
    const auto end = static_cast<std::size_t>(m_groupStart[static_cast<std::size_t>(group) + 1]);
    return std::span<const int>(m_records).subspan(begin, end - begin);
}

// The address alone is not enough: the same table object may hold other records after a reload.
bool TableIndex::isBuiltFrom(const TMemTable& table) const
{
    return m_table == &table && m_generation == table.recordsGeneration();
}

std::size_t TableIndex::storageBytes() const
{
    return (m_fields.capacity() + m_records.capacity() + m_groupStart.capacity() + m_representative.capacity()
            + m_slots.capacity())
               * sizeof(int)
           + m_groupHash.capacity() * sizeof(std::uint32_t);
}

// Must combine values exactly as hashKey does, or find would miss groups that exist.
std::uint32_t TableIndex::hashRecord(int record) const
{
    std::uint32_t hash = 0;
    for (const int f : m_fields)
        hash = combine(hash, hashValue(m_table->isNull(record, f) ? Value() : Value(m_table->text(record, f))));
    return hash;
}

std::uint32_t TableIndex::hashKey(std::span<const Value> key)
{
    std::uint32_t hash = 0;
    for (const Value& v : key)
        hash = combine(hash, hashValue(v));
    return hash;
}

// Two nulls are equal, while a null differs from an empty text.
bool TableIndex::recordsEqual(int a, int b) const
{
    for (const int f : m_fields) {
        const bool nullA = m_table->isNull(a, f);
        if (nullA != m_table->isNull(b, f) || (!nullA && m_table->text(a, f) != m_table->text(b, f)))
            return false;
    }
    return true;
}

bool TableIndex::recordEquals(int record, std::span<const Value> key) const
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const int f = m_fields[i];
        const bool null = m_table->isNull(record, f);
        // Nullness is compared first, so the key's value is dereferenced only when it has one. The
        // key's length was checked in find.
        if (null != !key[i] || (!null && m_table->text(record, f) != *key[i]))
            return false;
    }
    return true;
}
