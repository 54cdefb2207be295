/*
 * Checks the exported workbook of a subject grid at two levels: the in-memory sheet, cell by cell,
 * and the file that ExportGridToXls leaves on disk. Most tests show a fresh ExportFixture, change
 * its view, build a sheet through sheetOf and compare it with literal values or with the view's
 * own geometry. Sheet row 0 holds the bands, row 1 the column captions, and exported rows start at
 * row 2. The file tests work in temporary folders and also check that nothing else is left there.
 * The executable has a second mode, chosen in main, in which diskFullPartWay runs it as a child
 * process to export under a file-size limit.
 */
#include "ChildWait.h"
#include "export/ExportGridToXls.h"
#include "export/GridXlsExporter.h"
#include "ExportFixture.h"
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "FileSnapshot.h"
#include "filter/GridFilterTextForm.h"
#include "view/GridHeaderView.h"
#include "view/GridViewFilters.h"
#include "XlsError.h"
#include "XlsSheet.h"
#include "XlsSizes.h"
#include "XlsWriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

constexpr QSize kGridSize{1100, 500};
// Put into a file before an export, so that a byte-for-byte comparison afterwards shows whether
// that file was touched.
const QByteArray kOldContent("an older workbook, to be kept");

// Alpha is dropped: only the three 8-bit channels take part in the colour comparisons.
XlsRgb rgb(const QColor& c)
{
    return {static_cast<quint8>(c.red()), static_cast<quint8>(c.green()), static_cast<quint8>(c.blue())};
}

// Returns a reference either to the shared empty format or into the sheet's own format list, so
// the sheet must outlive the result.
const XlsCellFormat& formatOf(const XlsSheet& sheet, int row, int column)
{
    static const XlsCellFormat none;
    // A cell's format number counts from one, with 0 for no format: number 3 reads formats()[2].
    const int format = sheet.cell(row, column).format;
    return format == 0 ? none : sheet.formats()[static_cast<std::size_t>(format - 1)];
}

// The sheet row of the school whose name begins with `prefix`; -1 for none.
int sheetRowOf(const XlsSheet& sheet, const QString& prefix)
{
    // Starts below the two header rows and stops at the first match, so a prefix shared by several
    // schools gives the topmost of them.
    for (int r = 2; r < sheet.rowCount(); ++r)
        if (sheet.cell(r, 0).text.startsWith(prefix))
            return r;
    // Callers must rule this out before using the result as a row; cellValues does so by requiring
    // at least 2.
    return -1;
}

// The options go by position: whether closed groups are expanded, whether all rows are written
// rather than the selected ones, and whether values keep their native type rather than their
// display text. The defaults must match an export with all three true, because replacesAClosedFile
// compares the two byte for byte.
std::unique_ptr<XlsSheet> sheetOf(GridView& view, GridXlsExporter::Options options = {})
{
    // The exporter lives only for this call; the caller owns the sheet and goes on reading it
    // after the exporter is gone.
    GridXlsExporter exporter(view);
    return exporter.buildSheet(options);
}

// Names only, without contents. A subfolder's name ends in a slash, which is how
// failuresKeepTheOldFile tells the folder "f.xls/" from a file.
QStringList entries(const QString& folder)
{
    return snapshotOf(folder).keys();
}

// Child mode: export the fixture's grid into `path`; the parent limits the
// child's file size, the way a disk fills up part-way.
int exportInChild(const QString& path)
{
    // This mode bypasses QtTest, so initTestCase never runs here and the application has to be
    // prepared by hand before the fixture is built.
    ExportFixture::prepareApplication();
    ExportFixture fixture;
    // Must be the size the parent used when it measured the file; another size could change the
    // column widths and with them the bytes written.
    fixture.showBound(kGridSize);
    try {
        ExportGridToXls(path, &fixture.grid(), true, true, true, QStringLiteral("xls"));
    } catch (const XlsError& error) {
        // The parent reads this text back from standard error in the same local 8-bit encoding and
        // looks for the file's path in it.
        std::fprintf(stderr, "%s\n", qPrintable(error.reason()));
        // A code of its own, so that the parent can tell a reported export error from success (0)
        // and from other ways of ending.
        return 3;
    }
    return 0;
}

}  // namespace

