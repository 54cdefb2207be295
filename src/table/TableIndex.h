#pragma once

#include <QStringView>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

class TMemTable;

// The records of a table grouped by the values of chosen text fields: for a
// combination of values, the records that hold it, in load order. A lookup
// costs the records it returns, wherever in the table they lie.
//
// An index describes the records as they were when it was built; it is stale
// once the table is reloaded or closed (isBuiltFrom says), and must then be
// built again before it is asked.
class TableIndex final
{
public:
    // One value per indexed field, in the order the fields were given; none
    // stands for null, which equals only null.
    using Value = std::optional<QStringView>;

    TableIndex() = default;  // indexes nothing; every lookup is empty

    // Indexes `table` by `fields` (field indexes, at least one). Nothing when
    // a field is not a text field of the table.
    static std::optional<TableIndex> build(const TMemTable& table, std::vector<int> fields);

    std::span<const int> find(std::span<const Value> key) const;
    std::span<const int> find(std::initializer_list<Value> key) const
    {
        return find(std::span<const Value>(key.begin(), key.size()));
    }

    // Whether this indexes the records `table` holds now.
    bool isBuiltFrom(const TMemTable& table) const;
    const std::vector<int>& fields() const { return m_fields; }
    int groupCount() const { return static_cast<int>(m_representative.size()); }
    // Bytes of the index's own arrays (it copies no value of the table).
    std::size_t storageBytes() const;

private:
    std::uint32_t hashRecord(int record) const;
    static std::uint32_t hashKey(std::span<const Value> key);
    bool recordsEqual(int a, int b) const;
    bool recordEquals(int record, std::span<const Value> key) const;
    // The slot of the group whose key `matches`, or of the empty slot where it belongs.
    template <typename Matches>
    std::size_t probe(std::uint32_t hash, Matches matches) const;
    void grow();

    const TMemTable* m_table = nullptr;
    std::uint64_t m_generation = 0;
    std::vector<int> m_fields;
    std::vector<int> m_records;              // grouped; load order within a group
    std::vector<int> m_groupStart;           // group -> first position in m_records; one more at the end
    std::vector<int> m_representative;       // group -> its first record, whose values are the group's key
    std::vector<std::uint32_t> m_groupHash;  // group -> hash of its key
    std::vector<int> m_slots;                // open addressing over groups, -1 empty; size a power of two
};
