/*
 * Checks that a file is replaced only by a complete new one: when open, write or commit fails, the
 * folder must hold what it held just before, with no temporary file beside it. Most tests drive
 * SafeFileWriter in this process, where each call returns an error text that is empty on success.
 * The file size limit is put on a child process instead: the test starts this same program with
 * --write and reads its exit status and standard error. The main function tells the two uses
 * apart.
 */
#include "ChildWait.h"
#include "FileSizeLimit.h"
#include "FileSnapshot.h"
#include "SafeFileWriter.h"
#include "ScratchMount.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>

namespace {

const QByteArray kOld("the old file, which must survive");

// Distinct bytes, so that a file cut short or shifted differs.
QByteArray content(qint64 size)
{
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    // The steps of 7 give a, h, o, v and then c, since 28 % 26 is 2. They alone would repeat every
    // 26 bytes; i / 251 shifts the letters by one more after each 251 bytes and so breaks that
    // period.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return bytes;
}

void writePlain(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Writes `size` bytes to `path` in writes of `piece` bytes and commits;
// the first error.
QString writeInPieces(const QString& path, qint64 size, qint64 piece)
{
    const QByteArray bytes = content(size);
    SafeFileWriter writer(path);
    QString error = writer.open();
    // For 1048576 bytes in pieces of 1000 this makes 1049 writes, the last cut to 576 bytes by
    // std::min. The piece must be above 0, or the position would never advance.
    for (qint64 at = 0; at < size && error.isEmpty(); at += piece)
        error = writer.write(QByteArrayView(bytes).sliced(at, std::min(piece, size - at)));
    // After a failed write commit is not called; the writer is destroyed on return, and the tests
    // check from outside that the old file is still there.
    if (error.isEmpty())
        error = writer.commit();
    return error;
}

struct ChildResult
{
    // Stays -1 when the child does not start, does not finish in time or is ended by a signal, so
    // these cases differ from its own exit codes 0 and 3.
    int status = -1;
    QString message;
};

// Runs this program in its child mode (writeInPieces; status 3 and the
// message on a failure) with the file size limited to `limit` bytes.
ChildResult writeLimited(const QString& path, qint64 size, qint64 piece, qint64 limit)
{
    QProcess child;
    // Has to come before start, which launches the child.
    FileSizeLimit::applyTo(child, limit);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--write"), path, QString::number(size), QString::number(piece)});
    ChildResult r;
    if (child.waitForFinished(kChildWaitMsecs) && child.exitStatus() == QProcess::NormalExit)
        r.status = child.exitCode();
    // Undoes the local 8-bit encoding that qPrintable applied in main and drops the line end
    // printed after the message, so the text can be compared as a whole.
    r.message = QString::fromLocal8Bit(child.readAllStandardError()).trimmed();
    return r;
}

}  // namespace

class tst_SafeFileWriter final : public QObject
{
    Q_OBJECT

private slots:
    void replacesAnExistingFile();
    void refusedTargets_data();
    void refusedTargets();
    void fileSizeLimit_data();
    void fileSizeLimit();
    void fullFileSystem_data();
    void fullFileSystem();
    void targetTakenMeanwhile();
};

void tst_SafeFileWriter::replacesAnExistingFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("звіт.xls"));
    writePlain(path, kOld);
    const QByteArray bytes = content(100000);
    QCOMPARE(SafeFileWriter::writeFile(path, bytes), QString());
    // A single entry: the new bytes under the old name, and no temporary file next to them.
    QCOMPARE(snapshotOf(folder.path()), (QMap<QString, QByteArray>{{QStringLiteral("звіт.xls"), bytes}}));
}

void tst_SafeFileWriter::refusedTargets_data()
{
    QTest::addColumn<QString>("target");  // @ stands for the test's folder
    QTest::addColumn<QString>("reason");

    // The slash at the end is a sign to the test and does not reach the writer: refusedTargets
    // cuts it off and creates a folder of that name with a file inside.
    QTest::newRow("folder in the way") << QStringLiteral("@/f.xls/")
                                       << QStringLiteral("a folder of that name is in the way");
    QTest::newRow("missing folder") << QStringLiteral("@/missing/f.xls") << QStringLiteral("No such file or directory");
    QTest::newRow("device") << QStringLiteral("/dev/null") << QStringLiteral("it is not a regular file");
}

