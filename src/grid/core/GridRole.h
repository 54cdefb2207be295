#pragma once

#include <Qt>

// Item roles of the grid model beyond Qt's own. The display role carries the
// formatted text (what a screen reader reads); the raw value travels apart for
// sorting, summaries and the export.
namespace GridRole {

enum : int
{
    RawValue = Qt::UserRole + 1,  // the field's value: QString, int, Decimal4 or null
    Record,                       // load-order record index of a data row; -1 for a group row
    RowPosition,                  // position of the row in view order, 0 for the first row
    // Header roles (horizontal header, by column):
    Band,           // index of the band the column stands in
    BandCaption,    // caption of that band
    BandResizable,  // whether the user may resize that band by its right edge
    SortOrder,      // Qt::SortOrder of a sorted column; null when it is not sorted
    SortPriority,   // 0 for the first sort key; null when not sorted
};

}  // namespace GridRole
