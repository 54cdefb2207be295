#include "GridFonts.h"
#include "paint/GridShapedTexts.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cstdlib>

class tst_GridShapedTexts final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drawsWhatPlainTextDraws_data();
    void drawsWhatPlainTextDraws();
    void keepsAtMostItsCapacity();
};

namespace {

int largestChannelDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

}  // namespace

void tst_GridShapedTexts::initTestCase()
{
    GridFonts::install();
}

void tst_GridShapedTexts::drawsWhatPlainTextDraws_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("x");
    const QString school = QStringLiteral("Тернопільська ЗОШ І-ІІІ ст. №3 – 152,5 ґїє");
    QTest::newRow("Tahoma, whole pixel") << "Tahoma" << false << school << 3.0;
    QTest::newRow("Tahoma bold, fraction") << "Tahoma" << true << school << 3.37;
    QTest::newRow("fallback font, fraction") << "DejaVu Sans" << false << school << 10.5;
    QTest::newRow("digits right-aligned") << "Tahoma" << false << QStringLiteral("1234,5678") << 41.77;
    QTest::newRow("a line break") << "Tahoma" << false << QStringLiteral("перший\nдругий") << 3.0;
    QTest::newRow("empty") << "Tahoma" << false << QString() << 3.0;
}

// Shaped once or shaped on each paint, the same glyphs at the same places:
// the painted cells must not move by a pixel for being cached.
void tst_GridShapedTexts::drawsWhatPlainTextDraws()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(QString, text);
    QFETCH(qreal, x);
    QFont font(family);
    font.setPixelSize(11);
    font.setBold(bold);
    const qreal ascent = QFontMetricsF(font).ascent();
    const GridShapedTexts shaped(font);

    const auto paint = [&](auto draw) {
        QImage image(400, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::darkBlue);
        draw(painter);
        return image;
    };
    const QImage expected = paint([&](QPainter& p) { p.drawText(QPointF(x, 4 + ascent), text); });
    for (int pass = 0; pass < 2; ++pass) {  // shaped, then from the cache
        const QImage drawn = paint([&](QPainter& p) { shaped.draw(&p, QPointF(x, 4), text); });
        QCOMPARE(drawn.size(), expected.size());
        // Blended from a painted line, a pixel may round one level apart;
        // a glyph a pixel off would differ by far more.
        QVERIFY2(largestChannelDifference(drawn, expected) <= 1,
                 qPrintable(QString::number(largestChannelDifference(drawn, expected))));
    }
    // On a painter that is moved, by whole pixels and by a fraction.
    for (const QPointF& by : {QPointF(5, 2), QPointF(0.25, 0.5)}) {
        const QImage drawn = paint([&](QPainter& p) {
            p.translate(by);
            shaped.draw(&p, QPointF(x, 4) - by, text);
        });
        QVERIFY(largestChannelDifference(drawn, expected) <= 1);
    }
    // Moved a pixel, the same text does differ by far more than that.
    if (!text.isEmpty() && !text.contains(u'\n')) {
        const QImage moved = paint([&](QPainter& p) { shaped.draw(&p, QPointF(x + 1, 4), text); });
        QVERIFY(largestChannelDifference(moved, expected) > 32);
    }
    if (!text.isEmpty() && !text.contains(u'\n'))
        QVERIFY(expected != paint([](QPainter&) {}));  // something was drawn to compare
}

void tst_GridShapedTexts::keepsAtMostItsCapacity()
{
    const GridShapedTexts shaped(QFont(QStringLiteral("Tahoma")));
    for (int i = 0; i < 3; ++i)
        shaped.line(QStringLiteral("той самий"));
    QCOMPARE(shaped.size(), 1);
    for (int i = 0; i <= GridShapedTexts::kCapacity; ++i)
        shaped.line(QString::number(i));
    QVERIFY(shaped.size() >= 1);
    QVERIFY(shaped.size() <= GridShapedTexts::kCapacity);
    QCOMPARE(shaped.line(QStringLiteral("123")).text(), QStringLiteral("123"));

    // Painted lines: past the store's bound it starts over, and still draws.
    QImage image(600, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(shaped.font());
    const QString wide(60, QLatin1Char('W'));
    GridPaintedLines& store = GridPaintedLines::shared();
    qsizetype most = 0;
    bool startedOver = false;
    for (int i = 0; i < 20000 && !startedOver; ++i) {
        const qsizetype before = store.bytes();
        shaped.draw(&painter, QPointF(2, 2), wide + QString::number(i));
        startedOver = store.bytes() < before;
        most = std::max(most, store.bytes());
    }
    QVERIFY(startedOver);
    QVERIFY(most <= GridPaintedLines::kBytes);
}

QTEST_MAIN(tst_GridShapedTexts)
#include "tst_GridShapedTexts.moc"
