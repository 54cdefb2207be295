/*
 * Checks that XlsWriter produces a whole workbook or reports the failure as an XlsError, and that
 * a failed save leaves the target folder as it was. The save cases work in a temporary folder;
 * several first put kOldContent at the target path and afterwards compare the file and the folder
 * listing. Stream errors come from a FailingDevice given to XlsWriter::write. For a disk that
 * fills up, the program starts itself again with --save-limited: main then runs saveLimited
 * instead of the tests, and the exit code and standard error carry the outcome back to the parent.
 */
#include "ChildWait.h"
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "XlsCaseSheets.h"
#include "XlsError.h"
#include "XlsNames.h"
#include "XlsWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// A device that takes `limit` bytes and then fails, as a full disk does.
class FailingDevice final : public QIODevice
{
public:
    explicit FailingDevice(qint64 limit) : m_limit(limit) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override
    {
        // A write that would cross the limit is refused whole and not counted. With limit 100 and
        // 90 bytes taken, 10 more still fit, but 11 fail and the count stays at 90.
        if (m_written + size > m_limit) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        m_written += size;
        return size;
    }

private:
    qint64 m_limit;
    qint64 m_written = 0;
};

const QByteArray kOldContent("an older workbook that must survive");

QStringList entries(const QString& folder)
{
    // Hidden entries are listed too, so a temporary file left behind under a dot name also shows
    // up in the comparisons.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The sheet the disk-full cases save: about 1 MB.
std::unique_ptr<XlsSheet> limitedSheet()
{
    // The parent serializes this sheet to work out the limit and the child saves it, so both calls
    // must give the same content.
    return XlsCaseSheets::numbers(5000, 13);
}

// Child mode: save limitedSheet() with the file size limited to `limit`
// bytes, the way a disk fills up part-way.
int saveLimited(qint64 limit, const QString& path)
{
    // Exit code 4 keeps a limit that could not be set apart from the expected refusal, 3, and from
    // a save that went through, 0.
    if (!FileSizeLimit::apply(limit))
        return 4;
    try {
        XlsWriter::save(*limitedSheet(), path);
    } catch (const XlsError& error) {
        // The parent compares this text with the full expected message, so nothing else may be
        // printed to standard error.
        std::fprintf(stderr, "%s\n", qPrintable(error.reason()));
        return 3;
    }
    return 0;
}

}  // namespace

class tst_XlsWriter final : public QObject
{
    Q_OBJECT

private slots:
    void replacesAnExistingFile();
    void serializeMatchesSave();
    void unwritablePlaces_data();
    void unwritablePlaces();
    void failingDevice_data();
    void failingDevice();
    void diskFullPartWay_data();
    void diskFullPartWay();
    void readOnlyFolder();
    void tooManyFormatsTouchesNothing();
};

void tst_XlsWriter::replacesAnExistingFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("звіт.xls"));
    writeFile(path, kOldContent);
    XlsWriter::save(*XlsCaseSheets::regionGrid(false), path);
    const QByteArray written = fileBytes(path);
    QVERIFY(written.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")));
    // Exactly one entry may remain: the new workbook takes the old one's name and no helper file
    // stays beside it.
    QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("звіт.xls")});
}

void tst_XlsWriter::serializeMatchesSave()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Математика УКРАЇНА.xls"));
    const auto sheet = XlsCaseSheets::regionGrid(true);
    XlsWriter::save(*sheet, path);
    // The bytes can match only if save hands on the file name without its extension as the name
    // that serialize gets here.
    QCOMPARE(fileBytes(path), XlsWriter::serialize(*sheet, QStringLiteral("Математика УКРАЇНА")));
}

void tst_XlsWriter::unwritablePlaces_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("folderInTheWay");

    QTest::newRow("missing folder") << QStringLiteral("missing/sub/f.xls") << false;
    QTest::newRow("folder of the same name") << QStringLiteral("f.xls") << true;
}

void tst_XlsWriter::unwritablePlaces()
{
    QFETCH(QString, relative);
    QFETCH(bool, folderInTheWay);

    QTemporaryDir folder;
    const QString path = folder.filePath(relative);
    if (folderInTheWay)
        QVERIFY(QDir(folder.path()).mkdir(relative));
    // Taken after the obstructing folder is made, so that folder belongs to the expected state. In
    // the other case the list is empty, which also shows that save creates no "missing" folder.
    const QStringList before = entries(folder.path());
    try {
        XlsWriter::save(*XlsCaseSheets::regionGrid(false), path);
        QFAIL("no error raised");
    } catch (const XlsError& error) {
        QVERIFY2(error.reason().contains(QDir::toNativeSeparators(path)), qPrintable(error.reason()));
    }
    QCOMPARE(entries(folder.path()), before);
    // The folder in the way must still be a folder; in the other case nothing may exist at the
    // path.
    QCOMPARE(QFileInfo(path).isDir(), folderInTheWay);
}

