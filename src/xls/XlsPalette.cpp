/*
 * Hands out palette numbers for colours, starting from a copy of the standard palette. Slots above
 * `m_free` are taken, and those from it down are still available. `place` reuses a taken slot,
 * moves a matching standard colour into the free slot, or overwrites that slot.
 */
#include "XlsPalette.h"

#include <utility>

const std::array<XlsRgb, XlsPalette::kSize>& XlsPalette::standard()
{
    static constexpr std::array<XlsRgb, kSize> kStandard{{
        {0, 0, 0},       {255, 255, 255}, {255, 0, 0},     {0, 255, 0},     {0, 0, 255},     {255, 255, 0},
        {255, 0, 255},   {0, 255, 255},   {128, 0, 0},     {0, 128, 0},     {0, 0, 128},     {128, 128, 0},
        {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {153, 153, 255}, {153, 51, 102},
        {255, 255, 204}, {204, 255, 255}, {102, 0, 102},   {255, 128, 128}, {0, 102, 204},   {204, 204, 255},
        {0, 0, 128},     {255, 0, 255},   {255, 255, 0},   {0, 255, 255},   {128, 0, 128},   {128, 0, 0},
        {0, 128, 128},   {0, 0, 255},     {0, 204, 255},   {204, 255, 255}, {204, 255, 204}, {255, 255, 153},
        {153, 204, 255}, {255, 153, 204}, {204, 153, 255}, {255, 204, 153}, {51, 102, 255},  {51, 204, 204},
        {153, 204, 0},   {255, 204, 0},   {255, 153, 0},   {255, 102, 0},   {102, 102, 153}, {150, 150, 150},
        {0, 51, 102},    {51, 153, 102},  {0, 51, 0},      {51, 51, 0},     {153, 51, 0},    {153, 51, 102},
        {51, 51, 153},   {51, 51, 51},
    }};
    return kStandard;
}

XlsPalette::XlsPalette() : m_entries(standard()) {}

std::optional<quint16> XlsPalette::place(XlsRgb color)
{
    // From the top down, so that a placed colour is found before a standard
    // duplicate of it further down.
    for (int entry = kSize - 1; entry > m_free; --entry)
        if (m_entries[static_cast<std::size_t>(entry)] == color)
            return static_cast<quint16>(entry + kFirstIndex);
    // Tested only after the search above, so a full palette still returns the colours it already
    // holds.
    if (m_free < 0)
        return std::nullopt;
    const auto freeSlot = static_cast<std::size_t>(m_free);
    for (int entry = m_free; entry >= 0; --entry) {
        if (m_entries[static_cast<std::size_t>(entry)] == color) {
            // The swap keeps the displaced standard colour available lower down. With `m_free` at
            // 55, (153, 51, 102) is found at 53 and trades places with (51, 51, 51).
            std::swap(m_entries[static_cast<std::size_t>(entry)], m_entries[freeSlot]);
            return static_cast<quint16>(m_free-- + kFirstIndex);
        }
    }
    m_entries[freeSlot] = color;
    // The number is taken from the slot before `m_free` steps down past it.
    return static_cast<quint16>(m_free-- + kFirstIndex);
}
