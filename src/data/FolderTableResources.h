#pragma once

#include "ReadFailure.h"
#include "TableResources.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class QFile;

// The table streams of a folder, one file a table, named after its resource
// (letter case ignored), as `verktool pack` writes them. Every file is mapped
// into memory when the source is made and stays mapped while it lives, so
// the tables read the bytes in place.
class FolderTableResources final : public TableResources
{
public:
    explicit FolderTableResources(const QString& folder);
    ~FolderTableResources() override;
    Q_DISABLE_COPY_MOVE(FolderTableResources)

    std::optional<QByteArrayView> find(QAnyStringView name) const override;

    // Why the folder or one of its files could not be read; empty when all
    // were. A file that fails is left out, the others are still found.
    const QString& errorString() const { return m_error; }
    // Why the file of this name could not be read; empty when it was, or
    // when the folder has no such file.
    ReadFailure failureOf(QAnyStringView name) const;

private:
    std::vector<std::unique_ptr<QFile>> m_files;  // owned; mapped while open
    QHash<QString, QByteArrayView> m_byName;
    QHash<QString, ReadFailure> m_failures;
    QString m_error;
};
