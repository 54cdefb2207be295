/*
 * Checks Decimal4, a number held as a whole count of ten-thousandths, in both directions between
 * units and text. toFixed rows give units, places and the expected text, and that text is parsed
 * back to check rounded() as well. parse rows cover accepted and refused input. The last test
 * takes text through Cp1251 encoding and back.
 */
#include "Cp1251.h"
#include "Decimal4.h"

#include <QTest>

class tst_Decimal4 final : public QObject
{
    Q_OBJECT

private slots:
    void toFixed_data();
    void toFixed();
    void parse_data();
    void parse();
    void cp1251RoundTrip();
};

void tst_Decimal4::toFixed_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << qint64(0) << 2 << "0.00";
    QTest::newRow("hundred") << qint64(1000000) << 2 << "100.00";
    QTest::newRow("28.5714") << qint64(285714) << 2 << "28.57";
    // 12350 units are 1.2350, exactly half way at two places, and go up to 1.24. Decimals read
    // from a stream differ: tst_TMemTable expects an exact half to go towards zero.
    QTest::newRow("third decimal 5 rounds up") << qint64(12350) << 2 << "1.24";
    QTest::newRow("negative half away from zero") << qint64(-12350) << 2 << "-1.24";
    // -0.0040 rounds to nothing, and no minus sign may be left in front of the zeros.
    QTest::newRow("negative rounding to zero loses its sign") << qint64(-40) << 2 << "0.00";
    QTest::newRow("four places") << qint64(-1250) << 4 << "-0.1250";
    // 6.5000 with no places becomes "7", without a decimal point.
    QTest::newRow("whole") << qint64(65000) << 0 << "7";
}

void tst_Decimal4::toFixed()
{
    QFETCH(qint64, units);
    QFETCH(int, places);
    QFETCH(QString, expected);
    QCOMPARE(Decimal4::fromUnits(units).toFixed(places), expected);
    // Rounding keeps four places and agrees with the text.
    QCOMPARE(Decimal4::fromUnits(units).rounded(places).toString(), Decimal4::parse(expected)->toString());
}

void tst_Decimal4::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("units");
    QTest::newRow("integer") << "12" << true << qint64(120000);
    QTest::newRow("four places") << "41.6667" << true << qint64(416667);
    // The sign has to survive a whole part of zero: -0.0003 is -3 units.
    QTest::newRow("negative") << "-0.0003" << true << qint64(-3);
    // A fifth place is refused, not rounded away, so parsing does not lose digits.
    QTest::newRow("five places") << "1.00001" << false << qint64(0);
    QTest::newRow("two points") << "1.2.3" << false << qint64(0);
    QTest::newRow("letters") << "1e3" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("sign only") << "-" << false << qint64(0);
}

void tst_Decimal4::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, units);
    const auto d = Decimal4::parse(text);
    // Must pass before d is dereferenced below. For refused texts the units column is a filler and
    // is not compared.
    QCOMPARE(d.has_value(), valid);
    if (valid)
        QCOMPARE(d->units(), units);
}

void tst_Decimal4::cp1251RoundTrip()
{
    // The letters ї and Ґ, the quotation marks and the number sign all lie outside ASCII, so they
    // depend on the code page.
    const QString text = QStringLiteral("Київ, Ґудзик, «№1»");
    const auto bytes = Cp1251::encode(text);
    QVERIFY(bytes.has_value());
    // One byte for each UTF-16 unit, with no multi-byte forms.
    QCOMPARE(bytes->size(), text.size());
    QCOMPARE(Cp1251::decode(*bytes), text);
    // A character with no place in the code page makes the whole encoding fail instead of being
    // replaced.
    QVERIFY(!Cp1251::encode(u"日本").has_value());
}

QTEST_GUILESS_MAIN(tst_Decimal4)
#include "tst_Decimal4.moc"
