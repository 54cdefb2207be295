/*
 * Words a summary cell for a screen reader.
 */
#include "view/GridSummaryReading.h"

#include "pipeline/GridDataController.h"
#include "texts/GridTextRegistry.h"

QString gridSummaryReading(const GridDataController& controller, int column, GridSummaryKind kind, const QString& shown)
{
    const QString& caption = controller.column(column).caption;
    if (kind == GridSummaryKind::None || shown.isEmpty())
        return caption;
    // One arg call fills all three places, so a "%2" inside a caption stays as typed.
    return GridTextRegistry::text(GridText::ReaderFooterCell)
        .arg(caption, GridDataController::summaryName(kind), shown);
}