class tst_SubjectGridExport final : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this slot once before the tests, and calls each slot ending in _data to fill the
    // table for the test of the same name.
    void initTestCase();
    void countryLevelIsTheHeaderAlone();
    void headerFormats();
    void cellValues_data();
    void cellValues();
    void displayTextsWithoutNativeFormat();
    void rowFormatsByExportedPosition();
    void sizesFollowTheGrid_data();
    void sizesFollowTheGrid();
    void userAlignmentAndHiddenColumn();
    void scrolledSidewaysWritesTheSameFile();
    void selectedRowsOnly();
    void filteredView_data();
    void filteredView();
    void groupedView_data();
    void groupedView();
    void fileNames_data();
    void fileNames();
    void replacesAClosedFile();
    void failuresKeepTheOldFile_data();
    void failuresKeepTheOldFile();
    void diskFullPartWay_data();
    void diskFullPartWay();
    void noBandedViewIsAnError();
};

void tst_SubjectGridExport::initTestCase()
{
    ExportFixture::prepareApplication();
}

void tst_SubjectGridExport::countryLevelIsTheHeaderAlone()
{
    ExportFixture fixture;
    // Nothing is bound to the grid, so the two header rows are all there is to export.
    fixture.showDetached(kGridSize);
    const auto sheet = sheetOf(fixture.view());
    QCOMPARE(sheet->rowCount(), 2);
    QCOMPARE(sheet->columnCount(), 13);
    // A range reads first row, first column, last row, last column. The first band spans columns 0
    // to 1 and the percentages 3 to 12; the band over column 2 covers a single column and needs no
    // merge.
    QCOMPARE(sheet->mergedRanges(), (std::vector<XlsRange>{{0, 0, 0, 1}, {0, 3, 0, 12}}));
    QCOMPARE(sheet->cell(0, 0).text, QStringLiteral("Район/Місто"));
    // The band's text sits in the first cell of its merged range; the rest of the range is blank
    // but still present, and headerFormats expects it to be formatted too.
    QCOMPARE(sheet->cell(0, 1).kind, XlsCell::Kind::Blank);
    QCOMPARE(sheet->cell(0, 2).text, QStringLiteral("Всього"));
    QCOMPARE(sheet->cell(0, 3).text,
             QStringLiteral("% абітурієнтів, які отримали відповідний результат за шкалою 100-200 балів"));
    QCOMPARE(sheet->cell(1, 0).text, QStringLiteral("Назва"));
    QCOMPARE(sheet->cell(1, 1).text, QStringLiteral("Тип"));
    QCOMPARE(sheet->cell(1, 2).text, QStringLiteral("взяли участь"));
    QCOMPARE(sheet->cell(1, 3).text, QStringLiteral("від 100 до 123.5"));
    QCOMPARE(sheet->cell(1, 12).text, QStringLiteral("200"));
    // The column header row keeps the default height; the band strip has its own.
    QVERIFY(!sheet->rowHeight(1));
    // The caption height serves as the sheet's default row height, so an explicit height is
    // expected only where the strip differs from it.
    const int strip = fixture.view().bandedHeader().bandStripHeight();
    if (strip != fixture.view().bandedHeader().captionHeight())
        QCOMPARE(sheet->rowHeight(0), std::optional<quint16>(XlsSizes::rowHeight(strip)));
}

void tst_SubjectGridExport::headerFormats()
{
    ExportFixture fixture;
    fixture.showDetached(kGridSize);
    const auto sheet = sheetOf(fixture.view());
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 13; ++column) {
            const XlsCellFormat& f = formatOf(*sheet, row, column);
            QCOMPARE(f.font.name, QStringLiteral("MS Sans Serif"));
            // Twips are twentieths of a point, so 120 is a 6-point font.
            QCOMPARE(f.font.heightTwips, quint16(120));
            QCOMPARE(f.font.bold, false);
            QCOMPARE(f.font.color, std::optional<XlsRgb>(XlsRgb{0, 0, 204}));
            QCOMPARE(f.alignment, XlsHorizontalAlignment::Centre);
            QVERIFY(f.wrap);
            QCOMPARE(f.fill, std::optional<XlsRgb>(rgb(ExportFixture::kButtonFace)));
            // All four sides are compared, since each cell carries its own complete frame.
            for (const auto& side : {f.borderLeft, f.borderRight, f.borderTop, f.borderBottom})
                QCOMPARE(side, std::optional<XlsRgb>(rgb(ExportFixture::kButtonShadow)));
        }
    }
}

