#pragma once

#include <QStringView>

#include <cstddef>
#include <cstdint>

// The UTF-16 texts of one column, back to back, each preceded by its length:
// one unit below 0x8000, otherwise two (the high bit set in the first). A
// record refers to its text by the offset of that length, so records that
// hold the same text can share one copy.
//
// The buffer is grown and finally trimmed with realloc: large blocks then
// move by remapping pages instead of copying them, and nothing is zeroed.
class TextArena final
{
public:
    TextArena() = default;
    ~TextArena();
    TextArena(TextArena&& other) noexcept;
    TextArena& operator=(TextArena&& other) noexcept;
    TextArena(const TextArena&) = delete;
    TextArena& operator=(const TextArena&) = delete;

    // Room for a text of up to `maxChars`; returns where its characters go.
    // commit() then fixes its length and returns the text's offset.
    char16_t* begin(std::size_t maxChars)
    {
        m_prefix = maxChars < 0x8000 ? 1 : 2;
        if (m_capacity - m_used < m_prefix + maxChars)
            grow(m_prefix + maxChars);
        return m_data + m_used + m_prefix;
    }
    std::uint32_t commit(std::size_t length)
    {
        const auto at = static_cast<std::uint32_t>(m_used);
        if (m_prefix == 1) {
            m_data[m_used] = static_cast<char16_t>(length);
        } else {
            m_data[m_used] = static_cast<char16_t>(0x8000 | (length >> 16));
            m_data[m_used + 1] = static_cast<char16_t>(length & 0xFFFF);
        }
        m_used += m_prefix + length;
        return at;
    }

    // Room for `units` more at the end, taken at once, to be filled with
    // texts laid out as here (writeLength, then the characters).
    char16_t* extend(std::size_t units);
    // Writes a text's length at `at`; returns where its characters go.
    static char16_t* writeLength(char16_t* at, std::size_t length)
    {
        if (length < 0x8000) {
            at[0] = static_cast<char16_t>(length);
            return at + 1;
        }
        at[0] = static_cast<char16_t>(0x8000 | (length >> 16));
        at[1] = static_cast<char16_t>(length & 0xFFFF);
        return at + 2;
    }

    QStringView text(std::uint32_t at) const
    {
        const char16_t head = m_data[at];
        if (head < 0x8000)
            return QStringView(m_data + at + 1, head);
        const std::size_t length = (std::size_t(head & 0x7FFF) << 16) | m_data[at + 1];
        return QStringView(m_data + at + 2, static_cast<qsizetype>(length));
    }

    // Takes room for `units` at once, so that loading rarely grows the buffer.
    void reserve(std::size_t units);
    void shrinkToFit();
    void clear();
    std::size_t units() const { return m_used; }
    std::size_t capacityBytes() const { return m_capacity * sizeof(char16_t); }

private:
    void grow(std::size_t atLeast);
    void reallocate(std::size_t capacity);

    char16_t* m_data = nullptr;
    std::size_t m_capacity = 0;
    std::size_t m_used = 0;
    std::size_t m_prefix = 1;
};
