#pragma once

#include <QString>

// Every text the grid library shows, each under its own key with a built-in
// English default. Replacing a text applies to the whole process; a later
// replacement of the same key wins. The localisation fills it at start-up.
enum class GridText : int
{
    NoDataToDisplay,  // "<No data to display>": the empty-data text of a view
    // The localisation adds the remaining keys of the library here.
    Count
};

namespace GridTextRegistry {

QString text(GridText key);     // the text in force
QString builtIn(GridText key);  // the built-in English text
void replace(GridText key, const QString& text);
void restoreBuiltIns();         // for tests

}  // namespace GridTextRegistry
