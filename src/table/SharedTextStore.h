#pragma once

#include "TextArena.h"

#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <vector>

// The texts of tables read together, each distinct text stored once: the 13
// subjects' tables name the same schools, and a set holds each name once
// instead of once a table. Columns move their texts in after reading, in the
// tables' order, so that the store comes out the same on every load.
//
// Reading only notes where each text's bytes lie in its stream (a
// StreamText) and hashes them, on the reading threads; the store decodes the
// first copy of each distinct text and finds the others by their bytes, so a
// repeated text is never decoded nor written twice. The streams must stay in
// memory until every column has moved its texts in.
//
// Columns keep the store alive (std::shared_ptr) for as long as they hold a
// reference into it; views into its texts stay valid as long as the columns.
class SharedTextStore final
{
public:
    static constexpr std::uint32_t kNoText = 0xFFFFFFFFu;

    // Where one text's bytes lie in a stream: Windows-1251, or UTF-16 little
    // endian when wide, up to (not including) its first NUL.
    struct StreamText
    {
        const unsigned char* bytes = nullptr;
        std::uint64_t hash = 0;  // of the bytes and their encoding
        std::uint32_t chars = 0;
        bool wide = false;

        StreamText() = default;
        StreamText(const unsigned char* at, std::uint32_t count, bool isWide);
        std::size_t byteCount() const { return wide ? std::size_t{chars} * 2 : chars; }
        // The arena units the decoded text takes, its length included.
        std::size_t units() const { return std::size_t{chars} + (chars < 0x8000 ? 1 : 2); }
        bool sameBytes(const StreamText& other) const;
        // Decodes the text into `arena`; returns its offset there.
        std::uint32_t decodeInto(TextArena& arena) const;
    };

    // Whether `units` more UTF-16 units (lengths included) would still fit.
    bool hasRoomFor(std::size_t units) const;
    // The reference of a text of the same bytes, decoded and added when none
    // is held yet. Needs room (hasRoomFor), and every text added since the
    // store was last shrunk still in memory where it was.
    std::uint32_t add(const StreamText& text);
    QStringView text(std::uint32_t reference) const { return m_arena.text(reference); }

    // Once every text is in: gives back the room kept for more, and the
    // look-up table, which only adding needs.
    void shrinkToFit();
    std::size_t storageBytes() const;

private:
    struct Slot
    {
        StreamText text;             // the first copy's bytes, to compare others with
        std::uint32_t at = kNoText;  // offset in the arena; kNoText: empty
    };

    void rehash();

    TextArena m_arena;
    std::vector<Slot> m_places;  // open addressing, a power of two in size
    std::size_t m_used = 0;
};
