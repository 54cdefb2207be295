#pragma once

#include <QLoggingCategory>

// Why an export failed, for those who look: the user is told only that it
// failed. Off by default; QT_LOGGING_RULES="grid.export.info=true" shows it.
Q_DECLARE_LOGGING_CATEGORY(lcGridExport)
