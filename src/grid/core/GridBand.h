#pragma once

#include <QString>

// A band of the banded view: a caption over a run of adjacent columns. A band
// is as wide as its visible columns; dragging the right edge of a resizable
// band resizes the last resizable column under it.
struct GridBand
{
    QString caption;
    bool movable = false;
    bool resizable = false;
};
