/*
 * Loads a file into a byte array in stages: checks on the path, the open, checks on the open file,
 * then the read and a last check of its size. `read` runs these stages and returns the first
 * failure as a ReadFailure, while `readAll` turns that into one English sentence through
 * `describe`. `open` does its part alone and leaves the descriptor in the caller's QFile, which
 * closes it.
 */
#include "FileReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

ReadFailure FileReader::read(const QString& path, QByteArray& bytes, qint64 maxBytes)
{
    // These checks come before the open, because opening a pipe for reading can block until a
    // writer turns up, and O_RDONLY accepts a folder. A missing path passes both and gets its
    // reason from the open.
    const QFileInfo info(path);
    if (info.isDir())
        return ReadFailure::folder();
    if (info.exists() && !info.isFile())
        return ReadFailure::notRegularFile();
    QFile file;
    if (ReadFailure failure = open(path, file); !failure.isEmpty())
        return failure;
    // Asked of the open file, since the path may have come to name something else after the checks
    // above.
    if (file.isSequential())
        return ReadFailure::notRegularFile();
    // Refused before any byte is read, so `bytes` is still untouched here. A file of exactly
    // maxBytes is accepted.
    if (file.size() > maxBytes)
        return ReadFailure::tooLarge(file.size(), maxBytes);
    // Cleared so that a stale value from an earlier call cannot pass for the reason of this read;
    // if the read fails and leaves it at 0, EIO stands in.
    errno = 0;
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return ReadFailure::ofErrno(errno != 0 ? errno : EIO);
    // The size was taken before the read, so a file that is still being written can deliver more
    // than it announced. On this failure `bytes` already holds what was read.
    if (bytes.size() > maxBytes)
        return ReadFailure::grewWhileRead(maxBytes);
    return {};
}

ReadFailure FileReader::open(const QString& path, QFile& file)
{
    // A file built into the program can only be missing.
    if (path.startsWith(QLatin1Char(':'))) {
        file.setFileName(path);
        return file.open(QIODevice::ReadOnly) ? ReadFailure() : ReadFailure::ofErrno(ENOENT);
    }
    // Opened here rather than by QFile, so that the reason is the errno itself.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return ReadFailure::ofErrno(errno);
    // With AutoCloseHandle the QFile owns the descriptor once this succeeds; until then it has to
    // be closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return ReadFailure::ofErrno(EBADF);
    }
    return {};
}

QString FileReader::describe(const QString& path, const ReadFailure& failure)
{
    // Both values go into one arg() call, which fills the markers in a single pass, so a path that
    // contains %2 is not taken for a marker.
    return QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), failure.english());
}

QString FileReader::readAll(const QString& path, QByteArray& bytes, qint64 maxBytes)
{
    // Only the English text survives here; a caller that needs the Ukrainian one has to use
    // `read`.
    const ReadFailure failure = read(path, bytes, maxBytes);
    return failure.isEmpty() ? QString() : describe(path, failure);
}
