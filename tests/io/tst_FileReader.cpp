/*
 * Checks that reading a file either yields its bytes or gives a reason, in English and in
 * Ukrainian. Each data row gets a fresh temporary folder with the same few files, and its path and
 * expected message are completed with that folder's name. The path is then read through both entry
 * points, read with its failure object and readAll with its plain text, which must agree.
 */
#include "FileReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_FileReader final : public QObject
{
    Q_OBJECT

private slots:
    void readsAndRefuses_data();
    void readsAndRefuses();
};

void tst_FileReader::readsAndRefuses_data()
{
    // @ stands for a folder holding "ten", a file of 10 bytes, "empty",
    // "locked" (10 bytes nobody may read) and "loop", a link to itself.
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("ukrainian");  // the reason the viewer gives

    // The limit is inclusive: 10 bytes pass with a limit of 10, and the same file is refused below
    // with 9.
    QTest::newRow("file") << QStringLiteral("@/ten") << qint64(10) << QString() << QString();
    QTest::newRow("empty file") << QStringLiteral("@/empty") << qint64(10) << QString() << QString();
    QTest::newRow("too large") << QStringLiteral("@/ten") << qint64(9)
                               << QStringLiteral("Cannot read @/ten: 10 bytes, more than the 9 an input may have")
                               << QStringLiteral("у ньому 10 байтів, а вхідний файл може мати не більше 9");
    QTest::newRow("missing") << QStringLiteral("@/none") << qint64(10)
                             << QStringLiteral("Cannot read @/none: No such file or directory")
                             << QStringLiteral("такого файлу немає");
    // The system reports a different error from the one for a missing file, but the Ukrainian
    // reason is the same for both.
    QTest::newRow("below a file") << QStringLiteral("@/ten/x") << qint64(10)
                                  << QStringLiteral("Cannot read @/ten/x: Not a directory")
                                  << QStringLiteral("такого файлу немає");
    QTest::newRow("permission denied") << QStringLiteral("@/locked") << qint64(10)
                                       << QStringLiteral("Cannot read @/locked: Permission denied")
                                       << QStringLiteral("немає дозволу на його читання");
    QTest::newRow("folder") << QStringLiteral("@") << qint64(10) << QStringLiteral("Cannot read @: it is a folder")
                            << QStringLiteral("це тека, а не файл");
    // The device never ends, so it must be refused for its kind rather than by counting bytes. The
    // path has no @ and stays as it is.
    QTest::newRow("endless device") << QStringLiteral("/dev/zero") << FileReader::kDefaultMaxBytes
                                    << QStringLiteral("Cannot read /dev/zero: it is not a regular file")
                                    << QStringLiteral("це не звичайний файл");
    // Any other cause keeps the system's text, and says whose it is.
    QTest::newRow("link loop") << QStringLiteral("@/loop") << qint64(10)
                               << QStringLiteral("Cannot read @/loop: Too many levels of symbolic links")
                               << QStringLiteral(
                                      "повідомлення системи англійською: «Too many levels of symbolic links»");
}

void tst_FileReader::readsAndRefuses()
{
    QFETCH(QString, path);
    QFETCH(qint64, maxBytes);
    QFETCH(QString, error);
    QFETCH(QString, ukrainian);
    QTemporaryDir folder;
    for (const auto& [name, bytes] : {std::pair{"ten", QByteArray("0123456789")}, std::pair{"empty", QByteArray()},
                                      std::pair{"locked", QByteArray("0123456789")}}) {
        // Closed at the end of each pass, so the bytes are on disk before anything is read.
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QString locked = folder.filePath(QStringLiteral("locked"));
    // Permissions are taken away only after writing, as the file could not be opened for it
    // otherwise.
    QVERIFY(QFile::setPermissions(locked, {}));
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("loop")), folder.filePath(QStringLiteral("loop"))));
    // Path and message get the same folder, so the expected text names the real file.
    path.replace(QLatin1Char('@'), folder.path());
    error.replace(QLatin1Char('@'), folder.path());
    // An administrator may open a file whatever its permission bits, and then the refusal cannot
    // be provoked.
    if (path == locked && QFile(locked).open(QIODevice::ReadOnly))
        QSKIP("this user may read any file");

    // Starts non-empty so that the empty file proves the buffer is replaced, not merely left
    // alone.
    QByteArray read("untouched");
    const ReadFailure failure = FileReader::read(path, read, maxBytes);
    QCOMPARE(failure.ukrainian(), ukrainian);
    // A message is built only for a failure; success stands for the empty expected text.
    QCOMPARE(failure.isEmpty() ? QString() : FileReader::describe(path, failure), error);
    QCOMPARE(FileReader::readAll(path, read, maxBytes), error);
    // Both calls filled the same buffer, so "ten" must still give 10 bytes: had readAll appended,
    // there would be 20.
    if (error.isEmpty())
        QCOMPARE(read, path.endsWith(QLatin1String("ten")) ? QByteArray("0123456789") : QByteArray());
}

QTEST_GUILESS_MAIN(tst_FileReader)
#include "tst_FileReader.moc"
