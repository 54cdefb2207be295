/*
 * Maps a folder's files once, in the constructor, and afterwards answers lookups from two hashes,
 * one of mapped bytes and one of failures. Both are keyed by case-folded file name, and a file
 * lands in exactly one of them. The open QFile objects are held because the views point into their
 * mappings.
 */
#include "FolderTableResources.h"

#include "FileReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

FolderTableResources::FolderTableResources(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists()) {
        m_error = QStringLiteral("%1: no such folder").arg(QDir::toNativeSeparators(folder));
        return;
    }
    const QFileInfoList entries = dir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& info : entries) {
        auto file = std::make_unique<QFile>();
        QByteArrayView bytes;
        // m_error keeps just the latest failure, whereas m_failures keeps one for each name.
        const auto fail = [&](const ReadFailure& failure) {
            m_error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(info.filePath()), failure.english());
            m_failures.insert(info.fileName().toCaseFolded(), failure);
        };
        if (const ReadFailure failure = FileReader::open(info.filePath(), *file); !failure.isEmpty()) {
            fail(failure);
            continue;
        }
        // An empty file has nothing to map, yet it is still recorded: find() returns an empty view
        // for it, not nullopt.
        if (file->size() > 0) {
            // Reset so that a value left by an earlier call is not taken for the reason; if
            // mapping fails without setting it, EIO is reported.
            errno = 0;
            const uchar* mapped = file->map(0, file->size());
            if (!mapped) {
                fail(ReadFailure::ofErrno(errno != 0 ? errno : EIO));
                continue;
            }
            bytes = QByteArrayView(reinterpret_cast<const char*>(mapped), file->size());
        }
        m_byName.insert(info.fileName().toCaseFolded(), bytes);
        // Destroying the QFile would unmap the bytes just recorded, so ownership moves to the
        // member.
        m_files.push_back(std::move(file));
    }
}

FolderTableResources::~FolderTableResources() = default;

std::optional<QByteArrayView> FolderTableResources::find(QAnyStringView name) const
{
    const auto it = m_byName.constFind(name.toString().toCaseFolded());
    if (it == m_byName.cend())
        return std::nullopt;
    return *it;
}

// A name that was never seen yields a default ReadFailure, the same answer as for a file that was
// read.
ReadFailure FolderTableResources::failureOf(QAnyStringView name) const
{
    return m_failures.value(name.toString().toCaseFolded());
}
