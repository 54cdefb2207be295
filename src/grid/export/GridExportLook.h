#pragma once

#include <QColor>
#include <QFont>

// How the grid draws one cell, every part resolved, as an export writes it:
// the font, the text and background colours and the horizontal alignment.
struct GridExportLook
{
    QFont font;
    QColor text;
    QColor background;
    Qt::Alignment alignment = Qt::AlignLeft;

    friend bool operator==(const GridExportLook&, const GridExportLook&) = default;
};