void tst_XlsWriter::failingDevice_data()
{
    QTest::addColumn<qint64>("limit");

    QTest::newRow("nothing fits") << qint64(0);
    QTest::newRow("inside the header") << qint64(100);
    QTest::newRow("inside the stream") << qint64(20000);
    // The real size is known only once the sheet is serialized, so -1 is a marker that the test
    // replaces.
    QTest::newRow("in the padding") << qint64(-1);  // all but the last byte
}

void tst_XlsWriter::failingDevice()
{
    QFETCH(qint64, limit);
    const auto sheet = XlsCaseSheets::regionGrid(true);
    // Serialized under the same name "S" as the write below, so that the sizes agree and only the
    // last byte finds no room.
    if (limit < 0)
        limit = XlsWriter::serialize(*sheet, QStringLiteral("S")).size() - 1;
    FailingDevice device(limit);
    try {
        XlsWriter::write(*sheet, QStringLiteral("S"), device);
        QFAIL("no error raised");
    } catch (const XlsError& error) {
        QVERIFY2(error.reason().contains(QStringLiteral("No space left on device")), qPrintable(error.reason()));
    }
}

void tst_XlsWriter::diskFullPartWay_data()
{
    QTest::addColumn<qint64>("limit");  // negative: bytes short of the whole file

    QTest::newRow("at 64 KB") << qint64(65536);
    // Inside the last 16 KB, where a buffered write fails only in the final flush.
    QTest::newRow("size-8192") << qint64(-8192);
    QTest::newRow("size-512") << qint64(-512);
    QTest::newRow("size-1") << qint64(-1);
}

void tst_XlsWriter::diskFullPartWay()
{
#ifndef Q_OS_UNIX
    QSKIP("the file-size limit is a POSIX facility");
#else
    QFETCH(qint64, limit);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Математика Київська область.xls"));
    writeFile(path, kOldContent);
    // Turns a shortfall into an absolute limit: for a file of 1000000 bytes, -512 becomes 999488.
    // The base name is passed so that the size is that of the file the child will save.
    if (limit < 0)
        limit += XlsWriter::serialize(*limitedSheet(), XlsNames::baseName(path)).size();

    // The limit is set in a separate process, so it does not touch the files the test program
    // itself writes.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--save-limited"), QString::number(limit), path});
    QVERIFY(child.waitForFinished(kChildWaitMsecs));
    // Checked before the exit code, which means nothing if the child was killed by a signal.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    const QString reason = QString::fromLocal8Bit(child.readAllStandardError()).trimmed();
    QVERIFY2(child.exitCode() == 3, qPrintable(QStringLiteral("exit %1: %2").arg(child.exitCode()).arg(reason)));
    QCOMPARE(reason, QStringLiteral("Cannot write %1: File too large").arg(QDir::toNativeSeparators(path)));
    QCOMPARE(fileBytes(path), kOldContent);
    QCOMPARE(entries(folder.path()), QStringList{QFileInfo(path).fileName()});
#endif
}

void tst_XlsWriter::readOnlyFolder()
{
#ifdef Q_OS_UNIX
    // Root is not bound by the folder's permissions, so the save would succeed and the test would
    // fail for no reason.
    if (geteuid() == 0)
        QSKIP("root writes into read-only folders");
#endif
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("f.xls"));
    writeFile(path, kOldContent);
    QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY_THROWS_EXCEPTION(XlsError, XlsWriter::save(*XlsCaseSheets::regionGrid(false), path));
    // Write permission comes back before the comparisons, because a failed one leaves the function
    // at once and QTemporaryDir could not then delete the file inside.
    QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(fileBytes(path), kOldContent);
    QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("f.xls")});
}

void tst_XlsWriter::tooManyFormatsTouchesNothing()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("f.xls"));
    writeFile(path, kOldContent);
    XlsSheet sheet(4000, 1);
    for (int row = 0; row < 4000; ++row) {
        XlsCellFormat format;
        // Heights run from 100 to 4099, so no two of the 4000 formats are equal and none can be
        // shared.
        format.font.heightTwips = static_cast<quint16>(100 + row);
        sheet.setBlank(row, 0, sheet.addFormat(format));
    }
    // The sheet is filled outside this check, so the refusal has to come from save and not from
    // addFormat.
    QVERIFY_THROWS_EXCEPTION(XlsError, XlsWriter::save(sheet, path));
    QCOMPARE(fileBytes(path), kOldContent);
}

int main(int argc, char** argv)
{
    // Tested before QTest sees the arguments, since it would reject --save-limited as an unknown
    // option. The count of 4 includes the program name.
    if (argc == 4 && std::strcmp(argv[1], "--save-limited") == 0) {
        QCoreApplication app(argc, argv);
        return saveLimited(QByteArray(argv[2]).toLongLong(), QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication app(argc, argv);
    tst_XlsWriter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_XlsWriter.moc"
