/*
 * Checks the sheet model before any file format is involved: its size limits, merged ranges,
 * shared cell formats and the clean-up of cell values. Each test builds its own small XlsSheet,
 * calls the setters and reads the result back through the accessors, so no state passes from one
 * test to the next. Bad sizes, positions and values are expected to be cut, ignored or turned into
 * blanks; an unknown format number is the one case that must throw.
 */
#include "XlsSheet.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <stdexcept>

// Lets XlsRange be a column type in the merge table, for addColumn and QFETCH.
Q_DECLARE_METATYPE(XlsRange)

class tst_XlsSheet final : public QObject
{
    Q_OBJECT

private slots:
    void limits_data();
    void limits();
    void merge_data();
    void merge();
    void formatsShared();
    void values();
};

void tst_XlsSheet::limits_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("keptRows");
    QTest::addColumn<int>("keptColumns");

    QTest::newRow("inside") << 302 << 13 << 302 << 13;
    // One past each limit: a sheet holds at most 256 columns and 65,536 rows, and the excess is
    // cut off.
    QTest::newRow("257 columns") << 2 << 257 << 2 << 256;
    QTest::newRow("65,537 rows") << 65537 << 1 << 65536 << 1;
    QTest::newRow("negative") << -1 << -5 << 0 << 0;
}

void tst_XlsSheet::limits()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, keptRows);
    QFETCH(int, keptColumns);

    XlsSheet sheet(rows, columns);
    QCOMPARE(sheet.rowCount(), keptRows);
    QCOMPARE(sheet.columnCount(), keptColumns);
    // Cells past the limits are dropped without a word.
    sheet.setText(rows - 1, columns - 1, QStringLiteral("x"));
    // keptRows is the first row outside the sheet, so neither call may leave a trace; the height
    // list shows it for the second.
    sheet.setNumber(keptRows, 0, 1);
    sheet.setRowHeight(keptRows, 300);
    QVERIFY(sheet.rowHeights().isEmpty());
    // Only an uncut sheet still has the cell written above; for the other sizes it lies outside.
    if (keptRows == rows && keptColumns == columns)
        QCOMPARE(sheet.cell(rows - 1, columns - 1).text, QStringLiteral("x"));
}

void tst_XlsSheet::merge_data()
{
    QTest::addColumn<XlsRange>("range");
    QTest::addColumn<bool>("added");
    QTest::addColumn<XlsRange>("kept");

    // On a 4 × 3 sheet where B2:C2 is merged already.
    QTest::newRow("inside") << XlsRange{0, 0, 0, 2} << true << XlsRange{0, 0, 0, 2};
    // The order is first row, first column, last row, last column: 9 is cut to row 3 and 7 to
    // column 2.
    QTest::newRow("cut at the edges") << XlsRange{2, 1, 9, 7} << true << XlsRange{2, 1, 3, 2};
    // Cutting leaves only the cell at 0, 0, and a single cell is no merge.
    QTest::newRow("cut from before the first cell") << XlsRange{-3, -3, 0, 0} << false << XlsRange{};
    QTest::newRow("one cell") << XlsRange{3, 0, 3, 0} << false << XlsRange{};
    QTest::newRow("outside") << XlsRange{5, 0, 6, 1} << false << XlsRange{};
    // Rows 0 to 1 of column 2 share the cell at 1, 2 with the range merged earlier.
    QTest::newRow("overlapping") << XlsRange{0, 2, 1, 2} << false << XlsRange{};
}

void tst_XlsSheet::merge()
{
    QFETCH(XlsRange, range);
    QFETCH(bool, added);
    QFETCH(XlsRange, kept);

    XlsSheet sheet(4, 3);
    QVERIFY(sheet.merge({1, 1, 1, 2}));
    QCOMPARE(sheet.merge(range), added);
    // A refused range must leave the list as it was, with just the first merge.
    QCOMPARE(sheet.mergedRanges().size(), added ? 2u : 1u);
    if (added)
        QCOMPARE(sheet.mergedRanges().back(), kept);
}

void tst_XlsSheet::formatsShared()
{
    XlsSheet sheet(1, 1);
    XlsCellFormat bold;
    bold.font.bold = true;
    XlsCellFormat filled;
    filled.fill = XlsRgb{1, 2, 3};
    // Numbers start at 1, and adding an equal format again returns the number it already has.
    QCOMPARE(sheet.addFormat(bold), 1);
    QCOMPARE(sheet.addFormat(filled), 2);
    QCOMPARE(sheet.addFormat(bold), 1);
    QCOMPARE(sheet.formats().size(), 2u);
    // Only 1 and 2 were handed out, so 3 is refused even though the cell itself exists.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, sheet.setText(0, 0, QStringLiteral("x"), 3));
}

void tst_XlsSheet::values()
{
    XlsSheet sheet(1, 4);
    sheet.setNumber(0, 0, std::numeric_limits<double>::quiet_NaN());
    sheet.setNumber(0, 1, std::numeric_limits<double>::infinity());
    // Nothing is left once the carriage returns are removed, so the cell counts as blank, not as
    // empty text.
    sheet.setText(0, 2, QStringLiteral("\r\r"));
    sheet.setText(0, 3, QStringLiteral("a\r\nb"));
    QCOMPARE(sheet.cell(0, 0).kind, XlsCell::Kind::Blank);
    QCOMPARE(sheet.cell(0, 1).kind, XlsCell::Kind::Blank);
    QCOMPARE(sheet.cell(0, 2).kind, XlsCell::Kind::Blank);
    QCOMPARE(sheet.cell(0, 3).kind, XlsCell::Kind::Text);
    QCOMPARE(sheet.cell(0, 3).text, QStringLiteral("a\nb"));
}

QTEST_GUILESS_MAIN(tst_XlsSheet)
#include "tst_XlsSheet.moc"
