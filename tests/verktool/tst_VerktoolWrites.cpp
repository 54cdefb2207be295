/*
 * Runs synth and pack once without limits to learn which files each writes and how large the
 * biggest is, then repeats them over a prepared old set under conditions that make a write fail.
 * Each failing case follows the same order: write the old set, take a snapshot, run the command,
 * check status and message, compare the snapshot. The file names and sizes come from initTestCase,
 * and its synth output stays on as the input of each later pack run.
 */
#include "FileSnapshot.h"
#include "ScratchMount.h"
#include "VerktoolRun.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// synth and pack replace a whole set of files or none: the cases make their
// writes fail over an old set and check that the set is byte-identical.
class tst_VerktoolWrites final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the other slots and their _data functions, which read the maps it
    // fills; if it fails, they do not run.
    void initTestCase();
    void fileSizeLimit_data();
    void fileSizeLimit();
    void folderInTheWay();
    void fullFileSystem();

private:
    // The arguments of `command` writing into `outDir`.
    QStringList argsOf(const QString& command, const QString& outDir) const;
    // A folder holding an old set of the command's names and a file of its own.
    static void writeOldSet(const QString& dir, const QStringList& names);

    // Must outlive all cases, since argsOf points pack at the synth folder inside it.
    QTemporaryDir m_fresh;               // synth's and pack's output, written without limits
    QMap<QString, QStringList> m_names;  // by command, the files it writes
    QMap<QString, qint64> m_largest;     // by command, the size of its largest file
};

void tst_VerktoolWrites::initTestCase()
{
    QVERIFY(m_fresh.isValid());
    // The order matters: pack reads what synth has just written.
    for (const QString& command : {QStringLiteral("synth"), QStringLiteral("pack")}) {
        const QString out = m_fresh.filePath(command);
        const VerktoolRun r = VerktoolRun::of(argsOf(command, out));
        QVERIFY2(r.status == 0, r.err.constData());
        qint64 largest = 0;
        for (const QFileInfo& f : QDir(out).entryInfoList(QDir::Files)) {
            m_names[command] << f.fileName();
            largest = std::max(largest, f.size());
        }
        m_largest[command] = largest;
    }
    // Pins the sets, so that the later cases cannot quietly run over an empty or shortened list of
    // names.
    QCOMPARE(m_names[QStringLiteral("synth")].size(), 14);  // the 13 result files and SET
    QCOMPARE(m_names[QStringLiteral("pack")].size(), 29);   // the 28 streams and SET
}

QStringList tst_VerktoolWrites::argsOf(const QString& command, const QString& outDir) const
{
    if (command == QLatin1String("synth"))
        return {command, outDir};
    return {command, m_fresh.filePath(QStringLiteral("synth")), outDir};
}

void tst_VerktoolWrites::writeOldSet(const QString& dir, const QStringList& names)
{
    QVERIFY(QDir().mkpath(dir));
    // notes.txt belongs to neither command, so the snapshots also show that a stranger's file is
    // left alone. With an empty list it is the only file written.
    for (const QString& name : names + QStringList{QStringLiteral("notes.txt")}) {
        QFile file(QDir(dir).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The text differs by name, as in "old SET", so old files swapped among themselves would
        // show too.
        file.write("old " + name.toUtf8());
    }
}

void tst_VerktoolWrites::fileSizeLimit_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<qint64>("before");  // bytes short of the largest file's size
    for (const QString& command : {QStringLiteral("synth"), QStringLiteral("pack")}) {
        // A largest file of 20000 bytes gives limits of 11808, 19488 and 19999. Smaller files of
        // the set may still fit, so the failure can come after some of them have been written.
        for (qint64 before : {8192, 512, 1})
            QTest::addRow("%s size-%lld", qPrintable(command), before) << command << before;
    }
}

void tst_VerktoolWrites::fileSizeLimit()
{
    QFETCH(QString, command);
    QFETCH(qint64, before);
    QTemporaryDir parent;
    const QString out = parent.filePath(QStringLiteral("out"));
    writeOldSet(out, m_names[command]);
    // Of the parent and not of the output folder alone, so anything left beside that folder is
    // seen as well.
    const auto old = snapshotOf(parent.path());

    const VerktoolRun r = VerktoolRun::of(argsOf(command, out), {}, m_largest[command] - before);
    QCOMPARE(r.status, 1);
    // Which file hits the limit is left open, but the anchors allow no other output around the
    // message. The path is escaped because it stands inside a pattern.
    const QRegularExpression message(
        QStringLiteral("^verktool %1: Cannot write %2/[A-Z_]+(\\.tsv)?: File too large\\n$")
            .arg(command, QRegularExpression::escape(out)));
    QVERIFY2(message.match(QString::fromLocal8Bit(r.err)).hasMatch(), r.err.constData());
    QCOMPARE(snapshotOf(parent.path()), old);
}

void tst_VerktoolWrites::folderInTheWay()
{
    QTemporaryDir parent;
    const QString out = parent.filePath(QStringLiteral("out"));
    writeOldSet(out, m_names[QStringLiteral("pack")]);
    // The file has to go first, as a folder cannot be made under a name already taken.
    QVERIFY(QFile::remove(out + QStringLiteral("/MDUKR_A")));
    writeOldSet(out + QStringLiteral("/MDUKR_A"), {});
    const auto old = snapshotOf(parent.path());

    const VerktoolRun r = VerktoolRun::of(argsOf(QStringLiteral("pack"), out));
    QCOMPARE(r.status, 1);
    QCOMPARE(
        QString::fromLocal8Bit(r.err),
        QStringLiteral("verktool pack: Cannot replace %1/MDUKR_A: a folder of that name is in the way\n").arg(out));
    QCOMPARE(snapshotOf(parent.path()), old);
}

void tst_VerktoolWrites::fullFileSystem()
{
    // Large enough for the old set of a few bytes per file, too small for the new streams.
    const ScratchMount disk = ScratchMount::tmpfs(1024 * 1024);
    if (!disk.skipReason().isEmpty())
        QSKIP(qPrintable(disk.skipReason()));
    const QString out = disk.path() + QStringLiteral("/streams");
    writeOldSet(out, m_names[QStringLiteral("pack")]);
    const auto old = snapshotOf(disk.path());

    // The input lies in m_fresh, off this small disk, so only pack's own output can run out of
    // space.
    const VerktoolRun r = VerktoolRun::of(argsOf(QStringLiteral("pack"), out));
    QCOMPARE(r.status, 1);
    // Start and end are checked apart because the stream at which the space runs out is not fixed.
    QVERIFY2(r.err.startsWith("verktool pack: Cannot write " + out.toLocal8Bit() + '/'), r.err.constData());
    QVERIFY2(r.err.endsWith(": No space left on device\n"), r.err.constData());
    QCOMPARE(snapshotOf(disk.path()), old);
}

QTEST_GUILESS_MAIN(tst_VerktoolWrites)
#include "tst_VerktoolWrites.moc"
