#pragma once

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

// Writes one file so that it either appears complete or not at all: the
// bytes go to a temporary file beside the target, unbuffered, every write is
// checked against its size, and only a commit after a clean run renames it
// over the target. On any failure an existing file stays byte-identical and
// no partial file is left behind.
//
// Every step returns an error text, empty on success, that names the file
// and the system's reason ("No space left on device", "File too large").
// After a failure the save is cancelled and later steps fail with the same
// text. A writer destroyed before `commit` discards what it wrote.
class SafeFileWriter final
{
public:
    explicit SafeFileWriter(const QString& path);
    ~SafeFileWriter();
    Q_DISABLE_COPY_MOVE(SafeFileWriter)

    // Fails early when the target cannot be created: a missing folder, a
    // folder or a device in the way of its name.
    [[nodiscard]] QString open();
    [[nodiscard]] QString write(QByteArrayView bytes);
    [[nodiscard]] QString commit();

    // open, write and commit in one.
    [[nodiscard]] static QString writeFile(const QString& path, QByteArrayView bytes);

private:
    QString fail(const QString& message);
    QString shownPath() const;

    QSaveFile m_file;
    QString m_error;
    bool m_committed = false;
};
