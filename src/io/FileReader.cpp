/*
 * Rejects unsuitable paths before opening, since opening a pipe can block until something writes
 * to it, then checks the size before reading and again afterwards.
 */
#include "FileReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString FileReader::readAll(const QString& path, QByteArray& bytes, qint64 maxBytes)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("Cannot read %1: it is a folder").arg(shown);
    if (info.exists() && !info.isFile())
        return QStringLiteral("Cannot read %1: it is not a regular file").arg(shown);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot read %1: %2").arg(shown, file.errorString());
    // Catches what only the opened file reveals: a sequential device has no size to compare with
    // the limit.
    if (file.isSequential())
        return QStringLiteral("Cannot read %1: it is not a regular file").arg(shown);
    // A file of exactly maxBytes is accepted.
    if (file.size() > maxBytes)
        return QStringLiteral("Cannot read %1: %2 bytes, more than the %3 an input may have")
            .arg(shown)
            .arg(file.size())
            .arg(maxBytes);
    bytes = file.readAll();
    // readAll() has no failure result of its own, so the error state is checked. By now bytes has
    // been overwritten; callers must go by the returned text.
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("Cannot read %1: %2").arg(shown, file.errorString());
    if (bytes.size() > maxBytes)
        return QStringLiteral("Cannot read %1: it grew beyond the %2 bytes an input may have while it was read")
            .arg(shown)
            .arg(maxBytes);
    return {};
}
