/*
 * Lays out pixel rectangles on a GridSheetLayout and checks the XlsSheet that build() makes from
 * them. The left, right, top and bottom edges of the added items become the sheet's column and row
 * boundaries, and an item that covers several of the resulting cells becomes a merged range.
 * Formats are registered first, because items refer to them by the number addFormat returns, and
 * build(dpi) comes last and turns pixel sizes into sheet units. The last test feeds the same rows
 * through the body-row calls and expects the same sheet as from single items.
 */
#include "export/GridSheetLayout.h"
#include "XlsSheet.h"
#include "XlsSizes.h"

#include <QTest>

using Item = GridSheetLayout::Item;

namespace {

// The trailing 0 fills the numeric field, which a text item does not use. The value is decoded as
// UTF-8.
Item text(QRect rect, int format, const char* value)
{
    return {rect, format, Item::Value::Text, QString::fromUtf8(value), 0};
}

}  // namespace

class tst_GridSheetLayout final : public QObject
{
    Q_OBJECT

private slots:
    void edgesMakeCellsAndMerges_data();
    void edgesMakeCellsAndMerges();
    void valuesAndFormats();
    void uncoveredCellsTakeTheBackground();
    void sizesFromPixels_data();
    void sizesFromPixels();
    void cutAtTheSheetsLimits();
    void bodyRowsLayOutAsItems();
};

// The expected merges are QRects built from two corner points, so both corners are inclusive cell
// positions given as column, row. In the first case the x edges 0, 100, 150 and 210 make three
// columns and the y edges 0, 20 and 50 make two rows; the band from 0 to 150 covers columns 0 and
// 1, hence the one merge.
void tst_GridSheetLayout::edgesMakeCellsAndMerges_data()
{
    QTest::addColumn<QList<QRect>>("rects");
    QTest::addColumn<QSize>("cells");          // columns × rows
    QTest::addColumn<QList<QRect>>("merged");  // as column, row, last column, last row

    // Two bands over three columns, as a banded header draws them.
    QTest::newRow("bands over columns")
        << QList<QRect>{{0, 0, 150, 20}, {150, 0, 60, 20}, {0, 20, 100, 30}, {100, 20, 50, 30}, {150, 20, 60, 30}}
        << QSize(3, 2) << QList<QRect>{{QPoint(0, 0), QPoint(1, 0)}};
    // The x edges 0, 100, 160 and the y edges 0, 20, 50 give 2 × 2 cells. The first rectangle is
    // 50 high and so crosses the edge at 20.
    QTest::newRow("a column without a band spans both header rows")
        << QList<QRect>{{0, 0, 100, 50}, {100, 0, 60, 20}, {100, 20, 60, 30}} << QSize(2, 2)
        << QList<QRect>{{QPoint(0, 0), QPoint(0, 1)}};
    QTest::newRow("a group row across data cells")
        << QList<QRect>{{0, 0, 100, 20}, {100, 0, 50, 20}, {0, 20, 150, 18}, {0, 38, 100, 18}, {100, 38, 50, 18}}
        << QSize(2, 3) << QList<QRect>{{QPoint(0, 1), QPoint(1, 1)}};
    // The boundary at x = 30 comes only from the second row, yet it cuts the 90-wide item above
    // into two columns, which are then merged.
    QTest::newRow("an edge inside a wide item splits it")
        << QList<QRect>{{0, 0, 90, 20}, {0, 20, 30, 10}, {30, 20, 60, 10}} << QSize(2, 2)
        << QList<QRect>{{QPoint(0, 0), QPoint(1, 0)}};
    // The second rectangle has no width and the third no height; neither may add a column or a row
    // next to the single 40 × 20 cell.
    QTest::newRow("empty rectangles take no cell")
        << QList<QRect>{{0, 0, 40, 20}, {40, 0, 0, 20}, {0, 20, 40, 0}} << QSize(1, 1) << QList<QRect>{};
}

// The lists are compared whole, so an extra, missing or differently bounded merge fails the row.
// Format 0 stands for an item without a registered format.
void tst_GridSheetLayout::edgesMakeCellsAndMerges()
{
    QFETCH(QList<QRect>, rects);
    QFETCH(QSize, cells);
    QFETCH(QList<QRect>, merged);
    GridSheetLayout layout;
    for (const QRect& r : rects)
        layout.add(text(r, 0, "x"));
    const auto sheet = layout.build(96);
    QCOMPARE(sheet->columnCount(), cells.width());
    QCOMPARE(sheet->rowCount(), cells.height());
    QList<QRect> actual;
    for (const XlsRange& r : sheet->mergedRanges())
        actual.append(QRect(QPoint(r.firstColumn, r.firstRow), QPoint(r.lastColumn, r.lastRow)));
    QCOMPARE(actual, merged);
}

