#pragma once

#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>

// Every entry of a folder, recursively, with the bytes of each file: two
// snapshots are equal only when nothing in the folder changed.
inline QMap<QString, QByteArray> snapshotOf(const QString& folder)
{
    QMap<QString, QByteArray> entries;
    const QDir dir(folder);
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (info.isDir() && !info.isSymLink()) {
            entries.insert(info.fileName() + QLatin1Char('/'), {});
            const auto inner = snapshotOf(info.filePath());
            for (auto it = inner.begin(); it != inner.end(); ++it)
                entries.insert(info.fileName() + QLatin1Char('/') + it.key(), it.value());
            continue;
        }
        QFile file(info.filePath());
        entries.insert(info.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return entries;
}