void tst_SubjectGridExport::cellValues_data()
{
    QTest::addColumn<QString>("school");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("kind");  // XlsCell::Kind
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");

    const auto text = int(XlsCell::Kind::Text);
    const auto number = int(XlsCell::Kind::Number);
    const auto blank = int(XlsCell::Kind::Blank);
    // Each row fills every field because cellValues compares them all: a text cell must have the
    // number 0, and a number cell an empty text.
    QTest::newRow("name") << "Ліцей" << 0 << text << "Ліцей №1" << 0.0;
    QTest::newRow("type by its name") << "Ліцей" << 1 << text << "ліцей" << 0.0;
    QTest::newRow("participants") << "Ліцей" << 2 << number << "" << 1258.0;
    // The grid shows this value as 28,57; the native number must keep all four decimals.
    QTest::newRow("28.5714 exact") << "Ліцей" << 3 << number << "" << 28.5714;
    QTest::newRow("zero") << "Ліцей" << 4 << number << "" << 0.0;
    QTest::newRow("a hundred") << "Ліцей" << 5 << number << "" << 100.0;
    QTest::newRow("four places") << "Ліцей" << 12 << number << "" << 99.9999;
    // A missing value must come out blank, unlike the row "zero" above, where a real 0 is written
    // as a number.
    QTest::newRow("missing percentage") << "Середня" << 7 << blank << "" << 0.0;
    // This school's type is not in the type table, so there is no name to show and the cell stays
    // blank instead of showing the raw identifier.
    QTest::newRow("unknown type") << "Середня" << 1 << blank << "" << 0.0;
    QTest::newRow("127 characters") << "Школа" << 0 << text << ExportFixture::longName(127) << 0.0;
}

void tst_SubjectGridExport::cellValues()
{
    QFETCH(QString, school);
    QFETCH(int, column);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(double, number);

    ExportFixture fixture;
    fixture.showBound(kGridSize);
    const auto sheet = sheetOf(fixture.view());
    // Two header rows and the fixture's five schools.
    QCOMPARE(sheet->rowCount(), 2 + 5);
    const int row = sheetRowOf(*sheet, school);
    // Stops the test on a prefix that was not found, before -1 is used as a row.
    QVERIFY(row >= 2);
    const XlsCell& cell = sheet->cell(row, column);
    QCOMPARE(int(cell.kind), kind);
    QCOMPARE(cell.text, text);
    // QCOMPARE allows doubles only a tiny relative difference, so a value rounded to 28.57 would
    // fail against 28.5714.
    QCOMPARE(cell.number, number);
    // Blank or not, every cell carries its row's fill and the grid lines.
    const XlsCellFormat& f = formatOf(*sheet, row, column);
    QVERIFY(f.fill.has_value());
    QCOMPARE(f.borderTop, std::optional<XlsRgb>(XlsRgb{0, 128, 128}));
    QCOMPARE(f.borderLeft, std::optional<XlsRgb>(XlsRgb{0, 128, 128}));
    // The 127- and the 128-character names, in the order the grid sorts them.
    QCOMPARE(sheet->cell(sheetRowOf(*sheet, QStringLiteral("Школа")) + 1, 0).text, ExportFixture::longName(128));
}

