/*
 * Reads the four colours from the palette's current colour group, in field order.
 */
#include "paint/GridDesktopColors.h"

#include <QPalette>

GridDesktopColors GridDesktopColors::fromPalette(const QPalette& palette)
{
    return {palette.color(QPalette::Base), palette.color(QPalette::Text), palette.color(QPalette::Button),
            palette.color(QPalette::Dark)};
}
