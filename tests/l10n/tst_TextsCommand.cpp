/*
 * Runs the texts command of verktool once and checks what it prints. initTestCase splits the
 * output into m_lines, one line for each key of GridText, and the cases on content and order read
 * that list. A line has the area, the English text and the text in force, parted by tabs.
 */
#include "ComponentTextTable.h"
#include "texts/GridTextRegistry.h"
#include "VerktoolRun.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_TextsCommand final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lines_data();
    void lines();
    void tableKeysFirst();
    void rejectsArguments();

private:
    // Bytes without line ends, in the order printed, so an index is a line's place in the output.
    QList<QByteArray> m_lines;
};

void tst_TextsCommand::initTestCase()
{
    const VerktoolRun run = VerktoolRun::of({QStringLiteral("texts")});
    QCOMPARE(run.status, 0);
    QByteArray out = run.out;
    // The last newline would make split() return an empty item at the end, one more than the
    // number of keys.
    if (out.endsWith('\n'))
        out.chop(1);
    m_lines = out.split('\n');
    QCOMPARE(m_lines.size(), qsizetype(GridText::Count));
}

void tst_TextsCommand::lines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("index");  // -1: anywhere

    // Rows with an index from 0 up pin the place of a line, the others only that it is there.
    QTest::newRow("first line: the first colour") << u"O\tBlack\tЧорний"_s << 0;
    QTest::newRow("first editor text") << u"J\tColor not selected\tБез кольору"_s << 16;
    QTest::newRow("named early, English in force") << u"H\tValue out of bounds\tValue out of bounds"_s << 17;
    QTest::newRow("empty grid") << u"A\t<No data to display>\tВідсутні дані"_s << -1;
    QTest::newRow("menu command, trailing space") << u"E\tNone\tНічого "_s << -1;
    // Whole lines are compared, so the line above with its trailing space does not satisfy this
    // row.
    QTest::newRow("footer none") << u"E\tNone\tНічого"_s << -1;
    QTest::newRow("filter builder OK") << u"D\tOK\tОК"_s << -1;
    QTest::newRow("empty texts") << u"J\t\t"_s << -1;
    // Four backslashes in the literal are two in the output, which stand for a single one in the
    // text.
    QTest::newRow("backslash escaped")
        << u"N\tThe space character is not allowed after '\\\\'\tThe space character is not allowed after '\\\\'"_s
        << -1;
    QTest::newRow("key outside the table") << u"\tequals\tequals"_s << -1;
}

void tst_TextsCommand::lines()
{
    QFETCH(QString, line);
    QFETCH(int, index);
    const QByteArray expected = line.toUtf8();
    // value() gives an empty array for an index past the end, so a short list fails the comparison
    // instead of crashing.
    if (index >= 0)
        QCOMPARE(m_lines.value(index), expected);
    else
        QVERIFY2(m_lines.contains(expected), expected.constData());
}

// The table's 294 keys come first, each with its area, then the reader's
// texts in area R and the printed page's in area S; the other keys of the
// registry follow with an empty area.
// Every line has three fields.
void tst_TextsCommand::tableKeysFirst()
{
    // Both sizes are read from the lists, so adding a text there needs no change here; the table's
    // 294 is fixed.
    const qsizetype readers = ComponentTextTable::readerEntries().size();
    const qsizetype printed = ComponentTextTable::printEntries().size();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // A raw tab inside a text would make a fourth field.
        const QList<QByteArray> fields = m_lines[i].split('\t');
        QCOMPARE(fields.size(), qsizetype(3));
        if (i < 294) {
            QCOMPARE(fields[0].size(), qsizetype(1));
            QVERIFY(fields[0][0] >= 'A' && fields[0][0] <= 'Q');
        } else if (i < 294 + readers) {
            QCOMPARE(fields[0], QByteArray("R"));
        } else if (i < 294 + readers + printed) {
            QCOMPARE(fields[0], QByteArray("S"));
        } else {
            QVERIFY(fields[0].isEmpty());
            // Nothing replaces these keys, so both texts are the English one.
            QCOMPARE(fields[2], fields[1]);
        }
    }
}

void tst_TextsCommand::rejectsArguments()
{
    QCOMPARE(VerktoolRun::of({QStringLiteral("texts"), QStringLiteral("extra")}).status, 2);
}

QTEST_GUILESS_MAIN(tst_TextsCommand)
#include "tst_TextsCommand.moc"
