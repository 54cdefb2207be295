#pragma once

#include <QProcess>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <sys/resource.h>
#endif

// A file-size limit for a child process: a write past `bytes` fails with
// EFBIG ("File too large") instead of killing the process, for root too.
namespace FileSizeLimit {

// Applies the limit to the calling process; for a child's own start.
inline bool apply(qint64 bytes)
{
#ifdef Q_OS_UNIX
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
#else
    Q_UNUSED(bytes);
    return false;
#endif
}

// Has `process` apply the limit between fork and exec.
inline void applyTo(QProcess& process, qint64 bytes)
{
#ifdef Q_OS_UNIX
    process.setChildProcessModifier([bytes] { apply(bytes); });
#else
    Q_UNUSED(process);
    Q_UNUSED(bytes);
#endif
}

}  // namespace FileSizeLimit
