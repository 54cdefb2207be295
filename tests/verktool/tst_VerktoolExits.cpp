/*
 * Runs several verktool commands from one table of rows and checks the exit status and the start
 * of standard error. The first slot lays out the input files in a temporary folder, the rows refer
 * to that folder as @, and exits() puts in the real path before each run. The folder is shared by
 * the rows, and a failing command must not leave its output folder behind in it.
 */
#include "VerktoolRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// One table of exits for every command: 0 done; 1 the data is refused or
// the output cannot be written; 2 a usage error or an input that cannot be
// read.
class tst_VerktoolExits final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exits_data();
    void exits();

private:
    QTemporaryDir m_dir;
};

void tst_VerktoolExits::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile bad(m_dir.filePath(QStringLiteral("bad-territories.tsv")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("Code\tName\n");
    // The folder exists but holds no result files, so pack fails on the first file it misses and
    // not on the folder.
    QVERIFY(QDir().mkdir(m_dir.filePath(QStringLiteral("empty"))));
    // Sound, but with one city and no rayon: too few places for the synthetic set.
    QFile small(m_dir.filePath(QStringLiteral("one-city.tsv")));
    QVERIFY(small.open(QIODevice::WriteOnly));
    small.write("ID\tParentID\tTerName\n0000000000\t\tУкраїна\n"
                "0100000000\t0000000000\tАвтономна Республіка Крим\n0110100000\t0100000000\tм.Сімферополь\n");
    QFile latin1(m_dir.filePath(QStringLiteral("latin1-territories.tsv")));
    QVERIFY(latin1.open(QIODevice::WriteOnly));
    latin1.write("ID\tParentID\tTerName\n0000000000\t\tУкраїна\n0100000000\t0000000000\t\xCA\xF0\xE8\xEC\n");
}

void tst_VerktoolExits::exits_data()
{
    QTest::addColumn<QStringList>("args");  // @ stands for the test's folder
    QTest::addColumn<QString>("output");    // where standard output goes; empty: a pipe
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");  // the start of standard error

    // This Linux device opens normally, but every write to it fails with "No space left on
    // device", so a full disk is tested without filling one.
    const QString full = QStringLiteral("/dev/full");
    const QString noSpace = QStringLiteral("cannot write the output: No space left on device");
    QTest::newRow("dump, output full") << QStringList{"dump", "--resource", "MDREGIONS"} << full << 1
                                       << QStringLiteral("verktool dump: ") + noSpace;
    QTest::newRow("tables, output full") << QStringList{"tables"} << full << 1
                                         << QStringLiteral("verktool tables: ") + noSpace;
    QTest::newRow("texts, output full") << QStringList{"texts"} << full << 1
                                        << QStringLiteral("verktool texts: ") + noSpace;
    // The expected message is empty, and any text starts with an empty one, so this row checks
    // only the status.
    QTest::newRow("tables") << QStringList{"tables"} << QString() << 0 << QString();

    QTest::newRow("unknown command") << QStringList{"unpack"} << QString() << 2
                                     << QStringLiteral("verktool: unknown command 'unpack'");
    // One folder is given where the other pack rows give two, which brings up the usage text.
    QTest::newRow("pack usage") << QStringList{"pack", "@"} << QString() << 2 << QStringLiteral("usage: verktool pack");
    QTest::newRow("pack, no result files") << QStringList{"pack", "@/empty", "@/out"} << QString() << 2
                                           << QStringLiteral("verktool pack: Cannot read @/empty/UKR.tsv: ");
    // The folder of results is empty here too, which alone would give status 2 as in the row
    // above. Status 1 shows that the territories are checked first.
    QTest::newRow("pack, refused territories")
        << QStringList{"pack", "--territories", "@/bad-territories.tsv", "@/empty", "@/out"} << QString() << 1
        << QStringLiteral("verktool pack: @/bad-territories.tsv:1: the header line must be");
    // The same option as above, but the input cannot be read at all, so the status is 2 and not 1.
    QTest::newRow("pack, territories a device")
        << QStringList{"pack", "--territories", "/dev/zero", "@/empty", "@/out"} << QString() << 2
        << QStringLiteral("verktool pack: Cannot read /dev/zero: it is not a regular file");
    QTest::newRow("synth, missing territories")
        << QStringList{"synth", "--territories", "@/none.tsv", "@/out"} << QString() << 2
        << QStringLiteral("verktool synth: Cannot read @/none.tsv: ");
    QTest::newRow("synth, refused territories")
        << QStringList{"synth", "--territories", "@/bad-territories.tsv", "@/out"} << QString() << 1
        << QStringLiteral("verktool synth: @/bad-territories.tsv:1: the header line must be");
    QTest::newRow("synth, territories too few")
        << QStringList{"synth", "--territories", "@/one-city.tsv", "@/out"} << QString() << 1
        << QStringLiteral("verktool synth: the territories leave no room");
    QTest::newRow("pack, territories not UTF-8, its line named")
        << QStringList{"pack", "--territories", "@/latin1-territories.tsv", "@/empty", "@/out"} << QString() << 1
        << QStringLiteral("verktool pack: @/latin1-territories.tsv:3: is not UTF-8 text");
    // Tests run as root, where permission is never denied: a file in the path.
    QTest::newRow("synth, a file in the path") << QStringList{"synth", "@/one-city.tsv/out"} << QString() << 1
                                               << QStringLiteral("verktool synth: Cannot create the folder "
                                                                 "@/one-city.tsv/out: Not a directory");
}

void tst_VerktoolExits::exits()
{
    QFETCH(QStringList, args);
    QFETCH(QString, output);
    QFETCH(int, status);
    QFETCH(QString, message);
    // Replaces @ anywhere in an argument, so "@/empty" becomes a path inside the folder and
    // "tables" stays as it is. The message gets the same path below.
    args.replaceInStrings(QStringLiteral("@"), m_dir.path());
    message.replace(QLatin1Char('@'), m_dir.path());

    const VerktoolRun r = VerktoolRun::of(args, output);
    QCOMPARE(r.status, status);
    // Nothing may be printed before the expected text, while what follows it, such as the system's
    // own wording of an error, is left open.
    QVERIFY2(QString::fromLocal8Bit(r.err).startsWith(message), r.err.constData());
    // A leftover "out" would also make the later failing rows fail here, since they share the
    // folder.
    if (status != 0)
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("out"))));
}

QTEST_GUILESS_MAIN(tst_VerktoolExits)
#include "tst_VerktoolExits.moc"
