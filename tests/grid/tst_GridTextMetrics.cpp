/*
 * Checks GridTextMetrics, which measures strings and breaks them into lines for one font, mostly
 * against what Qt's own font classes report. initTestCase installs the grid fonts first and then
 * prepares the 8 pt Tahoma in m_font, which the advance and line-breaking tests measure with; the
 * font and pitch tests build their own fonts. Data-driven tests read their rows from the _data
 * slot of the same name, which Qt Test runs beforehand.
 */
#include "GridFonts.h"
#include "paint/GridTextMetrics.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

class tst_GridTextMetrics final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void advanceAgreesWithTheFont_data();
    void advanceAgreesWithTheFont();
    void breaks_data();
    void breaks();
    void linesNeverWiderThanAsked();
    void fontsOfTheStyles();
    void pitchIndependentOfWhichFontCameFirst_data();
    void pitchIndependentOfWhichFontCameFirst();

private:
    // Tests that need another weight change a copy, so this one stays plain for the tests that
    // follow.
    QFont m_font;
};

void tst_GridTextMetrics::initTestCase()
{
    // The fonts go in before m_font is made. The result is not looked at here; fontsOfTheStyles
    // checks it, after skipping machines without Tahoma.
    GridFonts::install();
    m_font = QFont(QStringLiteral("Tahoma"));
    m_font.setPointSize(8);
}

void tst_GridTextMetrics::advanceAgreesWithTheFont_data()
{
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");
    const QStringList texts{
        QStringLiteral("Навчально-виховний комплекс \"Загальноосвітня школа І-ІІІ ступенів\" №12"),
        QStringLiteral("середня загальноосвітня школа-інтернат"),
        QStringLiteral("ґрунтова, Єнакієве, Їжакевичі, Йосипівка"),
        QStringLiteral("1258"),
    };
    // Two weights times four texts make eight rows; the first 12 characters of the text tell them
    // apart in the log.
    for (const bool bold : {false, true}) {
        for (const QString& t : texts)
            QTest::addRow("%s %s", bold ? "bold" : "plain", qPrintable(t.left(12))) << bold << t;
    }
}

// Lines are measured from character advances and painted as whole strings:
// the two must agree, or a right-aligned line would run into the grid line.
void tst_GridTextMetrics::advanceAgreesWithTheFont()
{
    QFETCH(bool, bold);
    QFETCH(QString, text);
    QFont font = m_font;
    font.setBold(bold);
    const GridTextMetrics tm(font);
    // The pixel of tolerance is for the whole string. The first text has 70 characters, so an
    // error of 0.02 px in the same direction on each would add up to 1.4 px and fail.
    QVERIFY2(
        qAbs(tm.advance(text) - QFontMetricsF(font).horizontalAdvance(text)) <= 1.0,
        qPrintable(
            QStringLiteral("%1 against %2").arg(tm.advance(text)).arg(QFontMetricsF(font).horizontalAdvance(text))));
}

void tst_GridTextMetrics::breaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fitsOneLine");  // what the width is made to hold
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<QStringList>("expected");

    // The space at the break belongs to neither line.
    QTest::newRow("at spaces") << "школа ліцей гімназія"
                               << "школа ліцей" << 4
                               << QStringList{QStringLiteral("школа ліцей"), QStringLiteral("гімназія")};
    // The width holds "школа-інт", but the break goes back to the hyphen, which stays at the end
    // of the first line.
    QTest::newRow("after a hyphen") << "школа-інтернат"
                                    << "школа-інт" << 4
                                    << QStringList{QStringLiteral("школа-"), QStringLiteral("інтернат")};
    // With no space or hyphen to break at, the word is cut where the width is full: twelve letters
    // at five a line give 5, 5 and 2.
    QTest::newRow("a long word where it must")
        << "абвгґабвгґаб"
        << "абвгґ" << 4 << QStringList{QStringLiteral("абвгґ"), QStringLiteral("абвгґ"), QStringLiteral("аб")};
    // Six lines are needed and two allowed; three come back, so a count above maxLines means the
    // text was cut.
    QTest::newRow("one line more when cut")
        << "а б в г д е"
        << "а" << 2 << QStringList{QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("в")};
    // Empty text still takes one line, of length zero.
    QTest::newRow("empty") << ""
                           << "а" << 4 << QStringList{QString()};
    // The width would hold both letters side by side, so the newline alone causes the break.
    QTest::newRow("new line") << "а\nб"
                              << "а б в" << 4 << QStringList{QStringLiteral("а"), QStringLiteral("б")};
}

