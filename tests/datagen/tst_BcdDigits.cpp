/*
 * Checks the digit strings that BcdDigits makes: share() turns a count and a total into a
 * percentage, and fixedFour() takes a whole number of ten-thousandths. Qt Test runs each test slot
 * once per row of the _data slot with the matching name. Expected digits are written without a
 * decimal point, and scale says how many of them are decimals.
 */
#include "BcdDigits.h"

#include <QTest>

using datagen::BcdDigits;

class tst_BcdDigits final : public QObject
{
    Q_OBJECT

private slots:
    void share_data();
    void share();
    void fixedFour_data();
    void fixedFour();
};

void tst_BcdDigits::share_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QByteArray>("digits");
    QTest::addColumn<int>("scale");

    // Cut, not rounded, at 12 decimals: 5/12 = 41.6666..., the last kept digit stays 6.
    QTest::newRow("41.666666666666") << qint64(5) << qint64(12) << QByteArray("41666666666666") << 12;
    // 13 digits get a leading zero so that the precision is even.
    QTest::newRow("8.765652951699") << qint64(49) << qint64(559) << QByteArray("08765652951699") << 12;
    QTest::newRow("3.90625 exact") << qint64(5) << qint64(128) << QByteArray("390625") << 5;
    QTest::newRow("96.09375 odd digits") << qint64(123) << qint64(128) << QByteArray("09609375") << 5;
    // Trailing zeros are dropped: 91.234347048300 is written with 10 decimals.
    QTest::newRow("trailing zeros") << qint64(510) << qint64(559) << QByteArray("912343470483") << 10;
    // Zero takes ten digits and scale 2 here, not the shortest even form seen in the other rows.
    QTest::newRow("zero") << qint64(0) << qint64(7) << QByteArray("0000000000") << 2;
    QTest::newRow("100") << qint64(7) << qint64(7) << QByteArray("0100") << 0;
    QTest::newRow("6.5") << qint64(13) << qint64(200) << QByteArray("65") << 1;
    QTest::newRow("below one") << qint64(1) << qint64(2000) << QByteArray("05") << 2;
    // 1/20000 is 0.005 %: three decimals need three digits, and the even precision adds a fourth.
    QTest::newRow("below one, odd") << qint64(1) << qint64(20000) << QByteArray("0005") << 3;
}

void tst_BcdDigits::share()
{
    QFETCH(qint64, count);
    QFETCH(qint64, total);
    QFETCH(QByteArray, digits);
    QFETCH(int, scale);
    const BcdDigits d = BcdDigits::share(count, total);
    QCOMPARE(d.digits(), digits);
    QCOMPARE(d.scale, scale);
    // 14 is enough for two digits before the point and 12 after it; 100 has no decimals.
    QVERIFY(d.precision % 2 == 0 && d.precision >= 2 && d.precision <= 14);
    QVERIFY(d.scale <= d.precision);
}

void tst_BcdDigits::fixedFour_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QByteArray>("digits");
    // 65217 ten-thousandths are 6.5217, padded with zeros to 32 digits; unlike share(), trailing
    // zeros stay.
    QTest::newRow("6.5217") << qint64(65217) << QByteArray("00000000000000000000000000065217");
    QTest::newRow("100") << qint64(1000000) << QByteArray("00000000000000000000000001000000");
    QTest::newRow("0") << qint64(0) << QByteArray(32, '0');
}

void tst_BcdDigits::fixedFour()
{
    QFETCH(qint64, units);
    QFETCH(QByteArray, digits);
    const BcdDigits d = BcdDigits::fixedFour(units);
    QCOMPARE(d.digits(), digits);
    QCOMPARE(d.scale, 4);
}

QTEST_GUILESS_MAIN(tst_BcdDigits)
#include "tst_BcdDigits.moc"