void tst_SubjectGridExport::displayTextsWithoutNativeFormat()
{
    ExportFixture fixture;
    fixture.showBound(kGridSize);
    // With the third option off, cells hold what the grid displays: 28.5714 becomes the text
    // "28,57", with the locale's decimal comma, and 100 becomes "100,00".
    const auto sheet = sheetOf(fixture.view(), {true, true, false});
    const int row = sheetRowOf(*sheet, QStringLiteral("Ліцей"));
    QCOMPARE(sheet->cell(row, 2).text, QStringLiteral("1258"));
    QCOMPARE(sheet->cell(row, 3).text, QStringLiteral("28,57"));
    QCOMPARE(sheet->cell(row, 5).text, QStringLiteral("100,00"));
    // A missing value stays a blank cell in this mode too, and does not turn into an empty text.
    QCOMPARE(sheet->cell(sheetRowOf(*sheet, QStringLiteral("Середня")), 7).kind, XlsCell::Kind::Blank);
}

void tst_SubjectGridExport::rowFormatsByExportedPosition()
{
    ExportFixture fixture;
    fixture.showBound(kGridSize);
    // Display row 1 becomes sheet row 3, which must still get the plain odd style, since (3 - 2) %
    // 2 is 1.
    fixture.view().setFocusedRow(1);  // another row than the first wears the focus
    const auto sheet = sheetOf(fixture.view());
    const XlsRgb even{0xF4, 0xF8, 0xFD};
    const XlsRgb odd{0xF9, 0xFB, 0xFB};
    for (int row = 2; row < sheet->rowCount(); ++row) {
        for (int column = 0; column < 13; ++column) {
            const XlsCellFormat& f = formatOf(*sheet, row, column);
            // The style follows the place among the exported rows, counted from 0: sheet row 2 is
            // even, row 3 odd.
            QCOMPARE(f.fill, std::optional<XlsRgb>((row - 2) % 2 == 0 ? even : odd));
            QCOMPARE(f.font.name, QStringLiteral("Tahoma"));
            QCOMPARE(f.font.heightTwips, quint16(160));
            QCOMPARE(f.font.bold, column == 2);                               // "взяли участь"
            QVERIFY(!f.font.color.has_value() || *f.font.color == XlsRgb{});  // automatic
            QCOMPARE(f.alignment, column == 0 ? XlsHorizontalAlignment::Left : XlsHorizontalAlignment::Right);
        }
    }
}

void tst_SubjectGridExport::sizesFollowTheGrid_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("narrow") << QSize(1100, 500);
    QTest::newRow("wide") << QSize(1700, 500);
}

void tst_SubjectGridExport::sizesFollowTheGrid()
{
    QFETCH(QSize, size);
    ExportFixture fixture;
    fixture.showBound(size);
    GridView& view = fixture.view();
    const auto sheet = sheetOf(view);
    int column = 0;
    int total = 0;
    // Grid columns and sheet columns advance together, SCName landing in sheet column 0. This
    // holds only while no column is hidden or grouped.
    for (int shown = SubjectGrid::SCName; shown < SubjectGrid::NB_COLUMNS; ++shown, ++column) {
        const int pixels = view.columnWidth(view.sectionOfColumn(shown));
        QCOMPARE(int(sheet->columnWidth(column)), XlsSizes::columnWidth(pixels));
        total += pixels;
    }
    QCOMPARE(total, view.viewport()->width());  // the columns fill the grid
    // A row as high as the caption has the default height and must carry none of its own; any
    // other height is converted by XlsSizes and set.
    const int reference = view.bandedHeader().captionHeight();
    for (int row = 2; row < sheet->rowCount(); ++row) {
        // Undoes the header offset: sheet row 2 shows display row 0.
        const QModelIndex index = view.gridModel().indexOfDisplayRow(row - 2, 0);
        const int pixels = view.visualRect(index).height();
        const auto expected = pixels == reference ? std::nullopt : std::optional<quint16>(XlsSizes::rowHeight(pixels));
        QCOMPARE(sheet->rowHeight(row), expected);
    }
}

