#pragma once

#include <QString>

#include <memory>

class QTemporaryDir;

// A private folder beside a target file, for a writer that can only be given
// a file name and makes temporary files of its own: the writer writes into
// stagedPath() (and keeps its temporary files in path()), then commit()
// syncs the staged file to disk and renames it over the target. The folder
// and whatever is left in it are removed when the object goes, committed or
// not, so a failed write leaves an existing target byte-identical and
// nothing beside it.
//
// Every step returns an error text, empty on success, that names the file
// and the system's reason.
class StagingFolder final
{
public:
    explicit StagingFolder(const QString& target);
    ~StagingFolder();
    Q_DISABLE_COPY_MOVE(StagingFolder)

    // Makes the folder; fails when the target cannot be created there: a
    // missing or read-only folder, a folder or a device in the way of its name.
    [[nodiscard]] QString open();

    QString path() const;        // the private folder
    QString stagedPath() const;  // the file the writer writes, in that folder

    // Syncs the staged file and puts it in the target's place.
    [[nodiscard]] QString commit();

private:
    QString shownTarget() const;

    QString m_target;
    std::unique_ptr<QTemporaryDir> m_folder;  // owned; removed with its contents
};
