#pragma once

#include "FieldDef.h"

#include <QStringView>

#include <cstdint>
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
    std::size_t size() const { return m_nulls.size(); }

    void appendNull();
    void appendNumber(std::int64_t value);
    // Reserves `maxChars` in the arena and returns where to write them;
    // commitText then fixes the text's length (at most maxChars).
    char16_t* beginText(std::size_t maxChars);
    void commitText(std::size_t length);

    bool isNull(std::size_t record) const { return m_nulls[record] != 0; }
    std::int64_t number(std::size_t record) const { return m_numbers[record]; }
    QStringView text(std::size_t record) const
    {
        const std::uint32_t begin = record == 0 ? 0 : m_textEnds[record - 1];
        return QStringView(m_arena.data() + begin, m_textEnds[record] - begin);
    }

    void reserve(std::size_t records);
    void reserveText(std::size_t chars);
    std::size_t textChars() const { return m_arenaUsed; }
    void clear();
    void shrinkToFit();
    std::size_t storageBytes() const;

private:
    FieldType m_type;
    std::vector<std::uint8_t> m_nulls;
    std::vector<std::int64_t> m_numbers;    // Integer and Decimal columns
    std::vector<std::uint32_t> m_textEnds;  // Text columns
    std::vector<char16_t> m_arena;
    std::size_t m_arenaUsed = 0;
};
