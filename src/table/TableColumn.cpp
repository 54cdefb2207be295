#include "TableColumn.h"

#include <algorithm>

void TableColumn::appendNull()
{
    if (m_type == FieldType::Text) {
        m_nulls.push_back(1);
        m_textEnds.push_back(static_cast<std::uint32_t>(m_arenaUsed));
    } else {
        m_numbers.push_back(kNullNumber);
    }
}

void TableColumn::growArena(std::size_t capacity)
{
    auto grown = std::make_unique_for_overwrite<char16_t[]>(capacity);
    std::copy_n(m_arena.get(), m_arenaUsed, grown.get());
    m_arena = std::move(grown);
    m_arenaCapacity = capacity;
}

void TableColumn::truncate(std::size_t records)
{
    if (records >= size())
        return;
    if (m_type == FieldType::Text) {
        m_nulls.resize(records);
        m_textEnds.resize(records);
        m_arenaUsed = records == 0 ? 0 : m_textEnds.back();
    } else {
        m_numbers.resize(records);
    }
}

void TableColumn::reserve(std::size_t records)
{
    if (m_type == FieldType::Text) {
        m_nulls.reserve(records);
        m_textEnds.reserve(records);
    } else {
        m_numbers.reserve(records);
    }
}

void TableColumn::reserveText(std::size_t chars)
{
    if (m_arenaCapacity < chars)
        growArena(chars);
}

void TableColumn::clear()
{
    *this = TableColumn(m_type);
}

void TableColumn::shrinkToFit()
{
    // A little slack is cheaper to keep than to copy away.
    if (m_arenaCapacity > m_arenaUsed + m_arenaUsed / 8)
        growArena(m_arenaUsed);
    m_nulls.shrink_to_fit();
    m_numbers.shrink_to_fit();
    m_textEnds.shrink_to_fit();
}

std::size_t TableColumn::storageBytes() const
{
    return m_nulls.capacity() + m_numbers.capacity() * sizeof(std::int64_t)
        + m_textEnds.capacity() * sizeof(std::uint32_t) + m_arenaCapacity * sizeof(char16_t);
}
