// The printed grid of the real main window, read back by poppler's tools:
// the PDF of the largest district, of the largest region grouped by type and
// of the country (no rows); the print preview and printing from it to a
// file; the toolbar command as a screen reader meets it; footers on paper.
#include "AccessibleState.h"
#include "dm.h"
#include "export/ExportGrid.h"
#include "export/GridPdfWriter.h"
#include "export/GridPrintDocument.h"
#include "export/GridPrintLayout.h"
#include "export/GridPrintPreview.h"
#include "frmMain.h"
#include "LargestTerritories.h"
#include "SubjectGrid.h"
#include "TableResources.h"
#include "view/GridView.h"

#include <QAccessible>
#include <QAction>
#include <QBuffer>
#include <QGroupBox>
#include <QImage>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <optional>

namespace {

// Serves as the tab index of pcGrid, the argument of grid() and the subject given to
// LargestTerritories, so the three numberings have to agree.
constexpr int kMathematics = 2;

// What a poppler tool writes on standard output; none when the tool is
// missing or fails.
std::optional<QByteArray> popplerRun(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // waitForFinished() gives false both for a tool that never started and for one still running
    // after 60 s. The exit status is asked before the exit code because the code means nothing
    // after a crash.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << tool << "failed (poppler-utils installed?):" << process.errorString()
                             << process.readAllStandardError();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

// A failed run becomes an empty array, so a missing tool shows up further on as 0 pages or an
// empty page text. Where a tool is expected to print nothing, popplerRun() has to be used instead,
// since empty output then says nothing about success.
QByteArray popplerOutput(const QString& tool, const QStringList& arguments)
{
    return popplerRun(tool, arguments).value_or(QByteArray());
}

// A text without its white space: a wrapped name stays findable whatever
// line breaks the page gave it.
QString compact(QString text)
{
    // Both sides of a comparison must go through this: "Ліцей\n№ 5" on the page and "Ліцей № 5" in
    // the grid both become "Ліцей№5". The form feed that pdftotext puts after a page goes too.
    text.remove(QRegularExpression(QStringLiteral("\\s+")));
    return text;
}

// Pages count from 1. The same number for -f and -l picks one page, and the final "-" sends the
// text to standard output. With -raw the text keeps the order in which it was drawn, and the tests
// lean on that when they expect the title first and the names in grid order.
QString pageText(const QString& pdf, int page)
{
    return QString::fromUtf8(popplerOutput(QStringLiteral("pdftotext"),
                                           {QStringLiteral("-raw"), QStringLiteral("-f"), QString::number(page),
                                            QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")}));
}

// "Pages:" and "Page size:" of pdfinfo.
struct PdfInfo
{
    // Stays 0 when pdfinfo fails or prints no such line, so a loop over the pages does not run and
    // a minimum page count is not met.
    int pages = 0;
    // Width and height are in points, 72 to the inch.
    double width = 0;
    double height = 0;
};

PdfInfo infoOf(const QString& pdf)
{
    const QString info = QString::fromUtf8(popplerOutput(QStringLiteral("pdfinfo"), {pdf}));
    PdfInfo result;
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // A line such as "Page size: 841.89 x 595.28 pts (A4)" gives 841.89 and 595.28; whatever
    // follows "pts" is ignored.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    if (pages.hasMatch())
        result.pages = pages.captured(1).toInt();
    if (size.hasMatch()) {
        result.width = size.captured(1).toDouble();
        result.height = size.captured(2).toDouble();
    }
    return result;
}

// What a grid shows, row by row in its order: a data row's name, a group
// row's text.
QStringList shownNames(const GridView& view)
{
    // Reads the controller's rows as they stand at the call, so it has to run while the grid is
    // still grouped the way it was printed. Rows of other kinds, such as group footers, add
    // nothing.
    const GridDataController& c = view.controller();
    const int name = c.columnOfField(u"SCName");
    QStringList names;
    for (int row = 0; row < c.rowCount(); ++row) {
        if (c.row(row).kind == GridRowKind::Group)
            names << c.groupText(row);
        else if (c.row(row).kind == GridRowKind::Data)
            names << c.displayText(row, name);
    }
    return names;
}

// Bands come first, then the columns shown. The test looks each caption up by itself, so this
// order need not match the page.
QStringList captionsOf(const GridView& view)
{
    const GridDataController& c = view.controller();
    QStringList captions;
    for (const GridBand& band : c.bands())
        captions << band.caption;
    for (const int column : view.shownColumns())
        captions << c.column(column).caption;
    return captions;
}

}  // namespace

// One data module and one main window serve all the tests here, so a test that groups the grid or
// turns footers on has to undo it before the next one runs.
class tst_GridPrint final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void toolbarCommand();
    void pdfReadBack_data();
    void pdfReadBack();
    void titleAndBandFillAtTheirPlaces();
    void footersOnTheLastPage();
    void previewAndPrintToFile();

private:
    SubjectGrid& showTerritory(const QString& id);
    QString writePdf(const QString& name);

    // Declared before the form, so that it is destroyed after it even if cleanupTestCase() did not
    // reset them.
    std::unique_ptr<TDataM> m_data;
    std::unique_ptr<TMainForm> m_form;
    // Takes the PDFs and images of the tests; QTemporaryDir removes the folder when the test
    // object goes.
    QTemporaryDir m_folder;
};

void tst_GridPrint::initTestCase()
{
    // Set before the window is built, because a default QLocale takes its value at the moment it
    // is constructed.
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    m_data = std::make_unique<TDataM>();
    m_form = std::make_unique<TMainForm>(TableResources::embedded());
    m_form->resize(1280, 800);
    m_form->show();
    // A failure in initTestCase() makes Qt Test skip the test functions, so they can count on an
    // exposed window.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->pcGrid()->setCurrentIndex(kMathematics);
}

void tst_GridPrint::cleanupTestCase()
{
    m_form.reset();
    m_data.reset();
}

SubjectGrid& tst_GridPrint::showTerritory(const QString& id)
{
    // The focus moves first: rows, bands and print title have to be read after this call to belong
    // to the territory asked for.
    LargestTerritories::focus(id);
    return *m_form->grid(kMathematics);
}

// Prints the mathematics grid in its present state, so territory, grouping and footers must be set
// beforehand. The name is taken inside the temporary folder; the data rows of pdfReadBack() share
// one name and each reads its file before the next is written.
QString tst_GridPrint::writePdf(const QString& name)
{
    const QString path = m_folder.filePath(name);
    ExportGridAs(path, m_form->grid(kMathematics), GridExportFormat::Pdf, true, true, true, m_form->printTitle());
    return path;
}

void tst_GridPrint::toolbarCommand()
{
    // In the first group, after the export and "Відкрити результати...".
    const QList<QAction*> actions = m_form->bmBar1()->actions();
    const qsizetype print = actions.indexOf(m_form->acPrint());
    // indexOf() gives -1 for an action not on the bar. The right side is then at least 0, so a
    // missing print command cannot pass as a match.
    QCOMPARE(print, actions.indexOf(m_form->acOpen()) + 1);
    // Separators are actions too, so one directly after the print command makes it the last of its
    // group.
    QVERIFY(actions.at(print + 1)->isSeparator());
    QCOMPARE(m_form->acPrint()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QCOMPARE(m_form->acPrint()->toolTip(), QStringLiteral("Друк... (Ctrl+P)"));
    auto* button = qobject_cast<QToolButton*>(m_form->bmBar1()->widgetForAction(m_form->acPrint()));
    QVERIFY(button);
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // Without a focus policy a click on the button leaves the keyboard focus where it was, in the
    // grid for instance.
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QVERIFY(!button->icon().isNull());

    // A screen reader finds it from the window down and hears its key.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_form.get());
    QAccessibleInterface* bar = nullptr;
    // Stops at the first child with the tool bar role; a window without an accessible interface
    // skips the loop and leaves bar null.
    for (int i = 0; window && i < window->childCount() && !bar; ++i)
        if (window->child(i)->role() == QAccessible::ToolBar)
            bar = window->child(i);
    QAccessibleInterface* reader = accessibleChild(bar, QAccessible::Button, QStringLiteral("Друк..."));
    QVERIFY(reader);
    QVERIFY(reader->text(QAccessible::Description).contains(QStringLiteral("Ctrl+P")));
}

void tst_GridPrint::pdfReadBack_data()
{
    QTest::addColumn<QString>("territory");
    QTest::addColumn<bool>("grouped");
    // A lower bound, not an exact count, so that a change in fonts or row heights does not break
    // the row. The country has no rows and still must give one page.
    QTest::addColumn<int>("leastPages");
    QTest::newRow("largest district") << LargestTerritories::district(*m_data, kMathematics) << false << 2;
    QTest::newRow("largest region, grouped by type") << LargestTerritories::region(*m_data, kMathematics) << true << 3;
    QTest::newRow("country, no rows") << QStringLiteral("0000000000") << false << 1;
}

void tst_GridPrint::pdfReadBack()
{
    QFETCH(QString, territory);
    QFETCH(bool, grouped);
    QFETCH(int, leastPages);
    SubjectGrid& grid = showTerritory(territory);
    GridView& view = grid.view();
    const int type = view.controller().columnOfField(u"ScTypeID");
    if (grouped)
        QVERIFY(view.groupByColumn(type));
    // The order matters here: group, print, read the expected texts, then ungroup. The checks come
    // after ungrouping because a failed QVERIFY leaves the function at once, and the shared grid
    // would stay grouped for the next test.
    const QString pdf = writePdf(QStringLiteral("read-back.pdf"));
    const QStringList names = shownNames(view);  // every group open now, as printed
    const QStringList captions = captionsOf(view);
    const QString title = m_form->printTitle();
    if (grouped)
        view.controller().ungroup(type);

    QVERIFY(title.contains(m_form->gb()->title()));
    QVERIFY(title.endsWith(QStringLiteral("(синтетичні дані)")));
    const PdfInfo info = infoOf(pdf);
    QVERIFY2(info.pages >= leastPages, qPrintable(QString::number(info.pages)));
    QVERIFY(info.width > info.height);                                         // landscape
    // A4 is 297 x 210 mm: 297 / 25.4 * 72 = 841.89 and 210 / 25.4 * 72 = 595.28 points. One point
    // of slack allows for a page size rounded by the writer.
    QVERIFY(qAbs(info.width - 841.89) < 1 && qAbs(info.height - 595.28) < 1);  // A4

    // Every page carries the title, the captions and its number; the names
    // come in the grid's order across the pages.
    QString all;
    for (int page = 1; page <= info.pages; ++page) {
        const QString text = compact(pageText(pdf, page));
        QVERIFY2(text.startsWith(compact(title)), qPrintable(text.left(80)));
        for (const QString& caption : captions)
            QVERIFY2(text.contains(compact(caption)), qPrintable(QStringLiteral("page %1: %2").arg(page).arg(caption)));
        // The expected text comes from the same function as the document's, with this page and the
        // total, so a wrong total fails on the first page already.
        QVERIFY(text.contains(compact(GridPrintDocument::pageText(page, info.pages))));
        all += text;
    }
    // Keeps the loop below from passing on an empty list: only the country may have no names.
    QCOMPARE(names.isEmpty(), territory == QLatin1String("0000000000"));
    qsizetype from = 0;
    for (const QString& name : names) {
        const qsizetype at = all.indexOf(compact(name), from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("not in order: ") + name));
        // The next name must start after this one. Of two schools with the same name, the first
        // found at 100 makes the second search begin at 101, so one printed row cannot stand for
        // both.
        from = at + 1;
    }

    // Every font embedded, as pdffonts lists them below its two header lines.
    const QStringList fonts = QString::fromUtf8(popplerOutput(QStringLiteral("pdffonts"), {pdf}))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // More than the two header lines means that at least one font is listed.
    QVERIFY(fonts.size() > 2);
    for (const QString& line : fonts.mid(2)) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY(fields.size() >= 5);
        // Counted from the end, since a font type may itself hold a space. "ABCDEF+Font CID
        // TrueType Identity-H yes yes yes 12 0" splits into 9 fields, and field 9 - 5 = 4 is the
        // first "yes". The size check above keeps the index from going negative.
        QCOMPARE(fields.at(fields.size() - 5),
                 QStringLiteral("yes"));  // emb, before sub, uni, object and its generation
    }
}

// Renders the first page to an image and looks at pixels, which the text tools cannot judge: where
// the title stands and whether the band is filled with its colour.
void tst_GridPrint::titleAndBandFillAtTheirPlaces()
{
    showTerritory(LargestTerritories::district(*m_data, kMathematics));
    const QString pdf = writePdf(QStringLiteral("rendered.pdf"));
    constexpr int kDpi = 100;
    // pdftoppm writes its result to a file and nothing to standard output, so success is read from
    // has_value(). With -singlefile the name gets no page number and the image is page.png.
    QVERIFY(popplerRun(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-f"), QStringLiteral("1"),
                        QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                        QStringLiteral("-png"), pdf, m_folder.filePath(QStringLiteral("page"))})
                .has_value());
    QImage page(m_folder.filePath(QStringLiteral("page.png")));
    QVERIFY(!page.isNull());
    page = page.convertToFormat(QImage::Format_RGB32);

    // Where the parts stand: the same layout on a PDF page of the same size,
    // scaled from its pixels to the rendered ones, inside the margins.
    const GridPrintDocument document = PrintDocumentOf(m_form->grid(kMathematics), m_form->printTitle());
    QPdfWriter writer(m_folder.filePath(QStringLiteral("measure.pdf")));
    // The page layout is set before layoutFor() measures, so that the widths come out for the same
    // paper and margins as in the exported PDF.
    writer.setPageLayout(GridPdfWriter::defaultPageLayout());
    const std::unique_ptr<GridPrintLayout> measured = document.layoutFor(writer);
    const GridPrintLayout& layout = *measured;
    // Layout units are the writer's dots: at 1200 dpi the factor is 100 / 1200, so 12 units make
    // one rendered pixel.
    const double scale = static_cast<double>(kDpi) / writer.resolution();
    // Margins of 10 mm at 100 dpi: 10 / 25.4 * 100 = 39.37 pixels. The layout starts inside them,
    // so at(0, 0) is the pixel (39, 39).
    const double margin = 10 / 25.4 * kDpi;
    const auto at = [&](double x, double y) { return QPoint(qRound(margin + x * scale), qRound(margin + y * scale)); };

    // The title line: dark text in its strip at the left, nothing at the right.
    const auto darkIn = [&](QPoint from, QPoint to) {
        int dark = 0;
        for (int y = from.y(); y < to.y(); ++y)
            for (int x = from.x(); x < to.x(); ++x)
                dark += qGray(page.pixel(x, y)) < 96 ? 1 : 0;
        return dark;
    };
    // Ends the strip 6 layout pixels above the title's lower edge, so that lines of the table
    // below are not counted as title text.
    const double titleBottom = layout.titleHeight() - 6 * layout.pixel();
    QVERIFY(darkIn(at(0, 0), at(layout.pageWidth() / 4, titleBottom)) > 50);
    QCOMPARE(darkIn(at(layout.pageWidth() * 0.9, 0), at(layout.pageWidth(), titleBottom)), 0);
    // Above the title, only the white margin.
    QCOMPARE(darkIn(QPoint(0, 0), QPoint(page.width(), qRound(margin) - 2)), 0);

    // Band 0's caption cell, left of its centred caption: the band's fill.
    const QRectF band = layout.bandCell(0).translated(0, layout.titleHeight());
    const QColor fill =
        document.table().looks[static_cast<std::size_t>(document.table().bands.front().look)].background;
    // With a white fill the comparison below would also pass on a page where no band was painted.
    QVERIFY(fill != QColor(Qt::white));
    // A tenth of the width in from the left and at half the height: clear of the cell's border and
    // of the caption in the middle.
    const QColor shown = page.pixelColor(at(band.left() + band.width() * 0.1, band.center().y()));
    // Up to 3 steps of difference in each channel are allowed for rounding on the way through the
    // PDF and the renderer.
    QVERIFY2(qAbs(shown.red() - fill.red()) <= 3 && qAbs(shown.green() - fill.green()) <= 3
                 && qAbs(shown.blue() - fill.blue()) <= 3,
             qPrintable(shown.name() + QLatin1Char(' ') + fill.name()));
}

void tst_GridPrint::footersOnTheLastPage()
{
    SubjectGrid& grid = showTerritory(LargestTerritories::region(*m_data, kMathematics));
    GridView& view = grid.view();
    GridDataController& c = view.controller();
    const int type = c.columnOfField(u"ScTypeID");
    const int count = c.columnOfField(u"C");
    c.setFooterSummary(count, GridSummaryKind::Sum);
    c.setGroupSummary(count, GridSummaryKind::Sum);
    view.setFooterVisible(true);
    QVERIFY(view.groupByColumn(type));
    c.setGroupFootersShown(true);
    const QString pdf = writePdf(QStringLiteral("footers.pdf"));
    QString all;
    const int pages = infoOf(pdf).pages;
    for (int page = 1; page <= pages; ++page)
        all += compact(pageText(pdf, page));
    // The total and the group sums are read while the footers are still on: group footers are rows
    // of the controller, and the reset below takes them and the summary kinds away. The reset in
    // turn precedes the checks, so that a failed check does not leave it undone.
    const QString total = compact(c.summaryText(c.footerValue(count), count));
    QStringList groupSums;
    for (int row = 0; row < c.rowCount(); ++row)
        if (c.row(row).kind == GridRowKind::GroupFooter)
            groupSums << compact(c.summaryText(c.groupValue(row, count), count));
    c.setGroupFootersShown(false);
    c.ungroup(type);
    view.setFooterVisible(false);
    c.setFooterSummary(count, GridSummaryKind::None);
    c.setGroupSummary(count, GridSummaryKind::None);

    // Without a group sum the loop would check nothing.
    QVERIFY(!groupSums.isEmpty());
    qsizetype from = 0;
    for (const QString& sum : groupSums) {
        const qsizetype at = all.indexOf(sum, from);
        QVERIFY2(at >= 0, qPrintable(sum));
        // Two groups with equal sums need two places in the text, one after the other.
        from = at + 1;
    }
    // The footer follows the last row, on the last page.
    QVERIFY(compact(pageText(pdf, pages)).contains(total));
    // After the loop from lies just past the start of the last group sum, so the total must be
    // printed again beyond it, even when both show the same number.
    QVERIFY(all.lastIndexOf(total) > from);
}

void tst_GridPrint::previewAndPrintToFile()
{
    showTerritory(LargestTerritories::district(*m_data, kMathematics));
    const GridPrintDocument document = PrintDocumentOf(m_form->grid(kMathematics), m_form->printTitle());
    GridPrintPreview preview(document, m_form.get());
    QCOMPARE(preview.printer().pageLayout().orientation(), QPageLayout::Landscape);
    QCOMPARE(preview.printer().pageLayout().pageSize().id(), QPageSize::A4);
    preview.dialog().show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview.dialog()));
    auto* pages = preview.dialog().findChild<QPrintPreviewWidget*>();
    QVERIFY(pages);
    // The preview is laid out while events are processed, after the window appears; QTRY_VERIFY
    // keeps them running until there is more than one page or its time is up.
    QTRY_VERIFY(pages->pageCount() > 1);

    // The dialog's print, to a file as the printer dialog's "print to file" does.
    const QString file = m_folder.filePath(QStringLiteral("printed.pdf"));
    // Changes the printer that the preview itself uses, so print() below writes a PDF file and
    // needs no real printer.
    preview.printer().setOutputFormat(QPrinter::PdfFormat);
    preview.printer().setOutputFileName(file);
    pages->print();
    preview.dialog().close();
    const PdfInfo info = infoOf(file);
    // The file must have as many pages as the preview showed, so the preview and the printed
    // output break the rows alike.
    QCOMPARE(info.pages, pages->pageCount());
    QVERIFY(info.width > info.height);
    QVERIFY(compact(pageText(file, info.pages)).contains(compact(GridPrintDocument::pageText(info.pages, info.pages))));
}

// The class is declared in a .cpp file, so its moc code has to be included below for the Q_OBJECT
// members to be defined.
QTEST_MAIN(tst_GridPrint)
#include "tst_GridPrint.moc"
