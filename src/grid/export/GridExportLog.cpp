/*
 * Defines the export's log category, enabled from warnings upwards by default.
 */
#include "export/GridExportLog.h"

Q_LOGGING_CATEGORY(lcGridExport, "grid.export", QtWarningMsg)
