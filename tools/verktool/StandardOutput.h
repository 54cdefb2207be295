#pragma once

#include <QByteArrayView>

// Writes a command's whole output to standard output and flushes it. Returns
// the exit status: 0, or 1 with a message on standard error when the output
// could not be written (a full disk, `> /dev/full`).
int writeStandardOutput(const char* command, QByteArrayView bytes);
