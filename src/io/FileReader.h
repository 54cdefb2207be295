#pragma once

#include "ReadFailure.h"

#include <QByteArray>
#include <QString>

class QFile;

// Reads a whole input file into memory, refusing at once what cannot be a
// data file: a folder, a device or pipe (`/dev/zero` would never end), or a
// file larger than `maxBytes`.
class FileReader final
{
public:
    static constexpr qint64 kDefaultMaxBytes = qint64(1) << 30;  // 1 GiB

    FileReader() = delete;

    // Empty on success.
    [[nodiscard]] static ReadFailure read(const QString& path, QByteArray& bytes, qint64 maxBytes = kDefaultMaxBytes);

    // The same, said in English with the file's name; empty on success.
    [[nodiscard]] static QString readAll(const QString& path, QByteArray& bytes, qint64 maxBytes = kDefaultMaxBytes);
    // Opens `file` (not yet open) on `path` for reading; empty on success.
    [[nodiscard]] static ReadFailure open(const QString& path, QFile& file);
    // "Cannot read FILE: REASON".
    static QString describe(const QString& path, const ReadFailure& failure);
};
