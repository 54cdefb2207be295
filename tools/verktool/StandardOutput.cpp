/*
 * Writes a command's bytes in one call, with errno cleared first so that no earlier error code
 * lingers, and takes the status from finishStandardOutput.
 */
#include "StandardOutput.h"

#include "InfoRequest.h"

#include <QByteArray>

#include <cerrno>
#include <cstdio>

int writeStandardOutput(const char* command, QByteArrayView bytes)
{
    errno = 0;
    std::fwrite(bytes.data(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    return finishStandardOutput(QByteArray("verktool ").append(command).constData());
}
