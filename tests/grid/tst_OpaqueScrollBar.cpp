// The opaque scroll bar must look exactly as the style's own: pixel for
// pixel against a plain QScrollBar, in both orientations, short and long
// (a tall one paints in bands), with the handle at either end and between,
// whole or a part of it from a band's middle, enabled or not.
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
    QTest::addColumn<QRect>("part");  // empty: the whole bar
    QTest::addColumn<bool>("enabled");
    QTest::newRow("vertical, long, top") << Qt::Vertical << 688 << 0 << QRect() << true;
    QTest::newRow("vertical, long, bottom") << Qt::Vertical << 688 << 35 << QRect() << true;
    QTest::newRow("vertical, 90") << Qt::Vertical << 90 << 10 << QRect() << true;
    QTest::newRow("vertical, 181") << Qt::Vertical << 2 * 90 + 1 << 20 << QRect() << true;
    QTest::newRow("vertical, one band") << Qt::Vertical << 63 << 20 << QRect() << true;
    QTest::newRow("vertical, a part") << Qt::Vertical << 707 << 12 << QRect(0, 37, 14, 301) << true;
    QTest::newRow("vertical, disabled") << Qt::Vertical << 707 << 12 << QRect() << false;
    QTest::newRow("horizontal, long, middle") << Qt::Horizontal << 969 << 17 << QRect() << true;
    QTest::newRow("horizontal, short") << Qt::Horizontal << 40 << 0 << QRect() << true;
}

void tst_OpaqueScrollBar::paintsAsThePlainBar()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, length);
    QFETCH(int, value);
    QFETCH(QRect, part);
    QFETCH(bool, enabled);
    QScrollBar plain(orientation);
    OpaqueScrollBar banded(orientation);
    for (QScrollBar* bar : std::initializer_list<QScrollBar*>{&plain, &banded}) {
        bar->setRange(0, 35);
        bar->setPageStep(16);
        bar->setValue(value);
        bar->resize(orientation == Qt::Vertical ? QSize(14, length) : QSize(length, 14));
        bar->setEnabled(enabled);
    }
    const QRect shown = part.isEmpty() ? QRect(QPoint(), plain.size()) : part;
    const QImage expected = plain.grab(shown).toImage();
    const QImage actual = banded.grab(shown).toImage();
    QCOMPARE(actual.size(), expected.size());
    QVERIFY(actual == expected);
}

QTEST_MAIN(tst_OpaqueScrollBar)
#include "tst_OpaqueScrollBar.moc"
