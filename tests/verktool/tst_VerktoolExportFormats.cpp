// verktool export's choice of format by the name of -o, and the safety of
// every format's write: a write that fails (a file-size limit anywhere in
// the file, a full disk, a read-only folder) leaves the old file as it was
// and nothing beside it.
#include "FileBytes.h"
#include "FileSnapshot.h"
#include "ScratchMount.h"
#include "VerktoolRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The largest region, whose files are the largest of the three formats.
const QString kRegion = QStringLiteral("3200000000");

// The bytes each format's file must begin with. formatByName compares them as prefixes only, so it
// proves which writer ran and says nothing of the rest of the content.
const QByteArray kXls = QByteArray::fromHex("D0CF11E0A1B11AE1");
const QByteArray kZip("PK\x03\x04");
const QByteArray kBom("\xEF\xBB\xBF");
const QByteArray kPdf("%PDF-");

// Holds region and subject fixed, so runs differ only in the output name and the size limit.
// fileSizeLimit depends on this: the size measured by fullSize in one run has to be the size of
// the same export in a later run.
VerktoolRun exportTo(const QString& file, qint64 fileSizeLimit = -1)
{
    return VerktoolRun::of({QStringLiteral("export"), QStringLiteral("--territory"), kRegion,
                            QStringLiteral("--subject"), QStringLiteral("MAT"), QStringLiteral("-o"), file},
                           {}, fileSizeLimit);
}

}  // namespace

// Qt Test calls each slot's _data partner first, then the slot once per row; QFETCH reads the
// row's values by column name.
class tst_VerktoolExportFormats final : public QObject
{
    Q_OBJECT

private slots:
    void formatByName_data();
    void formatByName();
    void fileSizeLimit_data();
    void fileSizeLimit();
    void fullDisk_data();
    void fullDisk();
    void readOnlyFolder_data();
    void readOnlyFolder();

private:
    // The rows shared by fullDisk and readOnlyFolder, one per format under the name the tool keeps
    // unchanged.
    static void addFormats();
    // Exports once without a limit and gives the file's size, or -1 if the export failed.
    static qint64 fullSize(const QString& name);
};

void tst_VerktoolExportFormats::formatByName_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("xlsx") << "out.xlsx"
                          << "out.xlsx" << kZip;
    // Only the extension is put in lower case; the base name keeps its letters, so OUT.XLSX
    // becomes OUT.xlsx.
    QTest::newRow("XLSX, letter case ignored") << "OUT.XLSX"
                                               << "OUT.xlsx" << kZip;
    QTest::newRow("csv") << "out.csv"
                         << "out.csv" << kBom;
    QTest::newRow("Csv") << "out.Csv"
                         << "out.csv" << kBom;
    QTest::newRow("pdf") << "out.pdf"
                         << "out.pdf" << kPdf;
    QTest::newRow("PDF") << "OUT.PDF"
                         << "OUT.pdf" << kPdf;
    QTest::newRow("xls") << "out.xls"
                         << "out.xls" << kXls;
    // An extension that is not one of the four is replaced, not appended to: out.txt gives
    // out.xls.
    QTest::newRow("another extension") << "out.txt"
                                       << "out.xls" << kXls;
    // Only the last extension counts. The inner .csv neither picks the format nor gets removed, so
    // out.csv.txt gives out.csv.xls.
    QTest::newRow("csv inside the name") << "out.csv.txt"
                                         << "out.csv.xls" << kXls;
    QTest::newRow("no extension") << "out"
                                  << "out.xls" << kXls;
}

void tst_VerktoolExportFormats::formatByName()
{
    QFETCH(QString, given);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);
    QTemporaryDir folder;
    const VerktoolRun run = exportTo(folder.filePath(given));
    QCOMPARE(run.status, 0);
    // The whole listing is compared, hidden entries included, so a leftover temporary file or a
    // second file under the given name fails the case.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{written});
    QVERIFY(fileBytes(folder.filePath(written)).startsWith(start));
    // A name that changed is said.
    QCOMPARE(run.err.contains("wrote"), given != written);
}

void tst_VerktoolExportFormats::addFormats()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("xls") << "out.xls";
    QTest::newRow("xlsx") << "out.xlsx";
    QTest::newRow("csv") << "out.csv";
    QTest::newRow("pdf") << "out.pdf";
}

qint64 tst_VerktoolExportFormats::fullSize(const QString& name)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    // The size is read while the temporary folder still exists; it is deleted with its content on
    // return.
    return exportTo(path).status == 0 ? QFileInfo(path).size() : -1;
}

