/*
 * Runs FileSetCommit on real folders and compares the tree before and after. The cases keep to the
 * order open, add for each file, commit, where each step returns an empty string for success or
 * the text of the error. Most cases start from an OldSet and take the snapshot of its parent
 * folder, so that entries beside the target are compared along with those in it. Cases that need a
 * mount get it from ScratchMount and are skipped with its reason where there is one.
 */
#include "FileSetCommit.h"
#include "FileSnapshot.h"
#include "ScratchMount.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <filesystem>

namespace {

using Snapshot = QMap<QString, QByteArray>;

// The checks return from this helper only: after a failure the caller runs on, with the test
// already marked as failed. WriteOnly empties a file that exists, and the QFile destructor flushes
// and closes it, so the bytes can be read back as soon as the call returns.
void writePlain(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A parent folder holding the target folder "set" with an old set a, b, c
// and a file of its own beside them.
struct OldSet
{
    // Must stand before dir, whose initializer asks it for a path: members are built in the order
    // of their declaration. Its destructor removes the whole tree, the target folder included.
    QTemporaryDir parent;
    QString dir = parent.filePath(QStringLiteral("set"));

    // Gives a the bytes "old a", b "old b" and so on, while commit() writes "new a", so a snapshot
    // tells at once which side a file came from.
    OldSet()
    {
        QDir().mkdir(dir);
        for (const char* name : {"a", "b", "c"})
            writePlain(dir + QLatin1Char('/') + QLatin1String(name), QByteArray("old ") + name);
        // No case commits this name, so a commit has to leave it and its bytes alone.
        writePlain(dir + QStringLiteral("/notes.txt"), "mine");
    }

    // Returns the first error, or an empty string once everything is committed. After an error
    // nothing more is added and commit() of the set is not called. The FileSetCommit is destroyed
    // on return, so a snapshot taken by the caller shows the state after its destructor.
    QString commit(const QStringList& names) const
    {
        FileSetCommit set(dir);
        QString error = set.open();
        for (const QString& name : names) {
            if (error.isEmpty())
                error = set.add(name, QByteArray("new ") + name.toUtf8());
        }
        return error.isEmpty() ? set.commit() : error;
    }
};

}  // namespace

class tst_FileSetCommit final : public QObject
{
    Q_OBJECT

private slots:
    void replacesTheSet();
    void createsAMissingFolder();
    void refusals_data();
    void refusals();
    void renameFailsPartWay();
    void fullFileSystem();
    void removesAbandonedTemporaryFolders();
};

void tst_FileSetCommit::replacesTheSet()
{
    OldSet old;
    // d is not in the old set, so one run covers both replacing files and adding one.
    QCOMPARE(old.commit({"a", "b", "c", "d"}), QString());
    QCOMPARE(snapshotOf(old.parent.path()), (Snapshot{{"set/", {}},
                                                      {"set/a", "new a"},
                                                      {"set/b", "new b"},
                                                      {"set/c", "new c"},
                                                      {"set/d", "new d"},
                                                      {"set/notes.txt", "mine"}}));
}

void tst_FileSetCommit::createsAMissingFolder()
{
    QTemporaryDir parent;
    // Neither out nor streams exists yet, so two levels of folders have to be made.
    FileSetCommit set(parent.filePath(QStringLiteral("out/streams")));
    QCOMPARE(set.open(), QString());
    QCOMPARE(set.add(QStringLiteral("MDUKR"), "new"), QString());
    QCOMPARE(set.commit(), QString());
    QCOMPARE(snapshotOf(parent.path()), (Snapshot{{"out/", {}}, {"out/streams/", {}}, {"out/streams/MDUKR", "new"}}));
}

// A run killed during its commit leaves ".set-XXXXXX" beside the target:
// the next run removes such folders an hour old, and no other.
void tst_FileSetCommit::removesAbandonedTemporaryFolders()
{
    OldSet old;
    const auto make = [&](const char* name, std::chrono::minutes age) {
        const QString path = old.parent.filePath(QString::fromLatin1(name));
        QVERIFY(QDir().mkpath(path + QStringLiteral("/new")));
        writePlain(path + QStringLiteral("/new/a"), "staged");
        const auto when = std::filesystem::file_time_type::clock::now() - age;
        // The times are set last: making new and the file in it stamps the folders with the
        // current time.
        for (const QString& p : {path + QStringLiteral("/new"), path})
            std::filesystem::last_write_time(p.toStdString(), when);
    };
    using std::chrono::minutes;
    // One minute on either side of the hour pins the limit: 61 minutes goes, 59 stays. The last
    // two are two hours old, so only their names keep them.
    make(".set-Ab12Cd", minutes(61));    // abandoned
    make(".set-Xy34Zw", minutes(59));    // perhaps a run still going
    make(".sets-Ab12Cd", minutes(120));  // another target's
    make(".set-Ab12C", minutes(120));    // not a name the program makes
    QCOMPARE(old.commit({"a"}), QString());
    // The list is exact, so a temporary folder left by this commit itself would fail here too.
    // Without Hidden, names that begin with a dot would not be listed.
    QCOMPARE(QDir(old.parent.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({".set-Ab12C", ".set-Xy34Zw", ".sets-Ab12Cd", "set"}));
}

void tst_FileSetCommit::refusals_data()
{
    QTest::addColumn<QString>("setup");  // what stands in the way in the old set
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("error");  // @ stands for the target folder

    // c comes last on purpose: a and b are fine by themselves, and still neither may change.
    QTest::newRow("folder in the way") << QStringLiteral("folder c") << QStringList{"a", "b", "c"}
                                       << QStringLiteral("Cannot replace @/c: a folder of that name is in the way");
    // The link points to a file that does not exist, so a check that follows links would take b
    // for a free name.
    QTest::newRow("dangling link") << QStringLiteral("link b") << QStringList{"a", "b", "c"}
                                   << QStringLiteral("Cannot replace @/b: it is not a regular file");
    QTest::newRow("name twice") << QString() << QStringList{"a", "b", "a"}
                                << QStringLiteral("Cannot write @/a: not a new plain file name");
    QTest::newRow("path for a name") << QString() << QStringList{"a", "../b"}
                                     << QStringLiteral("Cannot write @/../b: not a new plain file name");
    QTest::newRow("file for the folder") << QStringLiteral("file set") << QStringList{"a"}
                                         << QStringLiteral(
                                                "Cannot create the folder @: a file of that name is in the way");
}

void tst_FileSetCommit::refusals()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, names);
    QFETCH(QString, error);
    OldSet old;
    if (setup == QLatin1String("folder c")) {
        QVERIFY(QFile::remove(old.dir + QStringLiteral("/c")));
        QVERIFY(QDir().mkdir(old.dir + QStringLiteral("/c")));
    } else if (setup == QLatin1String("link b")) {
        QVERIFY(QFile::remove(old.dir + QStringLiteral("/b")));
        QVERIFY(QFile::link(old.dir + QStringLiteral("/nowhere"), old.dir + QStringLiteral("/b")));
    } else if (setup == QLatin1String("file set")) {
        QVERIFY(QDir(old.dir).removeRecursively());
        writePlain(old.dir, "a file");
    }
    // Taken after the setup, so the obstacle itself is part of what has to survive.
    const Snapshot before = snapshotOf(old.parent.path());
    // replace() edits the fetched text in place. The path is put in only here because it differs
    // for each OldSet.
    QCOMPARE(old.commit(names), error.replace(QLatin1Char('@'), old.dir));
    QCOMPARE(snapshotOf(old.parent.path()), before);
}