void tst_SubjectGridExport::userAlignmentAndHiddenColumn()
{
    ExportFixture fixture;
    fixture.showBound(kGridSize);
    GridView& view = fixture.view();
    // Overrides the left alignment the name column has by default; the type column checked below
    // keeps its right alignment.
    view.controller().setColumnAlignment(SubjectGrid::SCName, Qt::AlignHCenter);
    // Takes out sheet column 7, so the later columns move one to the left and the percentage band
    // ends at column 11 instead of 12.
    view.controller().setColumnVisible(SubjectGrid::C5Per, false);
    // Lets the events queued by the two changes run before the grid is read.
    QApplication::processEvents();

    const auto sheet = sheetOf(view);
    QCOMPARE(sheet->columnCount(), 12);
    QCOMPARE(sheet->mergedRanges(), (std::vector<XlsRange>{{0, 0, 0, 1}, {0, 3, 0, 11}}));
    QCOMPARE(sheet->cell(1, 7).text, QStringLiteral("від 173 до 183"));  // the one after the hidden column
    QCOMPARE(formatOf(*sheet, 2, 0).alignment, XlsHorizontalAlignment::Centre);
    QCOMPARE(formatOf(*sheet, 2, 1).alignment, XlsHorizontalAlignment::Right);
}

void tst_SubjectGridExport::scrolledSidewaysWritesTheSameFile()
{
    ExportFixture fixture;
    fixture.showBound(QSize(700, 400));  // narrower than the columns' minimums
    GridView& view = fixture.view();
    QScrollBar* bar = view.horizontalScrollBar();
    // Without something to scroll, the comparison below would prove nothing; the header's offset
    // is checked for the same reason after the scroll.
    QVERIFY(bar->maximum() > 0);
    // Comparing the serialized bytes covers texts, formats, sizes and merges at once. Both calls
    // need the same sheet name, or the bytes would differ for that reason alone.
    const QByteArray before = XlsWriter::serialize(*sheetOf(view), QStringLiteral("s"));
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    QVERIFY(view.bandedHeader().offset() > 0);
    QCOMPARE(XlsWriter::serialize(*sheetOf(view), QStringLiteral("s")), before);
}

void tst_SubjectGridExport::selectedRowsOnly()
{
    ExportFixture fixture;
    fixture.showBound(kGridSize);
    GridView& view = fixture.view();
    view.setFocusedRow(2);
    // Read through the controller before the export, so the expected name does not depend on the
    // sheet being tested.
    const QString focusedName = view.controller().displayText(2, SubjectGrid::SCName);
    // The second option is off, so only the selected row follows the two header rows, making
    // three.
    const auto one = sheetOf(view, {true, false, true});
    QCOMPARE(one->rowCount(), 3);
    QCOMPARE(one->cell(2, 0).text, focusedName);
    QCOMPARE(formatOf(*one, 2, 0).fill, std::optional<XlsRgb>(XlsRgb{0xF4, 0xF8, 0xFD}));  // first exported: even

    // Clears the current row. An export of selected rows then falls back to all five, giving 2 + 5
    // = 7 rows.
    view.setCurrentIndex({});
    QCOMPARE(view.focusedRow(), -1);
    QCOMPARE(sheetOf(view, {true, false, true})->rowCount(), 7);  // none selected: all
}

void tst_SubjectGridExport::filteredView_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("names");  // the exported rows' first words, in the grid's order

    // The caption contains a space and is therefore quoted in the filter's text.
    QTest::newRow("by a number") << "\"взяли участь\" > 30" << true
                                 << QStringList{QStringLiteral("Гімназія"), QStringLiteral("Ліцей"),
                                                QStringLiteral("Школа")};
    // The condition names the type as the grid displays it, not by the identifier stored in the
    // row.
    QTest::newRow("by the type's name") << "Тип = ліцей OR Тип = гімназія" << true
                                        << QStringList{QStringLiteral("Гімназія"), QStringLiteral("Ліцей")};
    QTest::newRow("keeping none") << "C > 5000" << true << QStringList{};
    // The same condition that keeps no row above must have no effect once the filter is disabled,
    // so all five schools are expected.
    QTest::newRow("switched off") << "C > 5000" << false
                                  << QStringList{QStringLiteral("Гімназія"), QStringLiteral("Ліцей"),
                                                 QStringLiteral("Середня"), QStringLiteral("Школа"),
                                                 QStringLiteral("Школа")};
}

