#pragma once

#include <QColor>

class QPalette;

// The desktop's colours that a workbook of a grid takes: the window colour
// (a cell background equal to it gets no fill), the window text, and the
// face and shadow of buttons, in which header cells are filled and framed.
struct GridDesktopColors
{
    QColor window;
    QColor windowText;
    QColor buttonFace;
    QColor buttonShadow;

    static GridDesktopColors fromPalette(const QPalette& palette);
};
