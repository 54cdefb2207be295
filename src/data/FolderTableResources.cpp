/*
 * Maps the files of one folder at construction and answers lookups from a hash of case-folded file
 * names. The views in the hash point into the mappings, which last as long as the QFile objects
 * kept beside them.
 */
#include "FolderTableResources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

FolderTableResources::FolderTableResources(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists()) {
        m_error = QStringLiteral("%1: no such folder").arg(QDir::toNativeSeparators(folder));
        return;
    }
    const QFileInfoList entries = dir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& info : entries) {
        auto file = std::make_unique<QFile>(info.filePath());
        QByteArrayView bytes;
        if (!file->open(QIODevice::ReadOnly)) {
            m_error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(info.filePath()), file->errorString());
            continue;
        }
        // An empty file is not mapped but still gets an entry, so find returns an empty view for
        // it, not nullopt.
        if (file->size() > 0) {
            const uchar* mapped = file->map(0, file->size());
            if (!mapped) {
                m_error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(info.filePath()), file->errorString());
                continue;
            }
            bytes = QByteArrayView(reinterpret_cast<const char*>(mapped), file->size());
        }
        // Names that differ only in letter case share one key, and the later in the listing
        // replaces the earlier.
        m_byName.insert(info.fileName().toCaseFolded(), bytes);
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
