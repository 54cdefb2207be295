/*
 * Runs verktool as a child process and checks its exit status, standard output and standard error.
 * The listing is compared with the subject catalogue, the dumps with known record counts and
 * headers, and wrong arguments must end in status 2 with a message. The tests share no state, as
 * each one starts a process of its own.
 */
#include "SubjectCatalogue.h"
#include "VerktoolRun.h"

#include <QTest>

// verktool tables and verktool dump --resource, run as a program over the
// tables it carries.
class tst_TablesCommand final : public QObject
{
    Q_OBJECT

private slots:
    void listsEveryTable();
    void dumpsAnEmbeddedTable_data();
    void dumpsAnEmbeddedTable();
    void refusesUnknownNames_data();
    void refusesUnknownNames();
};

void tst_TablesCommand::listsEveryTable()
{
#ifndef VERK_LINKS_STREAMS
    // Without linked tables there is nothing to list, and the test is skipped rather than failed.
    QSKIP("this build links no tables");
#endif
    const VerktoolRun run = VerktoolRun::of({QStringLiteral("tables")});
    QCOMPARE(run.status, 0);
    QVERIFY(run.err.isEmpty());
    // Output that ends in a newline splits into one extra, empty element; taking it off also
    // proves that the last line was terminated.
    QList<QByteArray> lines = run.out.split('\n');
    QCOMPARE(lines.takeLast(), QByteArray());
    // One header, 28 tables, the total and the SET line: 1 + 28 + 1 + 1 = 31. The takes that
    // follow leave just the 28 table lines.
    QCOMPARE(lines.size(), 31);
    QCOMPARE(lines.takeFirst(), QByteArray("TABLE\tRESOURCE\tRECORDS\tBYTES"));
    // After the table, on a line of its own: which results the build embedded.
    const QByteArray set = lines.takeLast();
#ifdef VERK_EMBEDDED_SYNTHETIC
    QCOMPARE(set, QByteArray("SET\tsynthetic"));
#else
    QCOMPARE(set, QByteArray("SET\treal"));
#endif
    // value() gives an empty array for a column that is not there, so a short line fails the
    // comparisons instead of an index check.
    const QList<QByteArray> total = lines.takeLast().split('\t');
    QCOMPARE(total.value(0), QByteArray("total"));
    QCOMPARE(total.value(2), QByteArray("107536"));

    // The order matters: territories, school types, then the school tables of all subjects, then
    // their district tables. The loop below pairs lines with this list by position.
    QList<QByteArray> expected = {"mdRegions\tMDREGIONS\t787", "mdSCType\tMDSCTYPE\t14"};
    for (const Subject& s : SubjectCatalogue)
        expected.append(QByteArray(s.school.tableName) + '\t' + s.school.resource + '\t'
                        + QByteArray::number(s.school.records));
    for (const Subject& s : SubjectCatalogue)
        expected.append(QByteArray(s.district.tableName) + '\t' + s.district.resource + '\t'
                        + QByteArray::number(s.district.records));
    qint64 bytes = 0;
    for (int i = 0; i < lines.size(); ++i) {
        // The byte count is the last column and has no fixed expectation, so it is cut off before
        // the comparison and only summed.
        const qsizetype lastTab = lines[i].lastIndexOf('\t');
        QCOMPARE(lines[i].left(lastTab), expected[i]);
        const qint64 size = lines[i].mid(lastTab + 1).toLongLong();
        QVERIFY(size > 15);
        bytes += size;
    }
    // The total's byte column must agree with the lines above it.
    QCOMPARE(total.value(3).toLongLong(), bytes);
}

void tst_TablesCommand::dumpsAnEmbeddedTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("records");
    QTest::addColumn<QByteArray>("header");
    const QByteArray results = "RecId\tID\tParentID\tSCName\tScTypeID\tC1Per\tC2Per\tC3Per\tC4Per\tC5Per\tC6Per\tC7Per"
                               "\tC8Per\tC9Per\tC10Per\tC";
    QTest::newRow("resource name") << QStringLiteral("MDSCTYPE") << 14 << QByteArray("RecId\tTypeID\tTypeName");
    // The name differs in case from the one the catalogue uses, so the row covers the lookup as
    // well as the dump.
    QTest::newRow("table name, mixed case") << QStringLiteral("mdEng_A") << 1582 << results;
    QTest::newRow("lower case") << QStringLiteral("mdspa") << 74 << results;
}

void tst_TablesCommand::dumpsAnEmbeddedTable()
{
#ifndef VERK_LINKS_STREAMS
    QSKIP("this build links no tables");
#endif
    QFETCH(QString, name);
    QFETCH(int, records);
    QFETCH(QByteArray, header);
    const VerktoolRun run = VerktoolRun::of({QStringLiteral("dump"), QStringLiteral("--resource"), name});
    QCOMPARE(run.status, 0);
    QList<QByteArray> lines = run.out.split('\n');
    QCOMPARE(lines.takeLast(), QByteArray());
    // One header line and one line a record: 14 records give 15 lines.
    QCOMPARE(lines.size(), records + 1);
    QCOMPARE(lines.first(), header);
    // The first column is RecId, counted from 1, so the last line starts with the record count;
    // both ends together show that the dump was not cut short.
    QVERIFY(lines[1].startsWith("1\t"));
    QVERIFY(lines.last().startsWith(QByteArray::number(records) + '\t'));
}

void tst_TablesCommand::refusesUnknownNames_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("unknown table") << QStringList{QStringLiteral("dump"), QStringLiteral("--resource"),
                                                  QStringLiteral("MDNONE")};
    // Data sources have names of their own, which do not stand for their tables here.
    QTest::newRow("a data source's name")
        << QStringList{QStringLiteral("dump"), QStringLiteral("--resource"), QStringLiteral("dsUKR")};
    // MDUKR is a real table, but the listing takes no argument and must refuse it.
    QTest::newRow("tables with an argument") << QStringList{QStringLiteral("tables"), QStringLiteral("MDUKR")};
}

void tst_TablesCommand::refusesUnknownNames()
{
    QFETCH(QStringList, args);
    const VerktoolRun run = VerktoolRun::of(args);
    // A child that crashed or did not start would leave -1, so 2 also proves a normal exit.
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(!run.err.isEmpty());
}

QTEST_GUILESS_MAIN(tst_TablesCommand)
#include "tst_TablesCommand.moc"
