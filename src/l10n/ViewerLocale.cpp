/*
 * Makes Ukrainian (Ukraine) the fallback locale of the grid's collation.
 */
#include "ViewerLocale.h"

#include "core/GridCollation.h"

#include <QLocale>

namespace ViewerLocale {

void install()
{
    GridCollation::setFallbackLocale(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
}

}  // namespace ViewerLocale
