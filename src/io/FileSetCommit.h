#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Puts a set of files into a folder all at once or not at all. The files are
// written into a temporary folder beside the target; `commit` checks every
// target name first (absent or a regular file), then moves each old file
// aside and the new one into its place, and on any failed rename moves every
// old file back. Other files in the target folder are never touched, and the
// temporary folder goes in every case. A run killed during its commit
// leaves its temporary folder behind: the next `open` beside the same target
// removes such folders once they have not changed for an hour, so never
// one of a run still going.
//
// Every step returns an error text, empty on success; after a failure the
// later steps return the same text.
class FileSetCommit final
{
public:
    explicit FileSetCommit(const QString& targetDir);
    ~FileSetCommit();
    Q_DISABLE_COPY_MOVE(FileSetCommit)

    // Creates the target folder when missing, and the temporary folder.
    [[nodiscard]] QString open();
    // Writes one complete file of the set under `name` (a plain file name).
    [[nodiscard]] QString add(const QString& name, QByteArrayView bytes);
    [[nodiscard]] QString commit();

    static constexpr qint64 kAbandonedAfterSeconds = 3600;

private:
    static void removeAbandonedStaging(const QString& parent, const QString& targetName);
    QString fail(const QString& message);
    QString shownTarget(const QString& name) const;
    QString checkTargets() const;
    QString rollBack(qsizetype placed, qsizetype movedAside);

    QString m_targetDir;
    std::unique_ptr<QTemporaryDir> m_staging;  // owned: new/ the new files, old/ the replaced ones
    QStringList m_names;
    QString m_error;
};
