#pragma once

#include "FieldDef.h"
#include "SharedTextStore.h"
#include "TextArena.h"

#include <QStringView>

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

// The values of one declared field, record by record, held as narrow as
// their range allows; the accessors hide the difference.
//
// Numbers (integers and decimal ten-thousandths alike) take 32 bits a record
// while every value fits, and move to 64 bits for good when one does not.
// Texts live in the column's arena; a record holds the offset of its text,
// and a record whose text equals the one before shares that copy, so a code
// repeated on every record of a district is stored once per run. A column
// read with tables of its set keeps its texts in their shared store instead,
// where equal texts of any record of any of them are stored once.
class TableColumn final
{
public:
    explicit TableColumn(FieldType type) : m_type(type) {}

    FieldType type() const { return m_type; }
    std::size_t size() const
    {
        return m_type == FieldType::Text ? m_textAt.size() : m_wide ? m_wideNumbers.size() : m_numbers.size();
    }

    void appendNull()
    {
        if (m_type == FieldType::Text)
            m_textAt.push_back(kNullText);
        else if (m_wide)
            m_wideNumbers.push_back(kNullWide);
        else
            m_numbers.push_back(kNullNarrow);
    }
    void appendNumber(std::int64_t value)
    {
        if (!m_wide && value > kNullNarrow && value <= std::numeric_limits<std::int32_t>::max())
            m_numbers.push_back(static_cast<std::int32_t>(value));
        else
            appendWide(value);
    }
    // Room for a text of up to maxChars; commitText then fixes its length.
    char16_t* beginText(std::size_t maxChars) { return m_arena.begin(maxChars); }
    void commitText(std::size_t length) { m_textAt.push_back(m_arena.commit(length)); }
    // Until cleared, texts come as where they lie in the stream (appendStreamText)
    // instead of decoded, for TextSharing to decode once.
    void deferTexts() { m_deferring = m_type == FieldType::Text; }
    bool defersTexts() const { return m_deferring; }
    void appendStreamText(const SharedTextStore::StreamText& text)
    {
        m_textAt.push_back(static_cast<std::uint32_t>(m_deferred.size()));
        m_deferred.push_back(text);
        m_deferredUnits += text.units();
    }
    std::span<const SharedTextStore::StreamText> deferredTexts() const { return m_deferred; }
    // Ends deferring: each deferred text is `referenceOf` its number in
    // `store`, which the column then keeps alive.
    void useSharedTexts(std::shared_ptr<SharedTextStore> store, std::span<const std::uint32_t> referenceOf);
    // Ends deferring with the texts decoded into the column's own arena.
    void keepOwnTexts();
    // A record whose text is the previous record's; that record must hold one.
    void repeatText() { m_textAt.push_back(m_textAt.back()); }

    bool isNull(std::size_t record) const
    {
        if (m_type == FieldType::Text)
            return m_textAt[record] == kNullText;
        return m_wide ? m_wideNumbers[record] == kNullWide : m_numbers[record] == kNullNarrow;
    }
    std::int64_t number(std::size_t record) const
    {
        if (m_wide)
            return m_wideNumbers[record] == kNullWide ? 0 : m_wideNumbers[record];
        return m_numbers[record] == kNullNarrow ? 0 : m_numbers[record];
    }
    // Not while texts are deferred.
    QStringView text(std::size_t record) const
    {
        const std::uint32_t at = m_textAt[record];
        if (at == kNullText)
            return {};
        return m_shared ? m_shared->text(at) : m_arena.text(at);
    }

    // Room for `records` values and, in a text column, `textUnits` UTF-16 units.
    void reserve(std::size_t records, std::size_t textUnits);
    std::size_t textUnits() const { return m_arena.units(); }
    void clear();
    void shrinkToFit();
    // Bytes of the column's own; a shared store is counted by its owner.
    std::size_t storageBytes() const;
    const SharedTextStore* sharedTexts() const { return m_shared.get(); }

private:
    // No value a number column stores can be the most negative one of its
    // width: a 32-bit column moves to 64 bits rather than store it, and
    // decimals are bounded by magnitude.
    static constexpr std::int32_t kNullNarrow = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int64_t kNullWide = std::numeric_limits<std::int64_t>::min();
    static constexpr std::uint32_t kNullText = SharedTextStore::kNoText;

    void appendWide(std::int64_t value);
    void endDeferring();

    FieldType m_type;
    bool m_wide = false;
    std::vector<std::int32_t> m_numbers;      // while every value fits
    std::vector<std::int64_t> m_wideNumbers;  // after one did not
    // Text: offset in the arena, reference in the store, or (while deferring)
    // index in m_deferred; or kNullText.
    std::vector<std::uint32_t> m_textAt;
    TextArena m_arena;
    std::shared_ptr<SharedTextStore> m_shared;  // where the texts are once shared
    bool m_deferring = false;
    std::vector<SharedTextStore::StreamText> m_deferred;  // while deferring: one per text not repeated
    std::size_t m_deferredUnits = 0;                      // what they take decoded
};
