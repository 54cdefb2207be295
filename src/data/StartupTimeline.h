#pragma once

#include <QLoggingCategory>

// Where the start-up's time goes, for those who look: each step logs the
// milliseconds since the program's main began and since the previous step.
// Off by default; QT_LOGGING_RULES="verk.startup.debug=true" shows it.
Q_DECLARE_LOGGING_CATEGORY(lcStartup)

namespace StartupTimeline {

// Starts the clock; main calls it first.
void begin();
// Logs that `step` has just finished.
void mark(const char* step);

}  // namespace StartupTimeline
