#pragma once

#include <QColor>
#include <QFont>

class QPalette;
struct GridColumn;
struct GridViewStyles;

// The look of one data cell, every part resolved: what the view paints and
// what the export writes. It does not depend on painting: the export of a
// grid without a window reads the same rules.
struct GridCellStyle
{
    QColor background;
    QColor text;
    QFont font;

    friend bool operator==(const GridCellStyle&, const GridCellStyle&) = default;

    // The parts no style sets: the system's window colours and a font.
    static GridCellStyle base(const QPalette& palette, const QFont& font);

    // The cell of `column` in the data row at `dataRowPosition` among the
    // data rows shown (the first is 0; group rows are not counted): the even
    // or odd row style, the column's own style over it, `base` for what
    // neither sets.
    static GridCellStyle of(const GridViewStyles& styles, const GridColumn& column, int dataRowPosition,
                            const GridCellStyle& base);

    // The focused row's layer, which the view puts over the row's place in
    // the alternation and the export never applies: the focused style's
    // colours win over the column's, a column's font (bold numbers) stays.
    static GridCellStyle focused(const GridViewStyles& styles, const GridColumn& column, const GridCellStyle& base);

    // A group row, whole: the group style over the button face of `palette`
    // and the even rows' font.
    static GridCellStyle group(const GridViewStyles& styles, const QPalette& palette, const GridCellStyle& base);
};
