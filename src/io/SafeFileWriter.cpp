/*
 * Drives a QSaveFile through `open`, `write` and `commit`, called in that order, with the first
 * error text kept in `m_error`. Each step returns that text at once if it is set, so nothing
 * reaches the file after a failure. Errors found in the steps go through `fail`, except a failed
 * final commit, which stores its text directly.
 */
#include "SafeFileWriter.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

// The reason of a failed call: Qt's text when it recorded one, else the
// system's (Qt records none when the system took only part of a write).
QString reasonOf(const QSaveFile& file, int savedErrno)
{
    // `savedErrno` is taken right after the failing call, because later calls may overwrite errno.
    if (file.error() == QFileDevice::NoError && savedErrno != 0)
        return QString::fromLocal8Bit(std::strerror(savedErrno));
    return file.errorString();
}

}  // namespace

SafeFileWriter::SafeFileWriter(const QString& path) : m_file(path) {}

SafeFileWriter::~SafeFileWriter()
{
    if (m_file.isOpen() && !m_committed)
        m_file.cancelWriting();
}

QString SafeFileWriter::shownPath() const
{
    return QDir::toNativeSeparators(m_file.fileName());
}

QString SafeFileWriter::fail(const QString& message)
{
    if (m_error.isEmpty())
        m_error = message;
    // When `open` was refused there is no temporary file, and so nothing to cancel.
    if (m_file.isOpen()) {
        m_file.cancelWriting();
        (void)m_file.commit();  // after a cancel this removes the temporary file
    }
    return m_error;
}

QString SafeFileWriter::open()
{
    if (!m_error.isEmpty())
        return m_error;
    const QFileInfo target(m_file.fileName());
    // Tested before the next check, which a folder would also fail, but with a less exact message.
    if (target.isDir())
        return fail(QStringLiteral("Cannot create %1: a folder of that name is in the way").arg(shownPath()));
    if (target.exists() && !target.isFile())
        return fail(QStringLiteral("Cannot create %1: it is not a regular file").arg(shownPath()));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(QStringLiteral("Cannot create %1: %2").arg(shownPath(), m_file.errorString()));
    return {};
}

QString SafeFileWriter::write(QByteArrayView bytes)
{
    if (!m_error.isEmpty())
        return m_error;
    if (!m_file.isOpen())
        return fail(QStringLiteral("Cannot write %1: the file is not open").arg(shownPath()));
    const char* data = bytes.data();
    qint64 left = bytes.size();
    // With 100 bytes of which 60 are taken, the next round offers the remaining 40. Empty input
    // skips the loop and succeeds.
    while (left > 0) {
        // Cleared so that a value left by an earlier call is not reported as the reason.
        errno = 0;
        const qint64 written = m_file.write(data, left);
        const int savedErrno = errno;
        // Zero counts as a failure too, otherwise the loop could repeat without progress.
        if (written <= 0)
            return fail(QStringLiteral("Cannot write %1: %2").arg(shownPath(), reasonOf(m_file, savedErrno)));
        // A short write: the rest goes again, and that write fails with the reason.
        data += written;
        left -= written;
    }
    return {};
}

QString SafeFileWriter::commit()
{
    if (!m_error.isEmpty())
        return m_error;
    if (!m_file.isOpen())
        return fail(QStringLiteral("Cannot write %1: the file is not open").arg(shownPath()));
    errno = 0;
    const bool flushed = m_file.flush();
    const int savedErrno = errno;
    if (!flushed || m_file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("Cannot write %1: %2").arg(shownPath(), reasonOf(m_file, savedErrno)));
    // QSaveFile closes the file here even on failure, so `fail` would have nothing left to cancel.
    if (!m_file.commit()) {
        m_error = QStringLiteral("Cannot write %1: %2").arg(shownPath(), m_file.errorString());
        return m_error;
    }
    m_committed = true;
    return {};
}

QString SafeFileWriter::writeFile(const QString& path, QByteArrayView bytes)
{
    SafeFileWriter writer(path);
    QString error = writer.open();
    if (error.isEmpty())
        error = writer.write(bytes);
    if (error.isEmpty())
        error = writer.commit();
    return error;
}
