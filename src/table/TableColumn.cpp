#include "TableColumn.h"

#include <algorithm>

void TableColumn::appendNull()
{
    m_nulls.push_back(1);
    if (m_type == FieldType::Text)
        m_textEnds.push_back(static_cast<std::uint32_t>(m_arenaUsed));
    else
        m_numbers.push_back(0);
}

void TableColumn::appendNumber(std::int64_t value)
{
    m_nulls.push_back(0);
    m_numbers.push_back(value);
}

char16_t* TableColumn::beginText(std::size_t maxChars)
{
    if (m_arena.size() < m_arenaUsed + maxChars)
        m_arena.resize(std::max(m_arena.size() * 2, m_arenaUsed + maxChars));
    return m_arena.data() + m_arenaUsed;
}

void TableColumn::commitText(std::size_t length)
{
    m_arenaUsed += length;
    m_nulls.push_back(0);
    m_textEnds.push_back(static_cast<std::uint32_t>(m_arenaUsed));
}

void TableColumn::reserve(std::size_t records)
{
    m_nulls.reserve(records);
    if (m_type == FieldType::Text)
        m_textEnds.reserve(records);
    else
        m_numbers.reserve(records);
}

void TableColumn::reserveText(std::size_t chars)
{
    if (m_arena.size() < chars)
        m_arena.resize(chars);
}

void TableColumn::clear()
{
    *this = TableColumn(m_type);
}

void TableColumn::shrinkToFit()
{
    // A little slack is cheaper to keep than to copy away.
    if (m_arena.size() > m_arenaUsed + m_arenaUsed / 8) {
        m_arena.resize(m_arenaUsed);
        m_arena.shrink_to_fit();
    }
    m_nulls.shrink_to_fit();
    m_numbers.shrink_to_fit();
    m_textEnds.shrink_to_fit();
}

std::size_t TableColumn::storageBytes() const
{
    return m_nulls.capacity() + m_numbers.capacity() * sizeof(std::int64_t)
        + m_textEnds.capacity() * sizeof(std::uint32_t) + m_arena.capacity() * sizeof(char16_t);
}
