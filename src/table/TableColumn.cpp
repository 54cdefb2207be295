#include "TableColumn.h"

#include "MemoryPrefault.h"

void TableColumn::appendWide(std::int64_t value)
{
    if (!m_wide) {
        m_wideNumbers.reserve(m_numbers.capacity());
        for (const std::int32_t n : m_numbers)
            m_wideNumbers.push_back(n == kNullNarrow ? kNullWide : n);
        m_numbers = {};
        m_wide = true;
    }
    m_wideNumbers.push_back(value);
}

namespace {

// Reserves, then maps the room in one call rather than a page fault a page.
template <typename T>
void reserveMapped(std::vector<T>& v, std::size_t records)
{
    if (records <= v.capacity())
        return;
    v.reserve(records);
    MemoryPrefault::forWrite(v.data() + v.size(), (v.capacity() - v.size()) * sizeof(T));
}

}  // namespace

void TableColumn::reserve(std::size_t records, std::size_t textUnits)
{
    if (m_type == FieldType::Text) {
        reserveMapped(m_textAt, records);
        m_arena.reserve(textUnits);
        if (m_hashing)
            m_hashes.reserve(records);
    } else if (m_wide) {
        reserveMapped(m_wideNumbers, records);
    } else {
        reserveMapped(m_numbers, records);
    }
}

bool TableColumn::shareTextsIn(const std::shared_ptr<SharedTextStore>& store)
{
    if (m_type != FieldType::Text || m_shared || !store->hasRoomFor(m_arena.units()))
        return false;
    // Texts were appended in record order and a repeat takes the record
    // before's offset, so a new offset is the next text in the arena.
    std::size_t next = 0;
    std::uint32_t lastOwn = kNullText;
    std::uint32_t lastShared = kNullText;
    for (std::uint32_t& at : m_textAt) {
        if (at == kNullText)
            continue;
        if (at != lastOwn) {
            lastOwn = at;
            lastShared = store->add(m_arena.text(at), m_hashes[next++]);
        }
        at = lastShared;
    }
    m_shared = store;
    m_arena.clear();
    m_hashes = {};
    m_hashing = false;
    return true;
}

void TableColumn::clear()
{
    *this = TableColumn(m_type);
}

namespace {

// A little slack is cheaper to keep than to copy away into fresh memory.
template <typename T>
void trim(std::vector<T>& v)
{
    if (v.capacity() > v.size() + v.size() / 16 + 64)
        v.shrink_to_fit();
}

}  // namespace

void TableColumn::shrinkToFit()
{
    m_arena.shrinkToFit();  // in place: the arena is trimmed without a copy
    trim(m_numbers);
    trim(m_wideNumbers);
    trim(m_textAt);
}

std::size_t TableColumn::storageBytes() const
{
    return m_numbers.capacity() * sizeof(std::int32_t) + m_wideNumbers.capacity() * sizeof(std::int64_t)
           + m_textAt.capacity() * sizeof(std::uint32_t) + m_arena.capacityBytes();
}
