/*
 * Checks the three text functions of XlsNames: changing a path's extension, taking the bare name
 * from a path, and turning any text into a worksheet name. Each test has a twin ending in _data,
 * which QTest runs first to fill a table; the test itself then runs once for each row. The columns
 * are fetched by name and type, so a change to a column has to be made in both places.
 */
#include "XlsNames.h"

#include <QTest>

class tst_XlsNames final : public QObject
{
    Q_OBJECT

private slots:
    void withExtension_data();
    void withExtension();
    void baseName_data();
    void baseName();
    void sheetName_data();
    void sheetName();
};

void tst_XlsNames::withExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("expected");

    QTest::newRow("another extension") << QStringLiteral("/tmp/report.txt") << QStringLiteral("xls")
                                       << QStringLiteral("/tmp/report.xls");
    QTest::newRow("already .xls") << QStringLiteral("/tmp/report.xls") << QStringLiteral("xls")
                                  << QStringLiteral("/tmp/report.xls");
    QTest::newRow("no period") << QStringLiteral("/tmp/report") << QStringLiteral("xls")
                               << QStringLiteral("/tmp/report.xls");
    // Whatever follows the last period counts as the extension, even a place name: "Київ" is
    // replaced, and the "м." before it stays.
    QTest::newRow("period in the territory") << QStringLiteral("/home/u/Математика м.Київ") << QStringLiteral("xls")
                                             << QStringLiteral("/home/u/Математика м.xls");
    // A period before the last slash belongs to a folder, so the extension is added and nothing is
    // cut.
    QTest::newRow("period in a folder only")
        << QStringLiteral("/tmp/v1.2/report") << QStringLiteral("xls") << QStringLiteral("/tmp/v1.2/report.xls");
    QTest::newRow("last period counts") << QStringLiteral("a.b.c") << QStringLiteral("xls")
                                        << QStringLiteral("a.b.xls");
    QTest::newRow("no extension asked") << QStringLiteral("/tmp/report.txt") << QString()
                                        << QStringLiteral("/tmp/report.txt");
}

void tst_XlsNames::withExtension()
{
    QFETCH(QString, path);
    QFETCH(QString, extension);
    QFETCH(QString, expected);
    QCOMPARE(XlsNames::withExtension(path, extension), expected);
}

void tst_XlsNames::baseName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("folder and extension")
        << QStringLiteral("/tmp/x/Математика УКРАЇНА.xls") << QStringLiteral("Математика УКРАЇНА");
    QTest::newRow("period in a folder") << QStringLiteral("/tmp/v1.2/report") << QStringLiteral("report");
    // Only the last extension goes; earlier periods are part of the name.
    QTest::newRow("name only") << QStringLiteral("a.b.xls") << QStringLiteral("a.b");
}

void tst_XlsNames::baseName()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(XlsNames::baseName(path), expected);
}

void tst_XlsNames::sheetName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The limit of 31 can fall inside a phrase; the period left at the end is kept.
    QTest::newRow("42 characters cut to 31") << QStringLiteral("Математика Київська область, м.Біла Церква")
                                             << QStringLiteral("Математика Київська область, м.");
    QTest::newRow("forbidden characters removed") << QStringLiteral("a:b\\c/d?e*f[g]h") << QStringLiteral("abcdefgh");
    // Cutting first would keep the ten asterisks and leave only 21 letters.
    QTest::newRow("removed before the cut")
        << QString(10, QLatin1Char('*')) + QString(31, QLatin1Char('x')) << QString(31, QLatin1Char('x'));
    // A sheet must have a name, so a fixed one steps in when the clean-up leaves nothing.
    QTest::newRow("nothing left") << QStringLiteral("?*[]") << QStringLiteral("Аркуш1");
    QTest::newRow("empty") << QString() << QStringLiteral("Аркуш1");
    QTest::newRow("apostrophes at the ends") << QStringLiteral("'звіт'") << QStringLiteral("звіт");
    QTest::newRow("apostrophe inside kept") << QStringLiteral("м.Кам'янське") << QStringLiteral("м.Кам'янське");
    QTest::newRow("control characters") << QStringLiteral("a\tb\nc") << QStringLiteral("abc");
    // The emoji takes two UTF-16 units, the 31st and 32nd. Cutting at 31 would leave half of it,
    // so the name ends at 30 and the "b" is not pulled forward.
    QTest::newRow("a pair never split") << QString(30, QLatin1Char('a')) + QStringLiteral("😀b")
                                        << QString(30, QLatin1Char('a'));
}

void tst_XlsNames::sheetName()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(XlsNames::sheetName(text), expected);
}

QTEST_GUILESS_MAIN(tst_XlsNames)
#include "tst_XlsNames.moc"