void tst_GridTextMetrics::breaks()
{
    QFETCH(QString, text);
    QFETCH(QString, fitsOneLine);
    QFETCH(int, maxLines);
    QFETCH(QStringList, expected);
    const GridTextMetrics tm(m_font);
    // Rounded up, because a width of 61.3 cut to 61 would no longer hold the sample it was taken
    // from.
    const int width = qCeil(tm.advance(fitsOneLine));
    QStringList lines;
    // A line is a start and a length within the text, so its characters are cut out of the
    // original here.
    for (const GridTextMetrics::Line& l : tm.breakLines(text, width, maxLines, true))
        lines << text.mid(l.start, l.length);
    QCOMPARE(lines, expected);
    QCOMPARE(tm.lineCount(text, width, maxLines, true), int(expected.size()));
}

void tst_GridTextMetrics::linesNeverWiderThanAsked()
{
    const GridTextMetrics tm(m_font);
    const QString name =
        QStringLiteral("Навчально-виховний комплекс \"Загальноосвітня школа І-ІІІ ступенів - дошкільний "
                       "навчальний заклад\" с.Шкарівка Білоцерківського району Київської області");
    // The limit of 100 lines is far above what is needed: a name cut short would fail the
    // comparison of the joined text below.
    for (int width = 40; width <= 400; width += 13) {
        const auto lines = tm.breakLines(name, width, 100, true);
        QString joined;
        for (const auto& l : lines) {
            QVERIFY(l.width <= width);
            QCOMPARE(l.width, tm.advance(QStringView(name).mid(l.start, l.length)));
            joined += name.mid(l.start, l.length);
        }
        // Only the spaces at the breaks are dropped.
        QCOMPARE(QString(joined).remove(QLatin1Char(' ')), QString(name).remove(QLatin1Char(' ')));
    }
}

// The styles name Tahoma and MS Sans Serif; both draw with a scalable Tahoma.
void tst_GridTextMetrics::fontsOfTheStyles()
{
    if (!QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"))
        && !QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        QSKIP("no Tahoma on this machine");
    QVERIFY(GridFonts::install());
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Tahoma"))).family(), QStringLiteral("Tahoma"));
    // QFontInfo reports the font really matched, QFont::family() the name asked for; checking both
    // shows that the substitution changes the drawing alone.
    QFont header(QStringLiteral("MS Sans Serif"));
    header.setPixelSize(8);
    QCOMPARE(QFontInfo(header).family(), QStringLiteral("Tahoma"));
    QCOMPARE(header.family(), QStringLiteral("MS Sans Serif"));  // the style keeps its name
    QFont bold(QStringLiteral("Tahoma"));
    bold.setBold(true);
    QVERIFY(QFontInfo(bold).bold());
}

void tst_GridTextMetrics::pitchIndependentOfWhichFontCameFirst_data()
{
    QTest::addColumn<int>("pixelSize");  // one no other case measures, so the first font made at it is ours
    QTest::addColumn<bool>("boldFirst");
    QTest::newRow("bold first, 12 px") << 12 << true;
    QTest::newRow("plain first, 13 px") << 13 << false;
    QTest::newRow("bold first, 15 px") << 15 << true;
    QTest::newRow("plain first, 16 px") << 16 << false;
}

// A row holds plain and bold text of one size: its one-line height must not
// depend on which of the two this process happened to measure first.
void tst_GridTextMetrics::pitchIndependentOfWhichFontCameFirst()
{
    QFETCH(int, pixelSize);
    QFETCH(bool, boldFirst);
    QFont first(QStringLiteral("Tahoma"));
    first.setPixelSize(pixelSize);
    first.setBold(boldFirst);
    QFont second = first;
    second.setBold(!boldFirst);
    // The order of these two constructions is what the test varies, so they must not be swapped or
    // merged.
    const GridTextMetrics firstMetrics(first);
    const GridTextMetrics secondMetrics(second);
    QCOMPARE(firstMetrics.lineSpacing(), secondMetrics.lineSpacing());
    // Equal pitches could still both be too small; a height of 14.2 asks for at least 15.
    QVERIFY(firstMetrics.lineSpacing() >= qCeil(QFontMetricsF(first).height()));
}

QTEST_MAIN(tst_GridTextMetrics)
#include "tst_GridTextMetrics.moc"
