#pragma once

#include <QString>

// A band of the banded view: a caption over a run of adjacent columns. A band
// is as wide as its visible columns; resizing a band is resizing its
// resizable columns.
struct GridBand
{
    QString caption;
    bool movable = false;
};
