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
// StreamText) and hashes them, on the reading threads; TextSharing then
// decodes the first copy of each distinct text into the store, so a repeated
// text is never decoded nor written twice.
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
        // Writes the decoded text, its length first, at `at`: units() of them.
        void decodeTo(char16_t* at) const;
        // Decodes the text into `arena`; returns its offset there.
        std::uint32_t decodeInto(TextArena& arena) const;
    };

    // Whether `units` more UTF-16 units (lengths included) would still fit.
    bool hasRoomFor(std::size_t units) const;
    // Room for `units` more at the end, to be filled with texts as the arena
    // lays them out; a text's reference is its offset from the store's start.
    char16_t* extend(std::size_t units) { return m_arena.extend(units); }
    QStringView text(std::uint32_t reference) const { return m_arena.text(reference); }
    std::size_t storageBytes() const { return m_arena.capacityBytes(); }

private:
    TextArena m_arena;
};
