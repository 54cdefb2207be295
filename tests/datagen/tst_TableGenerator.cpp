/*
 * Runs the table generator as a child process and judges it only by its exit code, its error
 * output and the files it leaves in the output directory. One test runs twice, once without result
 * files and once with a small set written here, and compares the recorded set name with the
 * expected one. The other test takes the same small set, deletes one file from it and expects a
 * refusal that records nothing. All written files live in a temporary directory that goes away
 * with each test.
 */
#include "ChildWait.h"
#include "SubjectTargets.h"
#include "TableResources.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// False when the file cannot be opened or when fewer bytes were taken than given. The directory
// has to exist already, because opening a file does not create it.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A country with one region and one district, and a result file per subject
// of which one holds a school.
bool writeRealResults(const QString& dataDir, const QString& resultsDir)
{
    // dataDir must exist beforehand; only resultsDir is made here. The steps are chained with &&,
    // so the first failure skips the rest and the function returns false.
    bool ok = writeFile(dataDir + QStringLiteral("/territories.tsv"),
                        "ID\tParentID\tTerName\n0000000000\t\tУКРАЇНА\n0500000000\t0000000000\tВінницька область\n"
                        "0520200000\t0500000000\tБарський район\n")
              && writeFile(dataDir + QStringLiteral("/school-types.tsv"),
                           "TypeID\tTypeName\n1\tсередня загальноосвітня школа\n")
              && QDir().mkpath(resultsDir);
    const QByteArray header =
        "ID\tParentID\tSCName\tScTypeID\tC\tC1Per\tC2Per\tC3Per\tC4Per\tC5Per\tC6Per\tC7Per\tC8Per"
        "\tC9Per\tC10Per\n";
    for (const auto& s : datagen::kSubjects) {
        QByteArray rows = header;
        // Only this subject gets a school: 4 participants, 100 percent of them in C2Per. The other
        // files hold just the header line.
        if (QByteArrayView(s.code) == "UKR")
            rows +=
                "0520200000\t0500000000\tБарська школа\t1\t4\t0.0000\t100.0000\t0.0000\t0.0000\t0.0000\t0.0000\t0.0000"
                "\t0.0000\t0.0000\t0.0000\n";
        ok = ok && writeFile(QStringLiteral("%1/%2.tsv").arg(resultsDir, QLatin1String(s.code)), rows);
    }
    return ok;
}

}  // namespace

// Lets the enum be a column of test data, which QTest keeps as a QVariant.
Q_DECLARE_METATYPE(TableResources::Set)

// The build-time table generator, run as the build runs it: beside the
// streams it records which results it embedded.
class tst_TableGenerator final : public QObject
{
    Q_OBJECT

private slots:
    void recordsTheResultSet_data();
    void recordsTheResultSet();
    void failedPackRecordsNothing();
};

void tst_TableGenerator::recordsTheResultSet_data()
{
    QTest::addColumn<bool>("realFiles");
    QTest::addColumn<TableResources::Set>("set");
    QTest::newRow("synthesised") << false << TableResources::Set::Synthetic;
    QTest::newRow("real result files") << true << TableResources::Set::Real;
}

void tst_TableGenerator::recordsTheResultSet()
{
    QFETCH(bool, realFiles);
    QFETCH(TableResources::Set, set);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList args;
    if (realFiles) {
        // The temporary directory serves as the data directory too, so the results go into a
        // subdirectory of it.
        const QString results = dir.filePath(QStringLiteral("results-in"));
        QVERIFY(writeRealResults(dir.path(), results));
        args << QStringLiteral("--data") << dir.path() << QStringLiteral("--results") << results;
    } else {
        args << QStringLiteral("--data") << QStringLiteral(VERK_DATA_DIR);
    }
    const QString out = dir.filePath(QStringLiteral("out"));
    QProcess gen;
    gen.start(QStringLiteral(VERK_TABLEGEN_PATH), args << out);
    // Comes before the exit code is read: it is false on a timeout and also when the program could
    // not be started.
    QVERIFY(gen.waitForFinished(kChildWaitMsecs));
    QVERIFY2(gen.exitCode() == 0, gen.readAllStandardError().constData());

    QFile recorded(out + QStringLiteral("/SET"));
    QVERIFY(recorded.open(QIODevice::ReadOnly));
    // The trim drops a trailing line break, so that only the name reaches setNamed.
    QCOMPARE(TableResources::setNamed(recorded.readAll().trimmed()), set);
    QVERIFY(QFile::exists(out + QStringLiteral("/streams/MDREGIONS")));
}

void tst_TableGenerator::failedPackRecordsNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString results = dir.filePath(QStringLiteral("results-in"));
    QVERIFY(writeRealResults(dir.path(), results));
    // A successful removal also proves that the file had been written. The other inputs stay
    // complete, which leaves this gap as the reason for the failure.
    QVERIFY(QFile::remove(results + QStringLiteral("/MAT.tsv")));
    const QString out = dir.filePath(QStringLiteral("out"));
    QProcess gen;
    gen.start(QStringLiteral(VERK_TABLEGEN_PATH),
              {QStringLiteral("--data"), dir.path(), QStringLiteral("--results"), results, out});
    QVERIFY(gen.waitForFinished(kChildWaitMsecs));
    // An exit code means something only after a normal exit, so a crash must not pass for a
    // reported error.
    QCOMPARE(gen.exitStatus(), QProcess::NormalExit);
    QVERIFY(gen.exitCode() != 0);
    QVERIFY(!gen.readAllStandardError().isEmpty());
    QVERIFY(!QFile::exists(out + QStringLiteral("/SET")));
}

QTEST_GUILESS_MAIN(tst_TableGenerator)
#include "tst_TableGenerator.moc"
