#pragma once

#include "core/GridSummary.h"

#include <QString>

class GridDataController;

// What a reader hears for a footer or group footer cell: the column, the
// kind of summary and the value as shown ("взяли участь: Сума 5213"); a cell
// without a summary, the column's caption alone.
QString gridSummaryReading(const GridDataController& controller, int column, GridSummaryKind kind,
                           const QString& shown);
