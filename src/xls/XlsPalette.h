#pragma once

#include "XlsRgb.h"

#include <array>
#include <optional>

// The workbook's 56 colours. It starts as the standard palette; each colour
// a format needs is placed so that it is written exactly. The free position
// starts at the last entry and moves down one per colour placed: a new
// colour replaces the entry there; a colour already at or below it is
// swapped up into it, so that no later colour overwrites it; a colour above
// it is used where it stands. Once every entry is taken, nothing more fits.
class XlsPalette final
{
public:
    static constexpr int kSize = 56;
    static constexpr int kFirstIndex = 8;  // colour index of entry 0
    static constexpr quint16 kAutomaticText = 0x7FFF;
    static constexpr quint16 kAutomaticLine = 0x40;  // system window text
    static constexpr quint16 kAutomaticBackground = 0x41;

    XlsPalette();

    // The colour index (8 to 63) that shows `color`, or nothing when the
    // palette is full and `color` is not among the colours placed.
    std::optional<quint16> place(XlsRgb color);

    const std::array<XlsRgb, kSize>& entries() const { return m_entries; }
    static const std::array<XlsRgb, kSize>& standard();

private:
    std::array<XlsRgb, kSize> m_entries;
    int m_free = kSize - 1;
};
