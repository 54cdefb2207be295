/*
 * Formats values through display masks and compares the exact text shown in Ukrainian, English and
 * C locales. The cases of format() come from a table of mask, value, locale and expected text,
 * while maskParts() checks what is read out of a mask. Rounding starts from the full four-place
 * value and takes halves away from zero.
 */
#include "core/GridDisplayFormat.h"
#include "Decimal4.h"

#include <QLocale>
#include <QTest>

class tst_GridDisplayFormat final : public QObject
{
    Q_OBJECT

private slots:
    void format_data();
    void format();
    void maskParts();
};

void tst_GridDisplayFormat::format_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");

    // Builds a value from a count of ten-thousandths: 285714 is 28.5714 and 50 is 0.0050.
    auto units = [](qint64 u) { return QVariant::fromValue(Decimal4::fromUnits(u)); };
    const QString nbsp(QChar(0x00A0));
    // The user's decimal separator: a comma in Ukrainian, a point in C and English.
    QTest::newRow("zero") << ",0.00" << units(0) << "uk_UA"
                          << "0,00";
    QTest::newRow("hundred") << ",0.00" << units(1000000) << "uk_UA"
                             << "100,00";
    QTest::newRow("28.5714 rounds down") << ",0.00" << units(285714) << "uk_UA"
                                         << "28,57";
    QTest::newRow("third decimal 5 rounds up") << ",0.00" << units(123450) << "uk_UA"
                                               << "12,35";
    QTest::newRow("0.005 rounds up") << ",0.00" << units(50) << "uk_UA"
                                     << "0,01";
    // 12.3449 is rounded once, straight to two places. Rounding by way of 12.345 would give 12,35.
    QTest::newRow("just below half") << ",0.00" << units(123449) << "uk_UA"
                                     << "12,34";
    // -0.1250 lies halfway between -0.12 and -0.13 and goes to the one farther from zero.
    QTest::newRow("negative half away from zero") << ",0.00" << units(-1250) << "uk_UA"
                                                  << "-0,13";
    QTest::newRow("point in C") << ",0.00" << units(285714) << "C"
                                << "28.57";
    // 1234.5678 gets the locale's group separator because the mask opens with a comma; in the
    // uk_UA row below it is the no-break space U+00A0.
    QTest::newRow("thousands grouped") << ",0.00" << units(12345678) << "en_US"
                                       << "1,234.57";
    QTest::newRow("thousands grouped uk")
        << ",0.00" << units(12345678) << "uk_UA" << QString(QStringLiteral("1") + nbsp + QStringLiteral("234,57"));
    // Participants: plain digits, never a group separator.
    QTest::newRow("1258 plain") << "0" << QVariant(1258) << "uk_UA"
                                << "1258";
    QTest::newRow("1258 as is") << "" << QVariant(1258) << "en_US"
                                << "1258";
    QTest::newRow("integer with decimals") << "0.00" << QVariant(7) << "uk_UA"
                                           << "7,00";
    // A numeric mask leaves text as it is and turns a null into an empty string.
    QTest::newRow("text unchanged") << ",0.00" << QVariant(QStringLiteral("ліцей")) << "uk_UA"
                                    << "ліцей";
    QTest::newRow("null is empty") << ",0.00" << QVariant() << "uk_UA"
                                   << "";
}

void tst_GridDisplayFormat::format()
{
    QFETCH(QString, mask);
    QFETCH(QVariant, value);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(GridDisplayFormat::fromMask(mask).format(value, QLocale(locale)), expected);
}

// A leading comma asks for thousands grouping, and the zeros after the point give the number of
// decimals: ",0.00" has two, "0" has none. A format made without a mask is not numeric.
void tst_GridDisplayFormat::maskParts()
{
    const GridDisplayFormat percent = GridDisplayFormat::fromMask(u",0.00");
    QVERIFY(percent.isNumeric());
    QVERIFY(percent.groupsThousands());
    QCOMPARE(percent.decimals(), 2);
    QCOMPARE(percent.mask(), QStringLiteral(",0.00"));
    const GridDisplayFormat plain = GridDisplayFormat::fromMask(u"0");
    QVERIFY(!plain.groupsThousands());
    QCOMPARE(plain.decimals(), 0);
    QVERIFY(!GridDisplayFormat().isNumeric());
}

QTEST_APPLESS_MAIN(tst_GridDisplayFormat)
#include "tst_GridDisplayFormat.moc"