void tst_SafeFileWriter::refusedTargets()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    if (target.endsWith(QLatin1Char('/'))) {
        target.chop(1);
        target.replace(QLatin1Char('@'), folder.path());
        QVERIFY(QDir().mkdir(target));
        writePlain(target + QStringLiteral("/inside"), kOld);
    }
    target.replace(QLatin1Char('@'), folder.path());
    const auto before = snapshotOf(folder.path());

    SafeFileWriter writer(target);
    const QString error = writer.open();
    QCOMPARE(error, QStringLiteral("Cannot create %1: %2").arg(target, reason));
    // A failed open leaves the writer in its error state: write and commit return the same text
    // and must not touch the folder.
    QCOMPARE(writer.write("more"), error);
    QCOMPARE(writer.commit(), error);
    QCOMPARE(snapshotOf(folder.path()), before);
}

void tst_SafeFileWriter::fileSizeLimit_data()
{
    QTest::addColumn<qint64>("before");  // bytes short of the file's size where the limit lies
    QTest::addColumn<qint64>("piece");

    const qint64 small = 1000;    // many writes, each far below Qt's 16 KB buffer
    const qint64 whole = 200000;  // one write: the system writes part, then refuses
    // All three gaps are smaller than the 16 KB buffer. With small writes the refusal may
    // therefore come only when the last bytes are flushed, after the write calls have reported
    // success, and must still be noticed.
    for (qint64 before : {8192, 512, 1}) {
        QTest::addRow("size-%lld in small writes", before) << before << small;
        QTest::addRow("size-%lld in one write", before) << before << whole;
    }
}

void tst_SafeFileWriter::fileSizeLimit()
{
#ifndef Q_OS_UNIX
    QSKIP("the file-size limit is a POSIX facility");
#endif
    QFETCH(qint64, before);
    QFETCH(qint64, piece);
    const qint64 size = 200000;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Математика Київська область.xls"));
    writePlain(path, kOld);
    const auto old = snapshotOf(folder.path());

    // For a gap of 1 the limit is 199999 bytes, so only the very last byte of the file does not
    // fit.
    const ChildResult r = writeLimited(path, size, piece, size - before);
    // Going over the limit raises SIGXFSZ, which by default ends the process. A child ended that
    // way would give -1; 3 shows that it lived on and reported the error itself.
    QCOMPARE(r.status, 3);
    QCOMPARE(r.message, QStringLiteral("Cannot write %1: File too large").arg(path));
    QCOMPARE(snapshotOf(folder.path()), old);
}

void tst_SafeFileWriter::fullFileSystem_data()
{
    QTest::addColumn<qint64>("piece");
    QTest::newRow("small writes") << qint64(1000);
    // The same as the size that fullFileSystem writes, so the loop in writeInPieces runs once.
    QTest::newRow("one write") << qint64(1 << 20);
}

void tst_SafeFileWriter::fullFileSystem()
{
    QFETCH(qint64, piece);
    const ScratchMount disk = ScratchMount::tmpfs(64 * 1024);
    if (!disk.skipReason().isEmpty())
        QSKIP(qPrintable(disk.skipReason()));
    const QString path = disk.path() + QStringLiteral("/f.xls");
    writePlain(path, kOld);
    const auto old = snapshotOf(disk.path());

    QCOMPARE(writeInPieces(path, 1 << 20, piece), QStringLiteral("Cannot write %1: No space left on device").arg(path));
    QCOMPARE(snapshotOf(disk.path()), old);
}

void tst_SafeFileWriter::targetTakenMeanwhile()
{
    // A folder takes the file's name while it is written: the commit fails,
    // leaves the folder alone and removes the temporary file.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("f"));
    writePlain(path, kOld);
    SafeFileWriter writer(path);
    QCOMPARE(writer.open(), QString());
    // Done after open has succeeded, so that its check for a folder in the way is already past and
    // the failure is left to commit.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));  // a folder where the rename will go
    // Succeeds although path is a folder by now, because the bytes go to the temporary file.
    QCOMPARE(writer.write("complete"), QString());
    const QString error = writer.commit();
    QVERIFY2(error.startsWith(QStringLiteral("Cannot write %1: ").arg(path)), qPrintable(error));
    QCOMPARE(writer.commit(), error);
    QCOMPARE(snapshotOf(folder.path()), (QMap<QString, QByteArray>{{QStringLiteral("f/"), {}}}));
}

int main(int argc, char** argv)
{
    // Child mode, started by writeLimited with path, size and piece as the three arguments after
    // --write. Other command lines go on to Qt Test, which reads its own options from them.
    if (argc == 5 && std::strcmp(argv[1], "--write") == 0) {
        QCoreApplication app(argc, argv);
        const QString error = writeInPieces(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong(),
                                            QByteArray(argv[4]).toLongLong());
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return error.isEmpty() ? 0 : 3;
    }
    // Must exist before the tests run: writeLimited asks it for the path of this program.
    QCoreApplication app(argc, argv);
    tst_SafeFileWriter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SafeFileWriter.moc"
