/*
 * Logs the time of start-up steps against one clock shared by the whole process.
 */
#include "StartupTimeline.h"

#include <QElapsedTimer>

Q_LOGGING_CATEGORY(lcStartup, "verk.startup", QtWarningMsg)

namespace StartupTimeline {

namespace {

QElapsedTimer g_clock;
qint64 g_lastNs = 0;

}  // namespace

void begin()
{
    g_clock.start();
    g_lastNs = 0;
}

void mark(const char* step)
{
    // With debug logging off, or before begin(), nothing is logged and the previous step's time
    // stays as it was.
    if (!lcStartup().isDebugEnabled() || !g_clock.isValid())
        return;
    const qint64 now = g_clock.nsecsElapsed();
    qCDebug(lcStartup, "%8.2f ms  +%6.2f ms  %s", double(now) / 1e6, double(now - g_lastNs) / 1e6, step);
    g_lastNs = now;
}

}  // namespace StartupTimeline
