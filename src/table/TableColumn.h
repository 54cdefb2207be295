#pragma once

#include "FieldDef.h"

#include <QStringView>

#include <algorithm>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

// The values of one declared field, record by record. Numbers (integers and
// decimal units alike) live in one vector; texts of the column share one
// UTF-16 arena with an end offset per record, so a record costs its
// characters plus four bytes.
class TableColumn final
{
public:
    explicit TableColumn(FieldType type) : m_type(type) {}

    FieldType type() const { return m_type; }
    std::size_t size() const { return m_type == FieldType::Text ? m_textEnds.size() : m_numbers.size(); }

    void appendNull();
    void appendNumber(std::int64_t value) { m_numbers.push_back(value); }
    // Reserves `maxChars` in the arena and returns where to write them;
    // commitText then fixes the text's length (at most maxChars).
    char16_t* beginText(std::size_t maxChars)
    {
        if (m_arenaCapacity < m_arenaUsed + maxChars)
            growArena(std::max(m_arenaCapacity * 2, m_arenaUsed + maxChars));
        return m_arena.get() + m_arenaUsed;
    }
    void commitText(std::size_t length)
    {
        m_arenaUsed += length;
        m_nulls.push_back(0);
        m_textEnds.push_back(static_cast<std::uint32_t>(m_arenaUsed));
    }

    bool isNull(std::size_t record) const
    {
        return m_type == FieldType::Text ? m_nulls[record] != 0 : m_numbers[record] == kNullNumber;
    }
    std::int64_t number(std::size_t record) const { return m_numbers[record] == kNullNumber ? 0 : m_numbers[record]; }
    QStringView text(std::size_t record) const
    {
        const std::uint32_t begin = record == 0 ? 0 : m_textEnds[record - 1];
        return QStringView(m_arena.get() + begin, m_textEnds[record] - begin);
    }

    void reserve(std::size_t records);
    // Keeps the first `records` values (taking back a partly read record).
    void truncate(std::size_t records);
    void reserveText(std::size_t chars);
    std::size_t textChars() const { return m_arenaUsed; }
    void clear();
    void shrinkToFit();
    std::size_t storageBytes() const;

private:
    // Numbers mark null in place: no integer or decimal the reader stores can
    // be the most negative 64-bit value (decimals are bounded by magnitude).
    static constexpr std::int64_t kNullNumber = std::numeric_limits<std::int64_t>::min();

    void growArena(std::size_t capacity);

    FieldType m_type;
    std::vector<std::uint8_t> m_nulls;      // Text columns
    std::vector<std::int64_t> m_numbers;    // Integer and Decimal columns
    std::vector<std::uint32_t> m_textEnds;  // Text columns
    // Grown by hand: a vector would zero every character it reserves.
    std::unique_ptr<char16_t[]> m_arena;
    std::size_t m_arenaCapacity = 0;
    std::size_t m_arenaUsed = 0;
};
