/*
 * Checks the conversion from screen pixels to the column widths and row heights a sheet stores,
 * and the integer rounding beside it. Each test reads its rows from the matching _data function
 * and makes one static call, so the rows are independent of each other. The row names give the
 * exact value before rounding where it matters.
 */
#include "XlsSizes.h"

#include <QTest>

class tst_XlsSizes final : public QObject
{
    Q_OBJECT

private slots:
    void columnWidth_data();
    void columnWidth();
    void rowHeight_data();
    void rowHeight();
    void roundHalfEven_data();
    void roundHalfEven();
};

void tst_XlsSizes::columnWidth_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("width");

    // A pixel is 36.6 width units at 96 dpi. Above that the result is divided by s = dpi / 96: at
    // 120 dpi, 3,660 / 1.25 = 2,928.
    QTest::newRow("100 px") << 100 << 96 << 3660;
    QTest::newRow("70 px: 2,562") << 70 << 96 << 2562;
    QTest::newRow("1 px: 36.6 up") << 1 << 96 << 37;
    QTest::newRow("below 96 dpi: s is 1") << 100 << 72 << 3660;
    QTest::newRow("120 dpi") << 100 << 120 << 2928;
    // 5 × 36.6 / 2 = 91.5 goes up to 92, while 274.5 in the next row goes down to 274; always
    // rounding halves up would fail there.
    QTest::newRow("192 dpi, 91.5 to even") << 5 << 192 << 92;
    QTest::newRow("192 dpi, 274.5 to even") << 15 << 192 << 274;
}

void tst_XlsSizes::columnWidth()
{
    QFETCH(int, pixels);
    QFETCH(int, dpi);
    QFETCH(int, width);
    QCOMPARE(XlsSizes::columnWidth(pixels, dpi), width);
}

void tst_XlsSizes::rowHeight_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("twips");

    // 53 pixels make 800, so 34 make 34 × 800 / 53 = 513.2. At 144 dpi that is divided by 1.5,
    // giving 342.1.
    QTest::newRow("34 px: 513.2") << 34 << 96 << 513;
    QTest::newRow("53 px: exactly 800") << 53 << 96 << 800;
    QTest::newRow("17 px: 256.6") << 17 << 96 << 257;
    QTest::newRow("below 96 dpi: s is 1") << 34 << 48 << 513;
    QTest::newRow("144 dpi") << 34 << 144 << 342;
}

void tst_XlsSizes::rowHeight()
{
    QFETCH(int, pixels);
    QFETCH(int, dpi);
    QFETCH(int, twips);
    QCOMPARE(XlsSizes::rowHeight(pixels, dpi), twips);
}

void tst_XlsSizes::roundHalfEven_data()
{
    QTest::addColumn<long long>("numerator");
    QTest::addColumn<long long>("denominator");
    QTest::addColumn<long long>("rounded");

    // The LL suffixes are needed: the values' type must match the column's long long exactly.
    QTest::newRow("2.5 down") << 5LL << 2LL << 2LL;
    QTest::newRow("3.5 up") << 7LL << 2LL << 4LL;
    QTest::newRow("2.25") << 9LL << 4LL << 2LL;
    QTest::newRow("2.75") << 11LL << 4LL << 3LL;
    // The tie goes to the even neighbour below zero too, so -2 and not -3.
    QTest::newRow("-2.5") << -5LL << 2LL << -2LL;
}

void tst_XlsSizes::roundHalfEven()
{
    QFETCH(long long, numerator);
    QFETCH(long long, denominator);
    QFETCH(long long, rounded);
    QCOMPARE(XlsSizes::roundHalfEven(numerator, denominator), rounded);
}

QTEST_GUILESS_MAIN(tst_XlsSizes)
#include "tst_XlsSizes.moc"
