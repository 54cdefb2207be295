/*
 * Checks how XlsPalette gives colours a place in a palette that starts out with the standard
 * entries. place() returns the entry number plus 8, so entry 55 is index 63, and new colours fill
 * the palette from the top down. A data-driven test compares both the indexes and the whole
 * palette after a few placements, and a second test fills all the entries. Order matters, since
 * each placement depends on those before it.
 */
#include "XlsPalette.h"

#include <QList>
#include <QTest>

Q_DECLARE_METATYPE(XlsRgb)

namespace {

constexpr XlsRgb kNewA{1, 2, 3};
constexpr XlsRgb kNewB{4, 5, 6};
constexpr XlsRgb kRed{255, 0, 0};     // standard entry 2
constexpr XlsRgb kTeal{0, 128, 128};  // standard entries 13 and 30
constexpr XlsRgb kLast{51, 51, 51};   // standard entry 55

using Changes = QList<std::pair<int, XlsRgb>>;

}  // namespace

class tst_XlsPalette final : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void full();
};

void tst_XlsPalette::placement_data()
{
    QTest::addColumn<QList<XlsRgb>>("colours");
    QTest::addColumn<QList<int>>("indexes");
    // entry, colour: the entries that differ from the standard palette afterwards
    QTest::addColumn<Changes>("changed");

    QTest::newRow("new colours from the top down")
        << QList<XlsRgb>{kNewA, kNewB} << QList<int>{63, 62} << Changes{{55, kNewA}, {54, kNewB}};
    // Red leaves entry 2 for the free position 55, and the colour that stood there takes entry 2,
    // so no standard colour disappears.
    QTest::newRow("a standard colour below is swapped up")
        << QList<XlsRgb>{kRed} << QList<int>{63} << Changes{{55, kRed}, {2, kLast}};
    QTest::newRow("a placed colour is used where it stands")
        << QList<XlsRgb>{kNewA, kNewA, kNewB} << QList<int>{63, 63, 62} << Changes{{55, kNewA}, {54, kNewB}};
    QTest::newRow("of two standard copies the upper moves")
        << QList<XlsRgb>{kTeal, kTeal} << QList<int>{63, 63} << Changes{{55, kTeal}, {30, kLast}};
    QTest::newRow("a colour at the free position stays")
        << QList<XlsRgb>{kLast, kNewA} << QList<int>{63, 62} << Changes{{54, kNewA}};
    // Red first sends kLast down to entry 2. Placing kLast then swaps it with entry 54, whose own
    // colour lands in entry 2.
    QTest::newRow("a swapped-down colour is not lost") << QList<XlsRgb>{kRed, kLast} << QList<int>{63, 62}
                                                       << Changes{{55, kRed}, {54, kLast}, {2, XlsRgb{51, 51, 153}}};
}

void tst_XlsPalette::placement()
{
    QFETCH(QList<XlsRgb>, colours);
    QFETCH(QList<int>, indexes);
    QFETCH(Changes, changed);

    XlsPalette palette;
    QList<int> actual;
    for (const XlsRgb& colour : colours)
        actual.append(palette.place(colour).value_or(-1));
    QCOMPARE(actual, indexes);

    // A copy of the standard palette with the listed changes: entries a row does not name must
    // have stayed as they were.
    auto expected = XlsPalette::standard();
    for (const auto& [entry, colour] : changed)
        expected[static_cast<std::size_t>(entry)] = colour;
    for (int entry = 0; entry < XlsPalette::kSize; ++entry) {
        const XlsRgb got = palette.entries()[static_cast<std::size_t>(entry)];
        const XlsRgb want = expected[static_cast<std::size_t>(entry)];
        QVERIFY2(got == want,
                 qPrintable(QStringLiteral("entry %1: %2,%3,%4").arg(entry).arg(got.red).arg(got.green).arg(got.blue)));
    }
}

void tst_XlsPalette::full()
{
    XlsPalette palette;
    // None of these colours is a standard one, so each overwrites an entry, from index 63 down to
    // 8.
    for (int i = 0; i < XlsPalette::kSize; ++i)
        QCOMPARE(palette.place(XlsRgb{static_cast<quint8>(i), 1, 1}), std::optional<quint16>(63 - i));
    QCOMPARE(palette.place(XlsRgb{200, 1, 1}), std::nullopt);
    QCOMPARE(palette.place(kRed), std::nullopt);                           // its standard entry was overwritten
    // The eighth colour placed, hence 63 - 7 = 56; a full palette refuses only colours it has not
    // placed.
    QCOMPARE(palette.place(XlsRgb{7, 1, 1}), std::optional<quint16>(56));  // placed ones still found
}

QTEST_GUILESS_MAIN(tst_XlsPalette)
#include "tst_XlsPalette.moc"
