#pragma once

#include "texts/GridTextRegistry.h"

#include <QtGlobal>

#include <span>

// One entry of the program's Ukrainian text table: the key it replaces, the
// text it puts in force, and the letter of the group of texts the key belongs
// to ('A' the grid view's own texts ... 'Q' the print dialog), which
// translators use to find their way in the table.
struct ComponentTextEntry
{
    char area;
    GridText key;
    const char16_t* text;
};

namespace ComponentTextTable {

// The entries in the order they are applied. Some keys occur twice; the later
// entry is the one in force.
std::span<const ComponentTextEntry> entries();

// The texts a screen reader hears for parts that show none, in area 'R';
// applied after the entries above, which they leave as they are.
std::span<const ComponentTextEntry> readerEntries();
// The printed page's texts (area S), after the reader's.
std::span<const ComponentTextEntry> printEntries();

// Entries before this position are applied before the format flags are set,
// the others after them.
qsizetype formatFlagsPosition();

}  // namespace ComponentTextTable