void tst_VerktoolExportFormats::fileSizeLimit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("fits");
    for (const QString& name : {QStringLiteral("out.xls"), QStringLiteral("out.xlsx"), QStringLiteral("out.csv"),
                                QStringLiteral("out.pdf")}) {
        const qint64 full = fullSize(name);
        // Also catches the -1 of a failed export, and keeps the limits below apart: a full size of
        // 5000 gives 1, 2500, 4999 and 5000.
        QVERIFY(full > 4096);
        const QByteArray row = name.section(QLatin1Char('.'), -1).toLatin1();
        // The .xlsx package would fit, but the library stages its sheet's
        // XML, larger than the packed file, and would pack it cut short.
        const bool fitsWhole = name != QLatin1String("out.xlsx");
        QTest::newRow(row + ", 1 byte") << name << qint64(1) << false;
        QTest::newRow(row + ", half of it") << name << full / 2 << false;
        QTest::newRow(row + ", a byte short") << name << full - 1 << false;
        // The boundary from the other side: a limit equal to the size must not stop a format that
        // writes no larger file on the way.
        QTest::newRow(row + ", just the file's size") << name << full << fitsWhole;
    }
}

void tst_VerktoolExportFormats::fileSizeLimit()
{
    QFETCH(QString, name);
    QFETCH(qint64, limit);
    QFETCH(bool, fits);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    writeFile(path, "the old file");
    // Taken after the old file is written and before the export, and of the whole folder, so it
    // shows both a changed old file and anything left beside it.
    const auto old = snapshotOf(folder.path());
    const VerktoolRun run = exportTo(path, limit);
    if (fits) {
        QCOMPARE(run.status, 0);
        // Holds because the rows that fit use the full size as their limit. It also shows that the
        // old file, far shorter, was replaced.
        QCOMPARE(QFileInfo(path).size(), limit);
        return;
    }
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(path.toLocal8Bit()), run.err.constData());
    QCOMPARE(snapshotOf(folder.path()), old);
}

void tst_VerktoolExportFormats::fullDisk_data()
{
    addFormats();
}

void tst_VerktoolExportFormats::fullDisk()
{
    QFETCH(QString, name);
    const ScratchMount disk = ScratchMount::tmpfs(256 * 1024);
    // Where the scratch file system cannot be had, the case is skipped with the reason and not
    // failed.
    if (!disk.skipReason().isEmpty())
        QSKIP(qPrintable(disk.skipReason()));
    const QString path = disk.path() + QLatin1Char('/') + name;
    writeFile(path, "the old file");
    // Everything taken but two pages: too little for any of the files.
    {
        QFile filler(disk.path() + QStringLiteral("/filler"));
        // Unbuffered, so each write goes straight to the file system and its result tells whether
        // the block fitted. A buffered write could report success for bytes that are still in
        // memory.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        // Ends at the first short or failed write, which is how the full disk shows itself.
        while (filler.write(block) == block.size()) {
        }
        // Gives back 8192 bytes: a filler of 60 blocks is cut to 58. The file is closed at the end
        // of this block but stays on the disk and holds the space during the export.
        QVERIFY(filler.resize(filler.size() - 2 * 4096));
    }
    const auto old = snapshotOf(disk.path());
    const VerktoolRun run = exportTo(path);
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(path.toLocal8Bit()), run.err.constData());
    QCOMPARE(snapshotOf(disk.path()), old);
}

void tst_VerktoolExportFormats::readOnlyFolder_data()
{
    addFormats();
}

void tst_VerktoolExportFormats::readOnlyFolder()
{
    QFETCH(QString, name);
    ScratchMount disk = ScratchMount::tmpfs(1024 * 1024);
    if (!disk.skipReason().isEmpty())
        QSKIP(qPrintable(disk.skipReason()));
    const QString path = disk.path() + QLatin1Char('/') + name;
    // The old file has to be in place before the remount, since nothing can be written afterwards.
    writeFile(path, "the old file");
    if (!disk.remountReadOnly())
        QSKIP(qPrintable(disk.skipReason()));
    const auto old = snapshotOf(disk.path());
    const VerktoolRun run = exportTo(path);
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(path.toLocal8Bit()), run.err.constData());
    QCOMPARE(snapshotOf(disk.path()), old);
}

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_VerktoolExportFormats)
#include "tst_VerktoolExportFormats.moc"
