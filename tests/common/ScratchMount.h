#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#endif

// A mount made for one test on a mount point of its own, always unmounted
// when the object goes. Mounting needs the right to mount (root in CI);
// elsewhere `skipReason()` says why there is none and the test skips.
class ScratchMount final
{
public:
    // A tmpfs of `bytes` at path().
    static ScratchMount tmpfs(qint64 bytes)
    {
        ScratchMount m;
        m.mount("tmpfs", "tmpfs", 0, QByteArray("size=") + QByteArray::number(bytes));
        return m;
    }

    // The file `source` bound over the existing file `target`: renaming or
    // removing `target` then fails with "Device or resource busy".
    static ScratchMount bindFile(const QString& source, const QString& target)
    {
        ScratchMount m;
        m.m_point = target;
#ifdef Q_OS_LINUX
        if (::mount(QFile::encodeName(source).constData(), QFile::encodeName(target).constData(), nullptr, MS_BIND,
                    nullptr)
            != 0)
            m.m_skip = QStringLiteral("cannot bind-mount here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        else
            m.m_mounted = true;
#else
        m.m_skip = QStringLiteral("mounting is a Linux facility here");
#endif
        return m;
    }

    ScratchMount(ScratchMount&& other) noexcept
        : m_dir(std::move(other.m_dir)), m_point(other.m_point), m_skip(other.m_skip), m_mounted(other.m_mounted)
    {
        other.m_mounted = false;
    }
    ScratchMount& operator=(ScratchMount&&) = delete;
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    ~ScratchMount()
    {
#ifdef Q_OS_LINUX
        if (m_mounted)
            ::umount2(QFile::encodeName(m_point).constData(), MNT_DETACH);
#endif
    }

    // Makes the mount read-only, for root too: a write into it then fails
    // with "Read-only file system". False, with skipReason() set, when it
    // cannot be done.
    bool remountReadOnly()
    {
#ifdef Q_OS_LINUX
        if (m_mounted
            && ::mount(nullptr, QFile::encodeName(m_point).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0)
            return true;
        m_skip = QStringLiteral("cannot remount read-only: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
#else
        m_skip = QStringLiteral("mounting is a Linux facility here");
#endif
        return false;
    }

    QString path() const
    {
        return m_point;
    }
    QString skipReason() const
    {
        return m_skip;
    }

private:
    ScratchMount() = default;

    void mount(const char* source, const char* type, unsigned long flags, const QByteArray& options)
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_point = m_dir->path();
#ifdef Q_OS_LINUX
        if (::mount(source, QFile::encodeName(m_point).constData(), type, flags, options.constData()) != 0)
            m_skip = QStringLiteral("cannot mount a %1 here: %2")
                         .arg(QLatin1String(type), QString::fromLocal8Bit(std::strerror(errno)));
        else
            m_mounted = true;
#else
        Q_UNUSED(source);
        Q_UNUSED(type);
        Q_UNUSED(flags);
        Q_UNUSED(options);
        m_skip = QStringLiteral("mounting is a Linux facility here");
#endif
    }

    std::unique_ptr<QTemporaryDir> m_dir;  // owned: the mount point, removed after the unmount
    QString m_point;
    QString m_skip;
    bool m_mounted = false;
};
