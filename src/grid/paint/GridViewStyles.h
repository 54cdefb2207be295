#pragma once

#include "core/GridStyle.h"

#include <QColor>

// The styles a banded view paints with: rows alternate even and odd by
// position (the first row is even), the focused row wears `focused` whether
// the view has the keyboard focus or not, and `incSearch` colours the matched
// beginning during incremental search. A column's own style is applied over
// the row's. Group rows wear `group`; what it leaves unset they take from the
// header's button face and the window text.
struct GridViewStyles
{
    GridStyle even;
    GridStyle odd;
    GridStyle focused;
    GridStyle incSearch;
    GridStyle header;  // column and band headers
    GridStyle group;   // group rows
    QColor gridLines{0x00, 0x80, 0x80};
};