void tst_GridSheetLayout::valuesAndFormats()
{
    GridSheetLayout layout;
    XlsCellFormat header;
    header.fill = XlsRgb{240, 240, 240};
    XlsCellFormat cell;
    cell.setBorders(XlsRgb{0, 128, 128});
    const int h = layout.addFormat(header);
    const int c = layout.addFormat(cell);
    QCOMPARE(layout.addFormat(header), h);  // equal formats share a number
    // The x edges 0, 60, 100 split "Band" over two columns. Its text goes to the first cell, while
    // the second stays blank but keeps the format.
    layout.add(text({0, 0, 100, 20}, h, "Band"));
    layout.add(text({0, 20, 60, 20}, h, "A"));
    layout.add(text({60, 20, 40, 20}, h, "B"));
    layout.add({{0, 40, 60, 18}, c, Item::Value::Number, {}, 28.5714});
    layout.add({{60, 40, 40, 18}, c, Item::Value::Blank, {}, 0});
    const auto sheet = layout.build(96);

    // Three addFormat calls leave two formats, since the repeated header format was not stored
    // again.
    QCOMPARE(sheet->formats().size(), std::size_t(2));
    QCOMPARE(sheet->cell(0, 0).text, QStringLiteral("Band"));
    QCOMPARE(sheet->cell(0, 1).kind, XlsCell::Kind::Blank);
    QCOMPARE(sheet->cell(0, 1).format, quint16(h));  // the format in every cell of a merge
    QCOMPARE(sheet->cell(2, 0).kind, XlsCell::Kind::Number);
    QCOMPARE(sheet->cell(2, 0).number, 28.5714);
    QCOMPARE(sheet->cell(2, 1).kind, XlsCell::Kind::Blank);
    QCOMPARE(sheet->cell(2, 1).format, quint16(c));
}

void tst_GridSheetLayout::uncoveredCellsTakeTheBackground()
{
    GridSheetLayout layout;
    XlsCellFormat background;
    background.font.name = QStringLiteral("Tahoma");
    layout.setBackgroundFormat(background);
    // The two items touch only at a corner, at (50, 20), so the 2 × 2 grid has two cells that no
    // item covers. The items use format 0, and the background is the first format written, which
    // is why it gets number 1.
    layout.add(text({0, 0, 50, 20}, 0, "a"));
    layout.add(text({50, 20, 50, 20}, 0, "b"));
    const auto sheet = layout.build(96);
    QCOMPARE(sheet->formats().size(), std::size_t(1));
    QCOMPARE(sheet->cell(0, 1).format, quint16(1));
    QCOMPARE(sheet->cell(1, 0).format, quint16(1));
    QCOMPARE(sheet->cell(0, 0).format, quint16(0));

    GridSheetLayout covered;
    covered.setBackgroundFormat(background);
    covered.add(text({0, 0, 50, 20}, 0, "a"));
    QVERIFY(covered.build(96)->formats().empty());  // no cell needs it: not written
}

void tst_GridSheetLayout::sizesFromPixels_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("96 dpi") << 96;
    QTest::newRow("144 dpi") << 144;
}

// Column widths come from the distance between neighbouring edges: 0, 200 and 245 give 200 and 45
// pixels. Row heights are 34, 30, 18 and 30. A row whose height equals the reference of 30 gets no
// height of its own, whether it is a header row or a data row; the others are converted for the
// given dpi.
void tst_GridSheetLayout::sizesFromPixels()
{
    QFETCH(int, dpi);
    GridSheetLayout layout;
    layout.setReferenceRowHeight(30);
    layout.add(text({0, 0, 245, 34}, 0, "band"));
    layout.add(text({0, 34, 200, 30}, 0, "column"));
    layout.add(text({200, 34, 45, 30}, 0, "column"));
    layout.add(text({0, 64, 245, 18}, 0, "row"));
    layout.add(text({0, 82, 245, 30}, 0, "row as high as the column header"));
    const auto sheet = layout.build(dpi);
    QCOMPARE(int(sheet->columnWidth(0)), XlsSizes::columnWidth(200, dpi));
    QCOMPARE(int(sheet->columnWidth(1)), XlsSizes::columnWidth(45, dpi));
    QCOMPARE(sheet->rowHeight(0), std::optional<quint16>(XlsSizes::rowHeight(34, dpi)));
    QCOMPARE(sheet->rowHeight(1), std::nullopt);
    QCOMPARE(sheet->rowHeight(2), std::optional<quint16>(XlsSizes::rowHeight(18, dpi)));
    QCOMPARE(sheet->rowHeight(3), std::nullopt);
}

void tst_GridSheetLayout::cutAtTheSheetsLimits()
{
    GridSheetLayout layout;
    // 300 items of 10 pixels give more columns than a sheet can hold, so those past the limit have
    // to be dropped.
    for (int c = 0; c < 300; ++c)
        layout.add(text({c * 10, 0, 10, 10}, 0, "c"));
    layout.add(text({2540, 10, 30, 10}, 0, "across the last column"));
    const auto sheet = layout.build(96);
    QCOMPARE(sheet->columnCount(), XlsSheet::kMaxColumns);
    // The item runs from x = 2540 to 2570, that is columns 254 to 256. The merge is cut to end at
    // column 255, the last one kept, and the text survives because its first cell is still inside.
    QCOMPARE(sheet->mergedRanges(), (std::vector<XlsRange>{{1, 254, 1, 255}}));
    QCOMPARE(sheet->cell(1, 254).text, QStringLiteral("across the last column"));
}

