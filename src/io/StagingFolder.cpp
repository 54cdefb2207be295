#include "StagingFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// Writes the file's data to the disk, so that a crash after the rename
// cannot leave the target named but empty.
QString syncToDisk(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return file.errorString();
#ifdef Q_OS_WIN
    const bool synced = ::_commit(file.handle()) == 0;
#else
    const bool synced = ::fsync(file.handle()) == 0;
#endif
    return synced ? QString() : QString::fromLocal8Bit(std::strerror(errno));
}

}  // namespace

StagingFolder::StagingFolder(const QString& target) : m_target(QFileInfo(target).absoluteFilePath()) {}

StagingFolder::~StagingFolder() = default;

QString StagingFolder::shownTarget() const
{
    return QDir::toNativeSeparators(m_target);
}

QString StagingFolder::open()
{
    const QFileInfo target(m_target);
    if (target.isDir())
        return QStringLiteral("Cannot create %1: a folder of that name is in the way").arg(shownTarget());
    if (target.exists() && !target.isFile())
        return QStringLiteral("Cannot create %1: it is not a regular file").arg(shownTarget());
    // Beside the target, so that the rename stays on one file system; a
    // leading period keeps it out of the user's sight meanwhile.
    auto folder =
        std::make_unique<QTemporaryDir>(target.dir().filePath(QStringLiteral(".%1-XXXXXX").arg(target.fileName())));
    if (!folder->isValid())
        return QStringLiteral("Cannot create %1: %2").arg(shownTarget(), folder->errorString());
    m_folder = std::move(folder);
    return {};
}

QString StagingFolder::path() const
{
    return m_folder ? m_folder->path() : QString();
}

QString StagingFolder::stagedPath() const
{
    return m_folder ? m_folder->filePath(QFileInfo(m_target).fileName()) : QString();
}

QString StagingFolder::commit()
{
    if (!m_folder)
        return QStringLiteral("Cannot write %1: the folder beside it is not made").arg(shownTarget());
    const QString staged = stagedPath();
    if (!QFileInfo(staged).isFile())
        return QStringLiteral("Cannot write %1: nothing was written").arg(shownTarget());
    if (const QString error = syncToDisk(staged); !error.isEmpty())
        return QStringLiteral("Cannot write %1: %2").arg(shownTarget(), error);
    // Replaces an existing target in one step, unlike QFile::rename.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(staged).toStdString(), QFile::encodeName(m_target).toStdString(), error);
    if (error)
        return QStringLiteral("Cannot write %1: %2").arg(shownTarget(), QString::fromLocal8Bit(error.message()));
    return {};
}
