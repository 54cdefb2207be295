/*
 * Runs FileReader::readAll over a table of paths and compares the error text it returns and, where
 * that text is empty, the bytes it delivers. Each row gets a fresh temporary folder with the files
 * "ten" and "empty". The folder's path takes the place of @ in both the path and the expected
 * error, so whole messages can be compared.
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
    QTest::addColumn<QString>("path");  // @ stands for a folder holding "ten", a file of 10 bytes
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QString>("error");

    // The limit is inclusive: 10 bytes pass with maxBytes 10 and are refused with maxBytes 9 in
    // the row "too large".
    QTest::newRow("file") << QStringLiteral("@/ten") << qint64(10) << QString();
    QTest::newRow("empty file") << QStringLiteral("@/empty") << qint64(10) << QString();
    QTest::newRow("too large") << QStringLiteral("@/ten") << qint64(9)
                               << QStringLiteral("Cannot read @/ten: 10 bytes, more than the 9 an input may have");
    QTest::newRow("missing") << QStringLiteral("@/none") << qint64(10)
                             << QStringLiteral("Cannot read @/none: No such file or directory");
    QTest::newRow("folder") << QStringLiteral("@") << qint64(10) << QStringLiteral("Cannot read @: it is a folder");
    QTest::newRow("endless device") << QStringLiteral("/dev/zero") << FileReader::kDefaultMaxBytes
                                    << QStringLiteral("Cannot read /dev/zero: it is not a regular file");
}

void tst_FileReader::readsAndRefuses()
{
    QFETCH(QString, path);
    QFETCH(qint64, maxBytes);
    QFETCH(QString, error);
    QTemporaryDir folder;
    for (const auto& [name, bytes] : {std::pair{"ten", QByteArray("0123456789")}, std::pair{"empty", QByteArray()}}) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    path.replace(QLatin1Char('@'), folder.path());
    error.replace(QLatin1Char('@'), folder.path());

    // Not empty at the start, so that the row "empty file" proves something: a readAll that left
    // the array alone would still hold "untouched".
    QByteArray read("untouched");
    QCOMPARE(FileReader::readAll(path, read, maxBytes), error);
    if (error.isEmpty())
        QCOMPARE(read, path.endsWith(QLatin1String("ten")) ? QByteArray("0123456789") : QByteArray());
}

QTEST_GUILESS_MAIN(tst_FileReader)
#include "tst_FileReader.moc"