// Only the rows the user's filter keeps are written, the first of them in
// the even rows' style, whichever rows it hides.
void tst_SubjectGridExport::filteredView()
{
    QFETCH(QString, filter);
    QFETCH(bool, enabled);
    QFETCH(QStringList, names);
    ExportFixture fixture;
    fixture.showBound(kGridSize);
    GridView& view = fixture.view();
    const auto parsed = GridFilterTextForm::parse(filter, view.controller().columns(), QLocale());
    // Ends the test with the parser's message on a bad filter text, before the empty result would
    // be dereferenced below.
    QVERIFY2(parsed.filter, qPrintable(parsed.error));
    view.filters().userFilter().setFilter(*parsed.filter);
    view.filters().userFilter().setEnabled(enabled);
    QApplication::processEvents();
    const auto sheet = sheetOf(view);
    QCOMPARE(sheet->rowCount(), 2 + int(names.size()));
    QStringList written;
    // Keeps only the first word of each name. Two schools give the same word, so the list is
    // compared with its duplicates and its order.
    for (int r = 2; r < sheet->rowCount(); ++r)
        written << sheet->cell(r, 0).text.section(QLatin1Char(' '), 0, 0);
    QCOMPARE(written, names);
    // With no rows kept, the sheet ends after the header and there is no row 2 to look at.
    if (!names.isEmpty())
        QCOMPARE(formatOf(*sheet, 2, 0).fill, std::optional<XlsRgb>(XlsRgb{0xF4, 0xF8, 0xFD}));
}

void tst_SubjectGridExport::groupedView_data()
{
    QTest::addColumn<bool>("expand");
    QTest::addColumn<QStringList>("rows");  // a group row's text, or a data row's first word

    // The type the type table lacks shows empty: its group comes first.
    // Each group holds one school.
    const QStringList groups{
        QStringLiteral("Тип :  (1)"), QStringLiteral("Тип : гімназія (1)"), QStringLiteral("Тип : ліцей (1)"),
        QStringLiteral("Тип : середня загальноосвітня школа (1)"), QStringLiteral("Тип : спеціалізована школа (1)")};
    const QStringList names{QStringLiteral("Середня"), QStringLiteral("Гімназія"), QStringLiteral("Ліцей"),
                            QStringLiteral("Школа"), QStringLiteral("Школа")};
    QStringList expanded;
    // Pairs each group with its one school by index, so both lists must stay in the same order.
    // Expanded, this gives ten rows: group, school, group, school and so on.
    for (qsizetype i = 0; i < groups.size(); ++i)
        expanded << groups[i] << names[i];
    QTest::newRow("expanded") << true << expanded;
    QTest::newRow("as shown, closed") << false << groups;
}

// A group row is one cell across the row in the group style, holding the
// group's text; the grouping column gets no sheet column, and data rows
// alternate by their place among the data rows written.
void tst_SubjectGridExport::groupedView()
{
    QFETCH(bool, expand);
    QFETCH(QStringList, rows);
    ExportFixture fixture;
    fixture.showBound(kGridSize);
    GridView& view = fixture.view();
    QVERIFY(view.groupByColumn(SubjectGrid::ScTypeID));
    QApplication::processEvents();
    // The first option decides whether closed groups are opened for the export or written as they
    // stand.
    const auto sheet = sheetOf(view, {expand, true, true});
    QCOMPARE(sheet->rowCount(), 2 + int(rows.size()));
    QCOMPARE(sheet->columnCount(), 12);
    QCOMPARE(sheet->cell(1, 1).text, QStringLiteral("взяли участь"));  // "Тип" has left the header
    const XlsRgb even{0xF4, 0xF8, 0xFD};
    const XlsRgb odd{0xF9, 0xFB, 0xFB};
    int dataRows = 0;
    for (int r = 2; r < sheet->rowCount(); ++r) {
        const QString& expected = rows[r - 2];
        const XlsCellFormat& f = formatOf(*sheet, r, 0);
        QCOMPARE(f.font.name, QStringLiteral("Tahoma"));
        QVERIFY(!f.font.bold);
        // The expected text tells which kind of row this is: group texts begin with the grouping
        // column's caption, school names do not.
        if (expected.startsWith(QStringLiteral("Тип :"))) {
            QCOMPARE(sheet->cell(r, 0).text, expected);
            QCOMPARE(f.fill, std::optional<XlsRgb>(rgb(ExportFixture::kButtonFace)));
            const std::vector<XlsRange>& merged = sheet->mergedRanges();
            // Runs over sheet columns 0 to 11, the twelve left once the type column is grouped.
            QVERIFY2(std::find(merged.begin(), merged.end(), XlsRange{r, 0, r, 11}) != merged.end(),
                     qPrintable(expected));
        } else {
            QCOMPARE(sheet->cell(r, 0).text.section(QLatin1Char(' '), 0, 0), expected);
            // The counter moves on data rows only. Expanded, the schools stand in sheet rows 3, 5
            // and 7 and must be even, odd, even; counting sheet rows would give them all one
            // style.
            QCOMPARE(f.fill, std::optional<XlsRgb>(dataRows++ % 2 == 0 ? even : odd));
        }
    }
    // The export leaves the groups it opened open.
    for (int row = 0; row < view.controller().rowCount(); ++row)
        QCOMPARE(view.controller().isExpanded(row), expand && view.controller().groupColumnOf(row) >= 0);
}

