#pragma once

#include <QList>
#include <QRect>
#include <QString>

// One cell of a banded view's band strip: a band over the run of adjacent
// shown columns that belong to it, by their order on screen. The rectangle is
// in the header's unscrolled coordinates: x from the left edge of the first
// column, y from the top of the header.
struct GridBandCell
{
    int band = -1;
    QString caption;
    QRect rect;
    QList<int> columns;  // the controller's columns under the cell, left to right
};
