/*
 * Joins captions and numbers the looks. Looks are found by linear search and appended when new, so
 * numbers already given out stay valid.
 */
#include "export/GridExportTable.h"

#include <algorithm>

QString GridExportTable::Column::joinedCaption() const
{
    return bandCaption.isEmpty() ? caption : bandCaption + QStringLiteral(": ") + caption;
}

int GridExportTable::addLook(const GridExportLook& look)
{
    const auto found = std::find(looks.begin(), looks.end(), look);
    if (found != looks.end())
        return static_cast<int>(found - looks.begin());
    looks.push_back(look);
    return static_cast<int>(looks.size()) - 1;
}
