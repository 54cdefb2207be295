/*
 * Checks the conversion between Qt colours and colour numbers that keep red in the lowest byte.
 * Every row of the table is converted both ways, and a separate test shows that the top byte plays
 * no part in either direction.
 */
#include "core/BgrColor.h"

#include <QTest>

class tst_BgrColor final : public QObject
{
    Q_OBJECT

private slots:
    void bothWays_data();
    void bothWays();
    void topByteIsNoColour();
};

void tst_BgrColor::bothWays_data()
{
    QTest::addColumn<quint32>("bgr");
    QTest::addColumn<QString>("rgb");

    QTest::newRow("red is the lowest byte") << quint32(255) << QStringLiteral("#ff0000");
    QTest::newRow("green the middle one") << quint32(32768) << QStringLiteral("#008000");
    QTest::newRow("blue the highest") << quint32(16711680) << QStringLiteral("#0000ff");
    // 16644340 is 0xFDF8F4: red F4 from the lowest byte, green F8, blue FD from the highest.
    QTest::newRow("a mixed colour") << quint32(16644340) << QStringLiteral("#f4f8fd");
    QTest::newRow("black") << quint32(0) << QStringLiteral("#000000");
    QTest::newRow("white") << quint32(0xFFFFFF) << QStringLiteral("#ffffff");
}

void tst_BgrColor::bothWays()
{
    QFETCH(quint32, bgr);
    QFETCH(QString, rgb);
    QCOMPARE(QColor(BgrColor::fromBgr(bgr)).name(), rgb);
    QCOMPARE(BgrColor::toBgr(QColor(rgb).rgb()), bgr);
}

void tst_BgrColor::topByteIsNoColour()
{
    QCOMPARE(QColor(BgrColor::fromBgr(0x01F4F8FDu)).name(), QStringLiteral("#fdf8f4"));
    // The zero alpha has no effect: red 12 goes lowest and blue 56 highest, giving 0x563412.
    QCOMPARE(BgrColor::toBgr(qRgba(0x12, 0x34, 0x56, 0x00)), quint32(0x563412));
}

QTEST_APPLESS_MAIN(tst_BgrColor)
#include "tst_BgrColor.moc"
