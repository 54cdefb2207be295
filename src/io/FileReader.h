#pragma once

#include <QByteArray>
#include <QString>

// Reads a whole input file into memory, refusing at once what cannot be a
// data file: a folder, a device or pipe (`/dev/zero` would never end), or a
// file larger than `maxBytes`.
class FileReader final
{
public:
    static constexpr qint64 kDefaultMaxBytes = qint64(1) << 30;  // 1 GiB

    FileReader() = delete;

    // The error text names the file and the reason; empty on success.
    [[nodiscard]] static QString readAll(const QString& path, QByteArray& bytes, qint64 maxBytes = kDefaultMaxBytes);
};
