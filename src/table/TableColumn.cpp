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
        if (m_deferring)
            m_deferred.reserve(records);
        else
            m_arena.reserve(textUnits);
    } else if (m_wide) {
        reserveMapped(m_wideNumbers, records);
    } else {
        reserveMapped(m_numbers, records);
    }
}

void TableColumn::useSharedTexts(std::shared_ptr<SharedTextStore> store, std::span<const std::uint32_t> referenceOf)
{
    for (std::uint32_t& at : m_textAt) {
        if (at != kNullText)
            at = referenceOf[at];
    }
    m_shared = std::move(store);
    endDeferring();
}

void TableColumn::keepOwnTexts()
{
    m_arena.reserve(m_deferredUnits);
    // A repeat took the record before's number, so equal neighbours are one text.
    std::uint32_t lastNumber = kNullText;
    std::uint32_t lastAt = kNullText;
    for (std::uint32_t& at : m_textAt) {
        if (at == kNullText)
            continue;
        if (at != lastNumber) {
            lastNumber = at;
            lastAt = m_deferred[at].decodeInto(m_arena);
        }
        at = lastAt;
    }
    endDeferring();
}

void TableColumn::endDeferring()
{
    m_deferring = false;
    m_deferred = {};
    m_deferredUnits = 0;
    m_arena.shrinkToFit();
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
