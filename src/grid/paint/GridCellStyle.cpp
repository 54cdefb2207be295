/*
 * Resolves a cell's background, text colour and font by laying optional styles over a complete
 * base, so every result is complete too. Callers build base() first and pass it to the other
 * functions.
 */
#include "paint/GridCellStyle.h"

#include "core/GridColumn.h"
#include "paint/GridViewStyles.h"

#include <QPalette>

namespace {

// Each part falls back by itself: a row style with only a background keeps the base's text colour
// and font.
GridCellStyle rowStyle(const GridStyle& row, const GridCellStyle& base)
{
    return {row.background.value_or(base.background), row.textColor.value_or(base.text), row.font.value_or(base.font)};
}

}  // namespace

GridCellStyle GridCellStyle::base(const QPalette& palette, const QFont& font)
{
    return {palette.color(QPalette::Active, QPalette::Base), palette.color(QPalette::Active, QPalette::Text), font};
}

GridCellStyle GridCellStyle::of(const GridViewStyles& styles, const GridColumn& column, int dataRowPosition,
                                const GridCellStyle& base)
{
    // Position 0 takes the even style, position 1 the odd one.
    GridCellStyle cell = rowStyle(dataRowPosition % 2 == 0 ? styles.even : styles.odd, base);
    const GridStyle& own = column.style;
    if (own.background)
        cell.background = *own.background;
    if (own.textColor)
        cell.text = *own.textColor;
    if (own.font)
        cell.font = *own.font;
    return cell;
}

GridCellStyle GridCellStyle::focused(const GridViewStyles& styles, const GridColumn& column, const GridCellStyle& base)
{
    GridCellStyle cell = rowStyle(styles.focused, base);
    // Only the font is taken from the column, so its colours cannot hide the focus.
    if (column.style.font)
        cell.font = *column.style.font;
    return cell;
}

GridCellStyle GridCellStyle::group(const GridViewStyles& styles, const QPalette& palette, const GridCellStyle& base)
{
    GridCellStyle face = base;
    face.background = palette.color(QPalette::Active, QPalette::Button);
    face.text = palette.color(QPalette::Active, QPalette::WindowText);
    // The group style's own font, if set, still replaces this one.
    face.font = styles.even.font.value_or(base.font);
    return rowStyle(styles.group, face);
}