void tst_SubjectGridExport::fileNames_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("written");
    QTest::newRow("another extension") << "report.txt"
                                       << "report.xls";
    QTest::newRow("none") << "report"
                          << "report.xls";
    QTest::newRow("already xls") << "report.xls"
                                 << "report.xls";
    // Whatever follows the last period counts as the extension, so "Київ" is replaced here.
    QTest::newRow("period in the caption") << "Математика м.Київ"
                                           << "Математика м.xls";
    // Only the last period matters: the one inside the caption stays, because the name already
    // ends in .xls.
    QTest::newRow("long caption") << "Математика Київська область, м.Біла Церква.xls"
                                  << "Математика Київська область, м.Біла Церква.xls";
}

void tst_SubjectGridExport::fileNames()
{
    QFETCH(QString, given);
    QFETCH(QString, written);
    ExportFixture fixture;
    fixture.showBound(kGridSize);
    QTemporaryDir folder;
    // The returned path is the one actually written, which differs from the given one when the
    // extension was replaced.
    const QString path =
        ExportGridToXls(folder.filePath(given), &fixture.grid(), true, true, true, QStringLiteral("xls"));
    QCOMPARE(path, folder.filePath(written));
    // A single entry shows that neither a file under the given name nor a temporary one remains.
    QCOMPARE(entries(folder.path()), QStringList{written});
    QVERIFY(fileBytes(path).startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")));
}

void tst_SubjectGridExport::replacesAClosedFile()
{
    ExportFixture fixture;
    fixture.showBound(kGridSize);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("f.xls"));
    writeFile(path, kOldContent);
    ExportGridToXls(path, &fixture.grid(), true, true, true, QStringLiteral("xls"));
    // The sheet's name inside the workbook is the file's base name, "f"; any other name would give
    // different bytes.
    QCOMPARE(fileBytes(path), XlsWriter::serialize(*sheetOf(fixture.view()), QStringLiteral("f")));
    QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("f.xls")});
    // The view must be repainting again after the export; failuresKeepTheOldFile asks the same
    // after an exception.
    QVERIFY(fixture.view().updatesEnabled());
}

void tst_SubjectGridExport::failuresKeepTheOldFile_data()
{
    QTest::addColumn<QString>("name");
    // The folder's complete listing after the failed export. In the second row it also shows that
    // the missing folder was not created.
    QTest::addColumn<QStringList>("left");
    QTest::newRow("a folder in the way") << "f.xls" << QStringList{QStringLiteral("f.xls/"), QStringLiteral("old.xls")};
    QTest::newRow("a missing folder") << "missing/f.xls" << QStringList{QStringLiteral("old.xls")};
}