// The same rows once as items, once as body rows, under a header whose band
// edge falls inside the second column (so that column's cells span two sheet
// columns): the sheets agree cell by cell.
void tst_GridSheetLayout::bodyRowsLayOutAsItems()
{
    // Gives both layouts the same 40 pixels of header. The x edges 0, 100, 130 and 200 make three
    // sheet columns, so the "count" column covers sheet columns 1 and 2.
    const auto header = [](GridSheetLayout& layout) {
        layout.setBackgroundFormat(XlsCellFormat{});
        layout.add(text({0, 0, 130, 20}, 1, "band"));
        layout.add(text({130, 0, 70, 20}, 1, "other band"));
        layout.add(text({0, 20, 100, 20}, 1, "name"));
        layout.add(text({100, 20, 100, 20}, 1, "count"));
    };
    const std::vector<std::pair<int, int>> columns{{0, 100}, {100, 100}};  // left, width
    struct Row
    {
        int height;
        bool across;
        QList<Item> cells;  // only the values: the rectangles come from the rows and columns
    };
    // A row laid across has a single cell for the whole width; the other rows have one cell for
    // each body column, in column order.
    const QList<Row> rows{
        {18, true, {{{}, 2, Item::Value::Text, QStringLiteral("group"), 0}}},
        {30, false, {{{}, 3, Item::Value::Text, QStringLiteral("school"), 0}, {{}, 3, Item::Value::Number, {}, 12}}},
        {18, false, {{{}, 3, Item::Value::Blank, {}, 0}, {{}, 4, Item::Value::Number, {}, 28.5714}}},
    };

    GridSheetLayout asItems;
    GridSheetLayout asBody;
    for (GridSheetLayout* layout : {&asItems, &asBody}) {
        // The font heights must differ, because equal formats would share a number and the fixed
        // numbers 1 to 4 used by the header and the rows would no longer fit.
        for (const int look : {1, 2, 3, 4}) {
            XlsCellFormat format;
            format.font.heightTwips = 100 + look;  // distinct formats, numbered 1 to 4
            layout->addFormat(format);
        }
        header(*layout);
    }
    // The columns are set once for the body; after that a row needs only its top, its height and
    // its values.
    asBody.setBodyColumns(columns);
    int top = 40;
    for (const Row& row : rows) {
        // Cells added next belong to this row, so it has to be opened before the addBodyCell
        // calls.
        asBody.beginBodyRow(top, row.height, row.across);
        for (qsizetype c = 0; c < row.cells.size(); ++c) {
            Item item = row.cells[c];
            asBody.addBodyCell({item.format, item.value, item.text, item.number});
            const auto [left, width] = columns[static_cast<std::size_t>(c)];
            // Builds for the item layout the rectangle that the body layout derives itself: the
            // full 200 pixels for a row laid across, otherwise the column's left and width. The
            // tops run 40, 58, 88.
            item.rect = row.across ? QRect(0, top, 200, row.height) : QRect(left, top, width, row.height);
            asItems.add(item);
        }
        top += row.height;
    }

    // build() also fills these vectors, and they have to match between the two ways of adding
    // rows, just as the sheets do.
    std::vector<int> itemEdges;
    std::vector<int> bodyEdges;
    const auto expected = asItems.build(96, &itemEdges);
    const auto actual = asBody.build(96, &bodyEdges);
    // Two header rows and three body rows. The fixed numbers guard against both layouts being
    // wrong in the same way.
    QCOMPARE(actual->rowCount(), 5);
    QCOMPARE(actual->columnCount(), 3);
    QCOMPARE(actual->rowCount(), expected->rowCount());
    QCOMPARE(actual->columnCount(), expected->columnCount());
    for (int r = 0; r < expected->rowCount(); ++r) {
        for (int c = 0; c < expected->columnCount(); ++c) {
            const XlsCell& e = expected->cell(r, c);
            const XlsCell& a = actual->cell(r, c);
            QCOMPARE(int(a.kind), int(e.kind));
            QCOMPARE(a.text, e.text);
            QCOMPARE(a.number, e.number);
            QCOMPARE(a.format, e.format);
        }
        QCOMPARE(actual->rowHeight(r), expected->rowHeight(r));
    }
    for (int c = 0; c < expected->columnCount(); ++c)
        QCOMPARE(actual->columnWidth(c), expected->columnWidth(c));
    QCOMPARE(actual->mergedRanges(), expected->mergedRanges());
    QCOMPARE(bodyEdges, itemEdges);
    QCOMPARE(actual->cell(3, 1).number, 12.0);           // the count's cell spans the band edge
    QCOMPARE(actual->formats().size(), std::size_t(4));  // every cell covered, the body's too: no background
}

QTEST_MAIN(tst_GridSheetLayout)
#include "tst_GridSheetLayout.moc"
