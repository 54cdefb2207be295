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
// Columns keep the store alive (std::shared_ptr) for as long as they hold a
// reference into it; views into its texts stay valid as long as the columns.
class SharedTextStore final
{
public:
    static constexpr std::uint32_t kNoText = 0xFFFFFFFFu;

    // The hash a text is looked up by; columns work it out while reading.
    static std::uint64_t hashOf(QStringView text);

    // Whether `units` more UTF-16 units (lengths included) would still fit.
    bool hasRoomFor(std::size_t units) const;
    // The reference of a text equal to `text`, whose hash is `hash`, added
    // when none is held yet. Needs room (hasRoomFor).
    std::uint32_t add(QStringView text, std::uint64_t hash);
    QStringView text(std::uint32_t reference) const { return m_arena.text(reference); }

    // Once every text is in: gives back the room kept for more, and the
    // look-up table, which only adding needs.
    void shrinkToFit();
    std::size_t storageBytes() const;

private:
    struct Slot
    {
        std::uint64_t hash = 0;
        std::uint32_t at = kNoText;  // offset in the arena; kNoText: empty
    };

    void rehash();

    TextArena m_arena;
    std::vector<Slot> m_places;  // open addressing, a power of two in size
    std::size_t m_used = 0;
};