void tst_SubjectGridExport::failuresKeepTheOldFile()
{
    QFETCH(QString, name);
    QFETCH(QStringList, left);
    ExportFixture fixture;
    fixture.showBound(kGridSize);
    QTemporaryDir folder;
    writeFile(folder.filePath(QStringLiteral("old.xls")), kOldContent);
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("f.xls")));
    // The blocking folder is made for both rows and removed again where the expected listing lacks
    // it, leaving only the missing folder as the cause of failure.
    if (!left.contains(QStringLiteral("f.xls/")))
        QVERIFY(QDir(folder.path()).rmdir(QStringLiteral("f.xls")));
    QVERIFY_THROWS_EXCEPTION(
        XlsError, ExportGridToXls(folder.filePath(name), &fixture.grid(), true, true, true, QStringLiteral("xls")));
    QCOMPARE(entries(folder.path()), left);
    QCOMPARE(fileBytes(folder.filePath(QStringLiteral("old.xls"))), kOldContent);
    QVERIFY(fixture.view().updatesEnabled());
}

void tst_SubjectGridExport::diskFullPartWay_data()
{
    QTest::addColumn<int>("shortBy");  // bytes short of the whole file; negative: a fraction of it
    QTest::newRow("last byte") << 1;
    QTest::newRow("last sector") << 512;
    QTest::newRow("half") << -2;
}

void tst_SubjectGridExport::diskFullPartWay()
{
#ifndef Q_OS_UNIX
    // QSKIP returns from the test, so on other systems nothing below it runs.
    QSKIP("file-size limits are a POSIX facility");
#endif
    QFETCH(int, shortBy);
    ExportFixture fixture;
    fixture.showBound(kGridSize);
    // Measures the file the child is about to write. This works only because the child shows the
    // same fixture at the same size and its file has the same base name, "f".
    const qint64 size = XlsWriter::serialize(*sheetOf(fixture.view()), QStringLiteral("f")).size();
    // For a file of 10,000 bytes, 1 gives a limit of 9,999, 512 gives 9,488, and -2 gives 10,000 /
    // 2 = 5,000.
    const qint64 limit = shortBy > 0 ? size - shortBy : size / -shortBy;

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("f.xls"));
    writeFile(path, kOldContent);
    const auto before = snapshotOf(folder.path());
    QProcess child;
    // Has to be set before the start, so that the limit binds the child and not this process,
    // which still has files to write.
    FileSizeLimit::applyTo(child, limit);
    // Starts this same executable; main recognises the two arguments and exports instead of
    // running the tests.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--export-into"), path});
    QVERIFY(child.waitForFinished(kChildWaitMsecs));
    // By default, writing past a POSIX file-size limit kills the process with a signal. A normal
    // exit shows that the child survived to report the error itself.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    const QString reason = QString::fromLocal8Bit(child.readAllStandardError()).trimmed();
    QVERIFY2(child.exitCode() == 3, qPrintable(QStringLiteral("exit %1: %2").arg(child.exitCode()).arg(reason)));
    QVERIFY2(reason.contains(QDir::toNativeSeparators(path)), qPrintable(reason));
    // The old workbook must still be there and no partly written file beside it.
    QCOMPARE(snapshotOf(folder.path()), before);
}

void tst_SubjectGridExport::noBandedViewIsAnError()
{
    // A widget without a grid and a null pointer must both be refused with an XlsError, and
    // neither may leave a file behind.
    QWidget plain;
    QTemporaryDir folder;
    QVERIFY_THROWS_EXCEPTION(XlsError, ExportGridToXls(folder.filePath(QStringLiteral("f.xls")), &plain, true, true,
                                                       true, QStringLiteral("xls")));
    QVERIFY_THROWS_EXCEPTION(XlsError, ExportGridToXls(folder.filePath(QStringLiteral("f.xls")), nullptr, true, true,
                                                       true, QStringLiteral("xls")));
    QVERIFY(entries(folder.path()).isEmpty());
}

int main(int argc, char** argv)
{
    // Checked before QtTest sees the arguments, which it would take for its own options and test
    // names. The exact count of three keeps ordinary test runs out of this branch.
    if (argc == 3 && std::strcmp(argv[1], "--export-into") == 0) {
        QApplication app(argc, argv);
        return exportInChild(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    tst_SubjectGridExport test;
    // Returns the number of failed tests, so 0 means that all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SubjectGridExport.moc"
