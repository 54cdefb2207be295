/*
 * Runs verktool dump on small table files and checks its exit status, standard output and standard
 * error. The two success tests build a stream with TableStreamWriter, save it through write() and
 * compare the printed text. The failure test is driven by rows of arguments, status and message;
 * placeholders in the last argument become paths of malformed fixtures before the run. Every
 * fixture lands in one temporary folder, which the first slot checks.
 */
#include "TableStreamWriter.h"
#include "VerktoolRun.h"

#include <QTemporaryDir>
#include <QTest>

class tst_VerktoolDump final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void dumpsEveryRecordEscaped();
    void dumpsResultDecimals();
    void failures_data();
    void failures();

private:
    // Ends the whole program on a failed or short write, so no test runs on half a fixture. The
    // file is closed on return, which flushes it before verktool opens the path.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write fixture %s", qPrintable(path));
        return path;
    }
    // Shared by the tests, so each fixture needs its own file name; the folder goes away with the
    // test object.
    QTemporaryDir m_dir;
};

void tst_VerktoolDump::dumpsEveryRecordEscaped()
{
    TableStreamWriter w;
    w.addField("ID", 1, 10);
    w.addField("ParentID", 1, 10);
    w.addField("TerName", 1, 150);
    // Values carry no field name and must follow the order of the fields: six values over three
    // fields make two records.
    w.writeText(u"0000000000");
    w.writeNull();
    w.writeText(u"УКРАЇНА");
    w.writeText(u"0100000000");
    w.writeText(u"0000000000");
    // Printed raw, the tab and the line breaks would split the row, and a lone backslash could be
    // taken for an escape. Each must come out as two characters.
    w.writeText(u"a\tb\\c\nd\re");
    const VerktoolRun r = VerktoolRun::of({"dump", "--as", "regions", write("regions.bin", w.bytes())});
    QCOMPARE(r.status, 0);
    // RecId is not in the stream: dump numbers the records itself, from 1. The null prints as \N,
    // distinct from an escaped backslash.
    QCOMPARE(r.out, QByteArray("RecId\tID\tParentID\tTerName\n"
                               "1\t0000000000\t\\N\tУКРАЇНА\n"
                               "2\t0100000000\t0000000000\ta\\tb\\\\c\\nd\\re\n"));
}

void tst_VerktoolDump::dumpsResultDecimals()
{
    TableStreamWriter w;
    // Only four fields are written, yet the whole result layout is expected: columns the stream
    // lacks print as \N.
    w.addField("SCName", 1, 100);
    w.addField("C1Per", 24, 34);
    w.addField("C2Per", 8, 34);
    w.addField("C", 3, 4);
    w.writeText(u"Школа");
    // 41666666666666 with 12 decimals is 41.666666666666, which prints rounded to four decimals as
    // 41.6667.
    w.writeBcd("41666666666666", 12);
    // 0065000 with 4 decimals is 6.5000; the last argument makes it negative, so -6.5000 is
    // expected.
    w.writeBcd("0065000", 4, true);
    w.writeInteger(1258);
    const VerktoolRun r = VerktoolRun::of({"dump", "--as", "result", write("result.bin", w.bytes())});
    QCOMPARE(r.status, 0);
    const QList<QByteArray> lines = r.out.split('\n');
    QCOMPARE(lines.value(0), QByteArray("RecId\tID\tParentID\tSCName\tScTypeID\tC1Per\tC2Per\tC3Per\tC4Per\tC5Per\t"
                                        "C6Per\tC7Per\tC8Per\tC9Per\tC10Per\tC"));
    QCOMPARE(lines.value(1), QByteArray("1\t\\N\t\\N\tШкола\t\\N\t41.6667\t-6.5000\t\\N\t\\N\t\\N\t\\N\t\\N\t\\N\t\\N\t"
                                        "\\N\t1258"));
}

void tst_VerktoolDump::failures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("no arguments") << QStringList{"dump"} << 2 << QByteArray("usage");
    QTest::newRow("unknown kind") << QStringList{"dump", "--as", "people", "x"} << 2 << QByteArray("KIND");
    QTest::newRow("missing file") << QStringList{"dump", "--as", "sctype", "/nonexistent/t.bin"} << 2
                                  << QByteArray("Cannot read /nonexistent/t.bin: No such file");
    // Reading this device to its end would never finish, so it has to be refused for what it is.
    QTest::newRow("endless device") << QStringList{"dump", "--as", "result", "/dev/zero"} << 2
                                    << QByteArray("Cannot read /dev/zero: it is not a regular file");
    QTest::newRow("folder") << QStringList{"dump", "--as", "result", "/"} << 2
                            << QByteArray("Cannot read /: it is a folder");
    // A refused stream is named with the program's prefix, as every other fault.
    QTest::newRow("refused stream") << QStringList{"dump", "--as", "sctype", "@refused"} << 1
                                    << QByteArray("verktool dump: @FILE: The data is incorrect");
    QTest::newRow("a field name over 255 bytes") << QStringList{"dump", "--as", "sctype", "@long-name"} << 1
                                                 << QByteArray("verktool dump: @FILE: The data is incorrect\n");
}

void tst_VerktoolDump::failures()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QByteArray, message);
    if (args.last() == QLatin1String("@refused")) {
        // The length is passed because the bytes contain zeros, where a plain C string would end.
        QByteArray bytes("Ver\x8F\xC2\xF5\x28\x5C\x8F\xFE\x3F\x01\x00\x00\x00\x04\x00\x00\x00\x01\x00\x00\x01", 23);
        args.last() = write("refused.bin", bytes);
    } else if (args.last() == QLatin1String("@long-name")) {
        // One field whose name claims 256 bytes.
        QByteArray bytes("Ver\x8F\xC2\xF5\x28\x5C\x8F\xFE\x3F\x01\x00\x00\x00\x0A\x00\x00\x00\x01\x00\x00\x01", 23);
        // All 256 claimed bytes follow, so the name itself is not cut short.
        args.last() = write("long-name.bin", bytes + QByteArray(256, 'x'));
    }
    // Must come after the placeholder is replaced, so that the message names the real path.
    message.replace("@FILE", args.last().toUtf8());
    const VerktoolRun r = VerktoolRun::of(args);
    QCOMPARE(r.status, status);
    QVERIFY2(r.err.contains(message), r.err.constData());
    // A failing dump prints no part of a table, not even the header line.
    QVERIFY(r.out.isEmpty());
}

QTEST_GUILESS_MAIN(tst_VerktoolDump)
#include "tst_VerktoolDump.moc"
