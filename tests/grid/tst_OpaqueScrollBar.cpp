// The opaque scroll bar must look exactly as the style's own: pixel for
// pixel against a plain QScrollBar, in both orientations, short and long,
// with the handle at either end and between.
#include "widgets/OpaqueScrollBar.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>

class tst_OpaqueScrollBar : public QObject
{
    Q_OBJECT

private slots:
    void paintsAsThePlainBar_data();
    void paintsAsThePlainBar();
};

void tst_OpaqueScrollBar::paintsAsThePlainBar_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("value");
    QTest::newRow("vertical, long, top") << Qt::Vertical << 688 << 0;
    QTest::newRow("vertical, long, bottom") << Qt::Vertical << 688 << 35;
    QTest::newRow("vertical, 90") << Qt::Vertical << 90 << 10;
    QTest::newRow("vertical, 181") << Qt::Vertical << 2 * 90 + 1 << 20;
    QTest::newRow("horizontal, long, middle") << Qt::Horizontal << 969 << 17;
    QTest::newRow("horizontal, short") << Qt::Horizontal << 40 << 0;
}

void tst_OpaqueScrollBar::paintsAsThePlainBar()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, length);
    QFETCH(int, value);
    QScrollBar plain(orientation);
    OpaqueScrollBar banded(orientation);
    for (QScrollBar* bar : std::initializer_list<QScrollBar*>{&plain, &banded}) {
        bar->setRange(0, 35);
        bar->setPageStep(16);
        bar->setValue(value);
        bar->resize(orientation == Qt::Vertical ? QSize(14, length) : QSize(length, 14));
    }
    const QImage expected = plain.grab().toImage();
    const QImage actual = banded.grab().toImage();
    QCOMPARE(actual.size(), expected.size());
    QVERIFY(actual == expected);
}

QTEST_MAIN(tst_OpaqueScrollBar)
#include "tst_OpaqueScrollBar.moc"
