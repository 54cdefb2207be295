#pragma once

#include "source/GridCellReader.h"

#include <QStringList>

#include <span>

namespace GridFilterValueList {

// The values a column's filter drop-down offers: the texts the column shows
// in `records`, one entry per shown text (texts that differ only in letter
// case are one entry, shown as the first record has it), in the column's
// order: numbers by value, texts by the collation. Blank cells give none.
QStringList values(const GridCellReader& cells, int column, std::span<const int> records);

}  // namespace GridFilterValueList