void tst_FileSetCommit::renameFailsPartWay()
{
    // c passes the check, but a file mounted over it cannot be moved: a and b
    // are in place by then and must go back.
    OldSet old;
    writePlain(old.parent.filePath(QStringLiteral("over-c")), "mounted c");
    // Declared after old and so destroyed before it, ahead of the removal of the folder that holds
    // the mount point.
    const ScratchMount busy =
        ScratchMount::bindFile(old.parent.filePath(QStringLiteral("over-c")), old.dir + QStringLiteral("/c"));
    if (!busy.skipReason().isEmpty())
        QSKIP(qPrintable(busy.skipReason()));
    // Taken with the mount in place, so set/c reads "mounted c" both times. d is not in it and
    // must not appear afterwards.
    const Snapshot before = snapshotOf(old.parent.path());
    const QString error = old.commit({"a", "b", "c", "d"});
    // Only the start is compared; the reason after the colon is left open.
    QVERIFY2(error.startsWith(QStringLiteral("Cannot replace %1/c: ").arg(old.dir)), qPrintable(error));
    QCOMPARE(snapshotOf(old.parent.path()), before);
}

void tst_FileSetCommit::fullFileSystem()
{
    const ScratchMount disk = ScratchMount::tmpfs(64 * 1024);
    if (!disk.skipReason().isEmpty())
        QSKIP(qPrintable(disk.skipReason()));
    const QString dir = disk.path() + QStringLiteral("/set");
    QVERIFY(QDir().mkdir(dir));
    writePlain(dir + QStringLiteral("/a"), "old a");
    writePlain(dir + QStringLiteral("/b"), "old b");
    const Snapshot before = snapshotOf(disk.path());

    FileSetCommit set(dir);
    QCOMPARE(set.open(), QString());
    QCOMPARE(set.add(QStringLiteral("a"), "new a"), QString());
    // 1 << 20 is 1048576 bytes, sixteen times the 65536 of the file system, so this add must fail
    // whatever a took up.
    const QString error = set.add(QStringLiteral("b"), QByteArray(1 << 20, 'b'));
    QCOMPARE(error, QStringLiteral("Cannot write %1/b: No space left on device").arg(dir));
    // The failure sticks: commit() gives the same error again, and a, which was added without one,
    // is not put in place either.
    QCOMPARE(set.commit(), error);
    QCOMPARE(snapshotOf(disk.path()), before);
}

QTEST_GUILESS_MAIN(tst_FileSetCommit)
#include "tst_FileSetCommit.moc"
