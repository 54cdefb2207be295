/*
 * Resolves a typed name to a column index in one pass, keeping the first match of each rank and
 * choosing between ranks at the end, so a later exact caption still beats an earlier looser match.
 */
#include "filter/GridColumnNames.h"

namespace GridColumnNames {

Found find(const QList<GridColumn>& columns, QStringView name)
{
    int exactCaption = -1;
    int caption = -1;
    int field = -1;
    bool hiddenKey = false;
    for (int c = 0; c < columns.size(); ++c) {
        const GridColumn& column = columns[c];
        const bool captionMatches = !column.caption.isEmpty() && column.caption.compare(name, Qt::CaseInsensitive) == 0;
        const bool fieldMatches = column.fieldName.compare(name, Qt::CaseInsensitive) == 0;
        // A key column is never returned, and its flag is reported only when no other column
        // matched.
        if (column.hiddenKey) {
            hiddenKey = hiddenKey || captionMatches || fieldMatches;
            continue;
        }
        if (captionMatches && column.caption == name && exactCaption < 0)
            exactCaption = c;
        if (captionMatches && caption < 0)
            caption = c;
        if (fieldMatches && field < 0)
            field = c;
    }
    const int found = exactCaption >= 0 ? exactCaption : (caption >= 0 ? caption : field);
    return {found, found < 0 && hiddenKey};
}

}  // namespace GridColumnNames
