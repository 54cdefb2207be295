/*
 * Turns each outcome of parsing, rows or refusal, into one string, so a single comparison covers
 * line numbers, field splitting and error text. The data function supplies the bytes and
 * linesAndFields parses them against the header A, B. The last test goes through reading from disk
 * instead, with a path that does not exist, and compares the message in both languages.
 */
#include "TsvFile.h"

#include <QTemporaryDir>
#include <QTest>

using datagen::TsvFile;

class tst_TsvFile final : public QObject
{
    Q_OBJECT

private slots:
    void linesAndFields_data();
    void linesAndFields();
    void unreadableInBothLanguages();
};

// Each row's fields joined by '|', rows by ' / ', prefixed by the line
// number; or the line and reason of the refusal.
void tst_TsvFile::linesAndFields_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("LF lines, one final break") << QByteArray("A\tB\n1\tx\n2\t\n") << QStringLiteral("2:1|x / 3:2|");
    QTest::newRow("no final break") << QByteArray("A\tB\n1\tx") << QStringLiteral("2:1|x");
    QTest::newRow("CRLF lines") << QByteArray("A\tB\r\n1\tx\r\n") << QStringLiteral("2:1|x");
    // A CR counts as part of the line end only directly before the LF.
    QTest::newRow("a CR inside a field stays") << QByteArray("A\tB\n1\tx\ry\n") << QStringLiteral("2:1|x\ry");
    // The literal is split after the mark because a hex escape takes every hex digit that follows,
    // and the A of the header is one.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                   "A\tB\n1\tx\n")
                                     << QStringLiteral("2:1|x");
    QTest::newRow("UTF-8 fields") << QByteArray("A\tB\n1\tліцей №2\n") << QStringLiteral("2:1|ліцей №2");
    // Tabs on either side of the sixteen-byte steps the split takes.
    QTest::newRow("long lines")
        << QByteArray("A\tB\n0123456789abcde\tx\n0123456789abcdef\t0123456789abcdef0123456789\n")
        << QStringLiteral("2:0123456789abcde|x / 3:0123456789abcdef|0123456789abcdef0123456789");
    // An empty expectation means accepted with no rows; a refusal would give text.
    QTest::newRow("header only") << QByteArray("A\tB\n") << QString();
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("refused 1: the header line must be \"A B\"");
    QTest::newRow("other header") << QByteArray("A\tC\n1\tx\n")
                                  << QStringLiteral("refused 1: the header line must be \"A B\"");
    QTest::newRow("header with more") << QByteArray("A\tB\tC\n")
                                      << QStringLiteral("refused 1: the header line must be \"A B\"");
    // Splitting an empty line gives one empty field, not none, hence the count of 1. The line
    // number is that of the empty line itself.
    QTest::newRow("an empty line") << QByteArray("A\tB\n1\tx\n\n2\ty\n")
                                   << QStringLiteral("refused 3: malformed line: 1 tab-separated fields, expected 2");
    QTest::newRow("two final breaks") << QByteArray(
        "A\tB\n1\tx\n\n") << QStringLiteral("refused 3: malformed line: 1 tab-separated fields, expected 2");
    // The last tab opens a third, empty field, so surplus empty fields are not dropped silently.
    QTest::newRow("a field too many") << QByteArray(
        "A\tB\n1\tx\t\n") << QStringLiteral("refused 2: malformed line: 3 tab-separated fields, expected 2");
    // The byte d8 announces a two-byte sequence, but ea is no continuation byte.
    QTest::newRow("not UTF-8") << QByteArray("A\tB\n1\t\xd8\xea\n") << QStringLiteral("refused 2: is not UTF-8 text");
    // These three bytes have the shape of valid UTF-8 but would stand for U+D800, a surrogate,
    // which UTF-8 excludes.
    QTest::newRow("an encoded surrogate")
        << QByteArray("A\tB\n1\t\xed\xa0\x80\n") << QStringLiteral("refused 2: is not UTF-8 text");
}

void tst_TsvFile::linesAndFields()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    datagen::InputError error;
    const auto file = TsvFile::parse(QStringLiteral("t.tsv"), bytes, {QStringLiteral("A"), QStringLiteral("B")}, error);
    QString got;
    if (!file) {
        // Checked separately because the string built below carries only the line and the reason.
        QCOMPARE(error.file, QStringLiteral("t.tsv"));
        got = QStringLiteral("refused %1: %2").arg(error.line).arg(error.reason.english());
    } else {
        QStringList rows;
        for (const TsvFile::Row& row : file->rows()) {
            QStringList fields;
            for (const QByteArrayView f : row.fields())
                fields << QString::fromUtf8(f);
            rows << QStringLiteral("%1:%2").arg(row.line).arg(fields.join(QLatin1Char('|')));
        }
        got = rows.join(QStringLiteral(" / "));
    }
    QCOMPARE(got, expected);
}

// The viewer's sentence is Ukrainian throughout; verktool's keeps the
// system's English.
void tst_TsvFile::unreadableInBothLanguages()
{
    QTemporaryDir dir;
    // Nothing is created under this name, so the read must fail at opening. The path differs from
    // run to run and is therefore put into both expected sentences.
    const QString path = dir.filePath(QStringLiteral("UKR.tsv"));
    datagen::InputError error;
    QVERIFY(!TsvFile::read(path, {QStringLiteral("A")}, error));
    QVERIFY(error.unreadable);
    QCOMPARE(error.toString(), QStringLiteral("Cannot read %1: No such file or directory").arg(path));
    QCOMPARE(error.toUkrainianString(), QStringLiteral("Не вдалося прочитати файл %1: такого файлу немає").arg(path));
}

QTEST_GUILESS_MAIN(tst_TsvFile)
#include "tst_TsvFile.moc"
