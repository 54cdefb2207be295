/*
 * Drives a GridView in a shown window with clicks, keys, drags and resizes, and reads the outcome
 * back from its controller, model, header and painted pixels. Before each test init reloads both
 * tables and builds a new window and view, and cleanup drops them, so tests may leave the view
 * changed. The tables and the data source are members that live on between tests, so a filter set
 * on a table has to be taken off again. Columns are named by the Keyed constants, which s() turns
 * into header sections.
 */
#include "GridFixtures.h"
#include "GridFonts.h"
#include "GridViewFixture.h"
#include "SchoolColumns.h"
#include "TDataSource.h"
#include "texts/GridTextRegistry.h"
#include "TMemTable.h"
#include "TypeText.h"
#include "view/GridHeaderView.h"
#include "view/GridItemDelegate.h"
#include "view/GridView.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

namespace {

using namespace GridFixtures::Keyed;

// One past the last column. Loops that add up widths start at Name, because the hidden Key has no
// section to ask about.
constexpr int ColumnCount = SecondPercent + 1;

// Thresholds instead of pure red, so that slightly blended edges of red letters count too: (220,
// 60, 60) is red, (255, 128, 128) is not.
bool isRed(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
}

// QRect::right() and bottom() are the last pixels inside, hence the <=. The rectangle must lie
// within the image; an empty one gives 0.
int redPixels(const QImage& image, const QRect& rect)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += isRed(image.pixel(x, y)) ? 1 : 0;
    }
    return n;
}

}  // namespace

class tst_GridView final : public QObject
{
    Q_OBJECT

public:
    tst_GridView()
        : m_table(QStringLiteral("mdUKR"), GridFixtures::resultFields()),
          m_other(QStringLiteral("mdMAT"), GridFixtures::resultFields()), m_source(&m_table)
    {}

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void headerClicksSort();
    void twoHeaderRowsSpanBandsByVisualPosition();
    void headerGrowsWithWrappedCaptions();
    void bandCaptionSetsTheHeaderHeight_data();
    void bandCaptionSetsTheHeaderHeight();
    void incrementalSearchTypedInLowerCase();
    void rowsAlternateAndFocusedRowKeepsItsStyle();
    void emptyDataText();
    void longTextWrapsOverFourLinesWithHint();
    void focusFollowsRebinding();
    void userSizesTheResizableColumn();
    void viewOnAnUnopenedTabFitsWhenOpened();
    void copiesFocusedRowWithCaptions();
    void parityCountsTheDataRowsShown();
    void searchDroppedOnFocusOut();
    void resizableBandEdgeResizesItsColumn();
    void sortArrowPointsUpWhenAscending();
    void geometryInUnscrolledCoordinates();
    void viewSettingsSurviveRebinding();
    void newRowsAreLaidOutBeforeTheNextPaint();

private:
    QImage viewportImage();
    // A column's number and its section differ as soon as a column has no section, as Key does: it
    // gives -1. Header and model calls take the section, controller calls the column.
    int s(Column column) const { return m_view->sectionOfColumn(column); }
    QRect headerCaptionPoint(int column) const;

    // Members are built in this order and destroyed in reverse, so the table exists for as long as
    // m_source points at it.
    TMemTable m_table;
    TMemTable m_other;
    TDataSource m_source;
    QWidget* m_window = nullptr;
    GridView* m_view = nullptr;
};

void tst_GridView::initTestCase()
{
    // A fixed locale keeps sorting and number formats independent of the machine the test runs on.
    QLocale::setDefault(QLocale::c());
    GridFonts::install();
}

void tst_GridView::init()
{
    // The tests lean on these values. Two names begin with "гірськ" in different case for the
    // search, and the participants sort differently as numbers and as text. The last number is a
    // percentage in ten-thousandths: 1000000 is shown as 100.00.
    GridFixtures::load(m_table, {
                                    {"Ялтинська школа", 1, 30, {285714}},
                                    {"ГІРСЬКА ГІМНАЗІЯ", 8, 12, {0}},
                                    {"Базова школа", 9, 1258, {1000000}},
                                    {"їжакова школа", 10, 5, {50}},
                                    {"Гірський ліцей", 1, 40, {10000}},
                                    {"Дубова школа", 3, 7, {0}},
                                });
    GridFixtures::load(m_other, {{"Друга", 1, 1, {}}, {"Перша", 1, 2, {}}});
    m_source.setDataSet(&m_table);

    m_window = new QWidget;
    m_view = GridFixtures::viewInWindow(m_window);
    m_view->setMaxLinesPerRow(4);
    GridDataController& c = m_view->controller();
    // Tests address the bands by this order, so setBandCaption(1, …) changes "Всього". The first
    // band's edge can be dragged, the second's cannot.
    c.setBands({{QStringLiteral("Навчальний заклад"), false, true},
                {QStringLiteral("Всього")},
                {QStringLiteral("% абітурієнтів, які отримали відповідний результат")}});
    // The type shown as its number; all but the name aligned right.
    QList<GridColumn> columns = GridFixtures::schoolColumns(nullptr);
    // Copied from the first percentage column so that it shares its band, which then spans two
    // columns. Appending puts it at index SecondPercent.
    GridColumn second = columns[FirstPercent];
    second.caption = QStringLiteral("від 124 до 135.5");
    second.fieldName = QStringLiteral("C2Per");
    second.format = GridDisplayFormat();  // shown as the table holds it
    columns.append(second);
    // These act as minimums as well: together 520 px for the shown columns. An 800 px window
    // stretches them, while one of 300 or 400 px leaves them at the minimum and scrolls.
    GridFixtures::setWidths(columns, {0, 240, 100, 60, 60, 60});
    for (int k = Type; k < ColumnCount; ++k)
        columns[k].alignment = Qt::AlignRight | Qt::AlignVCenter;
    columns[Name].wrap = true;
    columns[Name].resizable = true;
    c.setColumns(columns);
    // Row numbers in the tests count in this order: 0 is "Базова школа", 1 "ГІРСЬКА ГІМНАЗІЯ", 2
    // "Гірський ліцей".
    c.setDefaultSort({{Name, Qt::AscendingOrder}});
    m_view->setIncrementalSearchColumn(Name);
    // Shown last, once bands, columns and sorting are set. If this fails, Qt Test does not run the
    // test function itself.
    QVERIFY(GridFixtures::showBound(m_window, m_view, &m_source, QSize(800, 400)));
}

void tst_GridView::cleanup()
{
    // The view is not deleted separately; both pointers are cleared so that nothing stale is left
    // for the next init.
    delete m_window;
    m_window = nullptr;
    m_view = nullptr;
}

QImage tst_GridView::viewportImage()
{
    // Pending layout and painting are finished first, or the image could show the state before the
    // last change. The viewport alone is grabbed, so rectangles from visualRect() can be used on
    // the image as they are.
    QApplication::processEvents();
    return m_view->viewport()->grab().toImage();
}

// The middle of a column's caption, below the band strip. With a strip of 40 px and captions of 20
// px, y is 50. The rectangle is one pixel in size, so its center() is that very point.
QRect tst_GridView::headerCaptionPoint(int logical) const
{
    const GridHeaderView& h = m_view->bandedHeader();
    const int x = h.sectionViewportPosition(logical) + h.sectionSize(logical) / 2;
    return QRect(x, h.bandStripHeight() + h.captionHeight() / 2, 1, 1);
}

void tst_GridView::headerClicksSort()
{
    GridHeaderView& h = m_view->bandedHeader();
    GridDataController& c = m_view->controller();
    QCOMPARE(c.sortKeys(), QList<GridSortKey>({{Name, Qt::AscendingOrder}}));

    // A plain click makes the column the sole key, ascending; a second click on it turns the order
    // round. The first row tells numbers from text: sorted as text, "12" would come first and "7"
    // last, not 5 and 1258.
    QTest::mouseClick(h.viewport(), Qt::LeftButton, Qt::NoModifier, headerCaptionPoint(s(Participants)).center());
    QCOMPARE(c.sortKeys(), QList<GridSortKey>({{Participants, Qt::AscendingOrder}}));
    QCOMPARE(m_view->gridModel().index(0, s(Participants)).data().toString(), QStringLiteral("5"));
    QTest::mouseClick(h.viewport(), Qt::LeftButton, Qt::NoModifier, headerCaptionPoint(s(Participants)).center());
    QCOMPARE(c.sortKeys(), QList<GridSortKey>({{Participants, Qt::DescendingOrder}}));
    QCOMPARE(m_view->gridModel().index(0, s(Participants)).data().toString(), QStringLiteral("1258"));

    QTest::mouseClick(h.viewport(), Qt::LeftButton, Qt::NoModifier, headerCaptionPoint(s(Type)).center());
    // Shift adds the column behind the existing key, so the keys stand in the order of the clicks.
    QTest::mouseClick(h.viewport(), Qt::LeftButton, Qt::ShiftModifier, headerCaptionPoint(s(FirstPercent)).center());
    QCOMPARE(c.sortKeys(), QList<GridSortKey>({{Type, Qt::AscendingOrder}, {FirstPercent, Qt::AscendingOrder}}));

    // A click on a band cell sorts nothing.
    const QPoint band(headerCaptionPoint(s(Participants)).center().x(), h.bandStripHeight() / 2);
    QTest::mouseClick(h.viewport(), Qt::LeftButton, Qt::NoModifier, band);
    // Both keys are still there; a plain click taken as a sort would have left one.
    QCOMPARE(c.sortKeys().size(), 2);
}

void tst_GridView::twoHeaderRowsSpanBandsByVisualPosition()
{
    GridHeaderView& h = m_view->bandedHeader();
    QCOMPARE(m_view->sectionOfColumn(Key), -1);  // a hidden key has no section at all
    QVERIFY(h.bandStripHeight() > 0);
    QCOMPARE(h.height(), h.bandStripHeight() + h.captionHeight());
    // Band 0 spans "Назва" and "Тип" (the hidden key before them does not count).
    const QRect band0 = h.bandRect(s(Name));
    // Asking with either section of a band gives the rectangle of the whole band.
    QCOMPARE(band0, h.bandRect(s(Type)));
    QCOMPARE(band0.left(), h.sectionViewportPosition(s(Name)));
    // Minus one because QRect::right() is the last pixel inside: a section at 240 that is 100 wide
    // ends at 339.
    QCOMPARE(band0.right(), h.sectionViewportPosition(s(Type)) + h.sectionSize(s(Type)) - 1);
    QCOMPARE(h.bandRect(s(Participants)).width(), h.sectionSize(s(Participants)));
    QCOMPARE(h.bandRect(s(FirstPercent)).left(), h.sectionViewportPosition(s(FirstPercent)));
    QCOMPARE(h.bandRect(s(FirstPercent)).width(), h.sectionSize(s(FirstPercent)) + h.sectionSize(s(SecondPercent)));

    // A hidden column inside a band neither splits it nor widens it.
    m_view->setColumnHidden(s(Type), true);
    QCOMPARE(h.bandRect(s(Name)).width(), h.sectionSize(s(Name)));
    m_view->setColumnHidden(s(Type), false);
    // Hiding the first column of the band moves the band's left edge to the second one, where
    // hiding "Тип" above moved the right edge.
    m_view->setColumnHidden(s(FirstPercent), true);
    QCOMPARE(h.bandRect(s(SecondPercent)).left(), h.sectionViewportPosition(s(SecondPercent)));
    QCOMPARE(h.bandRect(s(SecondPercent)).width(), h.sectionSize(s(SecondPercent)));
    m_view->setColumnHidden(s(FirstPercent), false);

    // Only resizable columns can be sized by the user; nothing moves.
    QCOMPARE(h.sectionResizeMode(s(Name)), QHeaderView::Interactive);
    // "Тип" shares a band with "Назва", yet the user's sizing is decided for each column, not for
    // the band.
    QCOMPARE(h.sectionResizeMode(s(Type)), QHeaderView::Fixed);
    QVERIFY(!h.sectionsMovable());
    QVERIFY(!h.captionCut(s(Name)));
    QVERIFY(!h.bandCaptionCut(s(FirstPercent)));
}

void tst_GridView::headerGrowsWithWrappedCaptions()
{
    GridHeaderView& h = m_view->bandedHeader();
    // Taken at the 800 px of init, where the columns are stretched beyond their minimums.
    const int wide = h.height();
    const int wideStrip = h.bandStripHeight();
    // Narrower than the minimums: the captions keep their column widths, and a
    // band's caption over two columns of 60 px wraps onto more lines.
    m_window->resize(300, 400);
    // The resize has to be worked through before the header is measured again.
    QApplication::processEvents();
    QVERIFY(m_view->horizontalScrollBar()->isVisible());
    QCOMPARE(h.sectionSize(s(FirstPercent)), 60);
    QVERIFY(h.bandStripHeight() > wideStrip);
    QVERIFY(h.height() > wide);
    QCOMPARE(h.height(), h.bandStripHeight() + h.captionHeight());
    QVERIFY(!h.bandCaptionCut(s(FirstPercent)));
}

void tst_GridView::bandCaptionSetsTheHeaderHeight_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("taller");
    // Longer than "Всього", yet it needs no more height than the strip already has, so the header
    // must stay as it is.
    QTest::newRow("as short") << QStringLiteral("Район/Місто") << false;
    QTest::newRow("wrapping over the band's 60 px")
        << QStringLiteral("Кількість учасників тестування за районами") << true;
}

// A band caption that needs more lines makes the header taller and moves the
// rows down at once; one of the same height leaves the view as it is; going
// back restores the height.
void tst_GridView::bandCaptionSetsTheHeaderHeight()
{
    QFETCH(QString, caption);
    QFETCH(bool, taller);
    GridHeaderView& h = m_view->bandedHeader();
    const int header = h.height();
    // The geometry, not just the size, since a taller header shows as a lower top edge of the
    // rows.
    const QRect rows = m_view->viewport()->geometry();
    const QString before = m_view->controller().bands()[1].caption;

    m_view->controller().setBandCaption(1, caption);  // at once: the export may follow without events
    QCOMPARE(h.height() > header, taller);
    QCOMPARE(h.height(), h.bandStripHeight() + h.captionHeight());
    // The rows move by exactly what the header gained: from 40 to 54 px they go down 14, and with
    // the short caption they do not move.
    QCOMPARE(m_view->viewport()->geometry().top(), rows.top() + h.height() - header);
    QVERIFY(!h.bandCaptionCut(s(Participants)));

    m_view->controller().setBandCaption(1, before);
    QCOMPARE(h.height(), header);
    // Comparing the whole rectangle also catches a width or bottom edge that did not come back.
    QCOMPARE(m_view->viewport()->geometry(), rows);
}

void tst_GridView::incrementalSearchTypedInLowerCase()
{
    GridModel& model = m_view->gridModel();
    auto focusedName = [&] { return m_view->controller().displayText(m_view->focusedRow(), Name); };
    // The focus starts on "Базова школа", so reaching a name with "гір" proves that the search
    // moved it.
    QCOMPARE(m_view->focusedRow(), 0);
    const QRect before = m_view->visualRect(model.index(m_view->focusedRow(), s(Name)));
    // No red beforehand, otherwise finding some after typing would prove nothing.
    QCOMPARE(redPixels(viewportImage(), before), 0);

    typeText(m_view, QStringLiteral("гір"));
    QCOMPARE(m_view->searchText(), QStringLiteral("гір"));
    QCOMPARE(focusedName(), QStringLiteral("ГІРСЬКА ГІМНАЗІЯ"));
    // The matched beginning shows in red.
    const QRect cell = m_view->visualRect(model.index(m_view->focusedRow(), s(Name)));
    QVERIFY(redPixels(viewportImage(), cell) > 0);

    typeText(m_view, QStringLiteral("ськ"));  // appended: "гірськ", still this row, and the next one matches too
    QCOMPARE(focusedName(), QStringLiteral("ГІРСЬКА ГІМНАЗІЯ"));
    // The two names share "гірськ" and part at the seventh letter, "а" against "и", so this letter
    // drives the focus on to the next row.
    typeText(m_view, QStringLiteral("и"));  // "гірськи": forward from the focused row
    QCOMPARE(focusedName(), QStringLiteral("Гірський ліцей"));
    typeText(m_view, QStringLiteral("щ"));  // nothing begins so: the text and the focus stay
    QCOMPARE(m_view->searchText(), QStringLiteral("гірськи"));
    QCOMPARE(focusedName(), QStringLiteral("Гірський ліцей"));

    // Escape ends the search, and the red goes with it.
    QTest::keyClick(m_view, Qt::Key_Escape);
    QVERIFY(m_view->searchText().isEmpty());
    QCOMPARE(redPixels(viewportImage(), m_view->visualRect(model.index(m_view->focusedRow(), s(Name)))), 0);

    // From the last row nothing matches onward: the search runs backward.
    m_view->setFocusedRow(m_view->controller().rowCount() - 1);
    typeText(m_view, QStringLiteral("ба"));
    QCOMPARE(focusedName(), QStringLiteral("Базова школа"));
    // Backspace shortens the search text by a letter and leaves the search running.
    QTest::keyClick(m_view, Qt::Key_Backspace);
    QCOMPARE(m_view->searchText(), QStringLiteral("б"));
    QTest::keyClick(m_view, Qt::Key_Down);  // moving on ends the search
    QVERIFY(m_view->searchText().isEmpty());
}

void tst_GridView::rowsAlternateAndFocusedRowKeepsItsStyle()
{
    const GridViewStyles styles = GridFixtures::viewStyles();
    GridModel& model = m_view->gridModel();
    // Row 2 would be even, so its own colour shows that the focused style wins over parity. Row 3
    // stays odd: the focused row is still counted.
    m_view->setFocusedRow(2);
    auto background = [&](const QImage& image, int row) {
        const QRect r = m_view->visualRect(model.index(row, s(Participants)));
        // One pixel inside the top left corner, clear of the right-aligned digits and of the grid
        // lines on the right and bottom edges.
        return QColor(image.pixel(r.left() + 1, r.top() + 1));
    };
    // The first pass relies on the view having the focus from init; the second hands it to the
    // line edit, and the focused row must look the same.
    for (const bool viewHasFocus : {true, false}) {
        if (!viewHasFocus)
            m_window->findChild<QLineEdit*>()->setFocus();
        const QImage image = viewportImage();
        QCOMPARE(background(image, 0), *styles.even.background);
        QCOMPARE(background(image, 1), *styles.odd.background);
        QCOMPARE(background(image, 2), *styles.focused.background);
        QCOMPARE(background(image, 3), *styles.odd.background);
        QCOMPARE(background(image, 4), *styles.even.background);
        // Teal grid lines on the right and bottom edge of every cell.
        const QRect r = m_view->visualRect(model.index(1, s(Participants)));
        QCOMPARE(QColor(image.pixel(r.right(), r.center().y())), styles.gridLines);
        QCOMPARE(QColor(image.pixel(r.center().x(), r.bottom())), styles.gridLines);
    }
}

void tst_GridView::emptyDataText()
{
    QVERIFY(m_view->emptyDataText().isEmpty());
    m_view->controller().setDataSource(nullptr);
    QCOMPARE(m_view->emptyDataText(), GridTextRegistry::text(GridText::NoDataToDisplay));
    // The text is drawn in the data area, and follows the registry.
    const QImage shown = viewportImage();
    // The bottom left corner gives the plain background, as the text is looked for in the top
    // third of the area.
    const QRgb base = shown.pixel(1, shown.height() - 2);
    int inked = 0;
    for (int y = 0; y < shown.height() / 3; ++y) {
        for (int x = 0; x < shown.width(); ++x)
            inked += shown.pixel(x, y) != base ? 1 : 0;
    }
    // A few differing pixels could come from an edge; more than 20 are taken as lettering.
    QVERIFY(inked > 20);
    GridTextRegistry::replace(GridText::NoDataToDisplay, QStringLiteral("<Відсутні дані>"));
    QCOMPARE(m_view->emptyDataText(), QStringLiteral("<Відсутні дані>"));
    // The registry is shared by the whole process, so the built-in text goes back before other
    // tests read it.
    GridTextRegistry::restoreBuiltIns();

    // A bound table whose filter keeps nothing is empty too.
    m_table.setOnFilterRecord([](TMemTable&, bool& accept) { accept = false; });
    m_view->controller().setDataSource(&m_source);
    m_table.setFiltered(true);
    QVERIFY(!m_view->emptyDataText().isEmpty());
    // The table outlives this test, so both the filter and its handler are taken off. The bound
    // view has to notice without being bound again.
    m_table.setFiltered(false);
    m_table.setOnFilterRecord({});
    QVERIFY(m_view->emptyDataText().isEmpty());
}

void tst_GridView::longTextWrapsOverFourLinesWithHint()
{
    // The phrase has 37 characters; seven of them make 259, cut to 244.
    const QString longName = QString(QStringLiteral("Загальноосвітня школа І-ІІІ ступенів ")).repeated(7).left(244);
    // The row is given a bare pointer, so the bytes need a variable that lives until the load is
    // done.
    const QByteArray utf8 = longName.toUtf8();
    GridFixtures::load(m_table, {{utf8.constData(), 1, 1, {}}, {"Коротка", 1, 1, {}}});
    QApplication::processEvents();
    GridModel& model = m_view->gridModel();
    GridItemDelegate& delegate = m_view->gridDelegate();
    const QModelIndex wrapped = model.index(0, s(Name));  // "Загальноосвітня…" sorts before "Коротка"
    const QModelIndex shortCell = model.index(1, s(Name));
    QCOMPARE(wrapped.data().toString(), longName);

    // The delegate counts the lines the whole text needs, beyond the four that the row may show.
    QVERIFY(delegate.lineCount(wrapped) > m_view->maxLinesPerRow());
    QCOMPARE(delegate.lineCount(shortCell), 1);
    const int line = m_view->visualRect(shortCell).height();
    const int wrappedHeight = m_view->visualRect(wrapped).height();
    // Not exactly four times, since the height of a one-line row may include margins that do not
    // repeat for each line. With a 17 px row the wrapped one must be 52 to 84 px.
    QVERIFY2(wrappedHeight > 3 * line && wrappedHeight < 5 * line,
             qPrintable(QStringLiteral("%1 against %2").arg(wrappedHeight).arg(line)));
    QVERIFY(delegate.textCut(wrapped));  // the rest is cut: the hint shows the whole name
    QVERIFY(!delegate.textCut(shortCell));

    // A wider column takes fewer lines.
    m_window->resize(1800, 400);
    // "Назва" gets part of the extra width, so the same text needs a lower row.
    QApplication::processEvents();
    QVERIFY(m_view->visualRect(wrapped).height() < wrappedHeight);
}

void tst_GridView::focusFollowsRebinding()
{
    GridDataController& c = m_view->controller();
    m_view->setFocusedRow(3);
    // A row is a place on the screen, a record a place in the table; the record is what stays the
    // same when rows are rebuilt.
    const int record = c.row(3).record;
    QCOMPARE(m_table.currentRecord(), record);  // the table's current record follows the focus
    m_table.UpdateFilters();                    // a refresh of the same table keeps the focused record
    QCOMPARE(c.row(m_view->focusedRow()).record, record);

    TDataSource other(&m_other);
    c.setDataSource(&other);
    // A different table has no use for the old record, so the focus starts at its first row.
    QCOMPARE(m_view->focusedRow(), 0);
    QCOMPARE(c.displayText(0, Name), QStringLiteral("Друга"));
    // This also detaches the view from `other`, a local that is about to go. Without rows the
    // focus is -1, not 0.
    c.setDataSource(nullptr);
    QCOMPARE(m_view->focusedRow(), -1);
    QCOMPARE(m_view->gridModel().rowCount(), 0);
}

void tst_GridView::userSizesTheResizableColumn()
{
    GridHeaderView& h = m_view->bandedHeader();
    const int available = m_view->viewport()->width();
    // Adds up the sections as they are at the moment of the call; Key is left out, having none.
    auto total = [&] {
        int sum = 0;
        for (int c = Name; c < ColumnCount; ++c)
            sum += h.sectionSize(s(Column(c)));
        return sum;
    };
    QCOMPARE(total(), available);
    // The user widens "Назва": it keeps that width, the others share the rest.
    h.resizeSection(s(Name), 300);
    QCOMPARE(h.sectionSize(s(Name)), 300);
    QCOMPARE(total(), available);
    // Never below its minimum.
    h.resizeSection(s(Name), 100);
    // 100 px were asked for and 240 given, the minimum set in init.
    QCOMPARE(h.sectionSize(s(Name)), 240);
    QCOMPARE(total(), available);
    // So wide that the others keep their minimums: the view scrolls.
    h.resizeSection(s(Name), available);
    QCOMPARE(h.sectionSize(s(Type)), 100);
    QCOMPARE(h.sectionSize(s(SecondPercent)), 60);
    QApplication::processEvents();
    QVERIFY(m_view->horizontalScrollBar()->isVisible());
}

void tst_GridView::viewOnAnUnopenedTabFitsWhenOpened()
{
    // A view on a tab behind another is sized and changed out of sight; each
    // time its tab opens, its columns fill its width and its header sits
    // right above its rows.
    QTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("first"));
    // Adding the view to the tabs takes it out of m_window. It is deleted with `tabs` at the end
    // of this test, so m_view must not be used after that.
    tabs.addTab(m_view, QStringLiteral("grid"));
    tabs.resize(600, 400);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    QVERIFY(!m_view->isVisible());
    const GridHeaderView& h = m_view->bandedHeader();
    // QVERIFY2 leaves just the lambda when it fails, but the failure is still recorded; `when`
    // tells which opening it was.
    const auto laidOut = [&](const char* when) {
        tabs.setCurrentIndex(1);
        QApplication::processEvents();
        int total = 0;
        for (int c = Name; c < ColumnCount; ++c)
            total += h.isSectionHidden(s(Column(c))) ? 0 : h.sectionSize(s(Column(c)));
        QVERIFY2(total == m_view->viewport()->width(), when);
        QVERIFY2(h.height() == h.bandStripHeight() + h.captionHeight(), when);
        // The header's bottom() is its last pixel, so the rows begin one below it.
        QVERIFY2(h.geometry().bottom() + 1 == m_view->viewport()->geometry().top(), when);
    };
    laidOut("opened first");
    // Changed while its tab is closed, at the size it keeps.
    tabs.setCurrentIndex(0);
    // Both changes need a new layout: a column less leaves width to share out, and the longer
    // caption may need more lines. The tab keeps its size, so no resize comes to trigger it.
    m_view->controller().setColumnVisible(Participants, false);
    m_view->controller().setBandCaption(0, QStringLiteral("Навчальний заклад, його тип і район"));
    laidOut("opened again");
}

void tst_GridView::copiesFocusedRowWithCaptions()
{
    m_view->setFocusedRow(0);  // "Базова школа"
    QTest::keyClick(m_view, Qt::Key_C, Qt::ControlModifier);
    // A line of captions, then the row, with tabs between cells and a newline after each line. The
    // hidden key is left out. The two percentages differ in decimals because the second has no
    // format of its own.
    const QString expected = QStringLiteral("Назва\tТип\tвзяли участь\tвід 100 до 123.5\tвід 124 до 135.5\n"
                                            "Базова школа\t9\t1258\t100.00\t0.0000\n");
    QCOMPARE(m_view->focusedRowText(), expected);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    m_view->controller().setDataSource(nullptr);
    QVERIFY(m_view->focusedRowText().isEmpty());
}

void tst_GridView::parityCountsTheDataRowsShown()
{
    GridDataController& c = m_view->controller();
    GridModel& model = m_view->gridModel();
    const GridViewStyles styles = GridFixtures::viewStyles();
    // The focus sits on row 0, so rows 1 and 2 show their parity colours.
    m_view->setFocusedRow(0);
    auto background = [&](int row) {
        const QRect r = m_view->visualRect(model.index(row, s(Participants)));
        return QColor(viewportImage().pixel(r.left() + 1, r.top() + 1));
    };
    // The record number is kept because the filter changes the row: the lyceum goes from row 2 to
    // row 1.
    const int lyceum = c.row(2).record;  // "Базова", "ГІРСЬКА ГІМНАЗІЯ", "Гірський ліцей", …
    QCOMPARE(c.displayText(2, Name), QStringLiteral("Гірський ліцей"));
    QCOMPARE(background(2), *styles.even.background);
    // The user's filter hides the row above: the lyceum moves up and turns odd.
    c.setUserFilter([](const GridRecordSource& source, int record) {
        return source.value(record, Name).toString() != QStringLiteral("ГІРСЬКА ГІМНАЗІЯ");
    });
    const int row = c.rowOfRecord(lyceum);
    QCOMPARE(row, 1);
    QCOMPARE(m_view->dataRowPosition(row), 1);
    QCOMPARE(background(row), *styles.odd.background);
    // The style API says what is painted.
    QCOMPARE(m_view->cellStyle(m_view->dataRowPosition(row), Participants).background, *styles.odd.background);
    // Row 0 is still focused after filtering and is painted in the focused style, not the even
    // one.
    QCOMPARE(background(0), m_view->focusedCellStyle(Participants).background);
    QCOMPARE(m_view->focusedCellStyle(Participants).text, *styles.focused.textColor);
}

void tst_GridView::searchDroppedOnFocusOut()
{
    GridModel& model = m_view->gridModel();
    typeText(m_view, QStringLiteral("дуб"));
    QCOMPARE(m_view->searchText(), QStringLiteral("дуб"));
    const QRect cell = m_view->visualRect(model.index(m_view->focusedRow(), s(Name)));
    QVERIFY(redPixels(viewportImage(), cell) > 0);
    m_window->findChild<QLineEdit*>()->setFocus();
    QApplication::processEvents();
    QVERIFY(m_view->searchText().isEmpty());
    // The same cell is looked at as before, so the red must have been painted over, not just
    // scrolled or moved away.
    QCOMPARE(redPixels(viewportImage(), cell), 0);
    // Back in the grid, a new search starts from scratch.
    m_view->setFocus();
    // Had the old text survived, this would have made "дубя".
    typeText(m_view, QStringLiteral("я"));
    QCOMPARE(m_view->searchText(), QStringLiteral("я"));
}

void tst_GridView::resizableBandEdgeResizesItsColumn()
{
    GridHeaderView& h = m_view->bandedHeader();
    const int name = h.sectionSize(s(Name));
    const QRect band0 = h.bandRect(s(Name));
    // The last pixel of the band, halfway down the strip: on the band's own edge, above the column
    // captions.
    const QPoint edge(band0.right(), h.bandStripHeight() / 2);
    // Over band 0's right edge; "Тип" is fixed, so the drag sizes "Назва".
    QTest::mousePress(h.viewport(), Qt::LeftButton, Qt::NoModifier, edge);
    // Press, move and release are sent separately, as a drag needs; the column must grow by
    // exactly the 40 px travelled.
    QTest::mouseMove(h.viewport(), edge + QPoint(40, 0));
    QTest::mouseRelease(h.viewport(), Qt::LeftButton, Qt::NoModifier, edge + QPoint(40, 0));
    QCOMPARE(h.sectionSize(s(Name)), name + 40);
    // A band that is not resizable has no grip: dragging its edge changes nothing.
    const QRect total = h.bandRect(s(Participants));
    const int participants = h.sectionSize(s(Participants));
    const QPoint totalEdge(total.right(), h.bandStripHeight() / 2);
    QTest::mousePress(h.viewport(), Qt::LeftButton, Qt::NoModifier, totalEdge);
    QTest::mouseMove(h.viewport(), totalEdge + QPoint(30, 0));
    QTest::mouseRelease(h.viewport(), Qt::LeftButton, Qt::NoModifier, totalEdge + QPoint(30, 0));
    QCOMPARE(h.sectionSize(s(Participants)), participants);
    // The second drag must not have reached "Назва" either.
    QCOMPARE(h.sectionSize(s(Name)), name + 40);
}

void tst_GridView::sortArrowPointsUpWhenAscending()
{
    GridHeaderView& h = m_view->bandedHeader();
    GridDataController& c = m_view->controller();
    auto grab = [&] { return h.viewport()->grab().toImage(); };
    // Without sort keys no arrow is drawn, which gives the image the sorted ones are compared
    // with.
    c.setSortKeys({});
    const QImage unsorted = grab();
    // The arrow is what sorting adds to the caption cell; an upward one has
    // more ink in its lower half, a downward one in its upper half.
    auto inkBelowMinusAbove = [&](const QImage& sorted) {
        const QRect cell(h.sectionViewportPosition(s(Name)), h.bandStripHeight(), h.sectionSize(s(Name)),
                         h.captionHeight());
        QList<QPoint> ink;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                if (sorted.pixel(x, y) != unsorted.pixel(x, y))
                    ink.append({x, y});
            }
        }
        // No difference at all means no arrow; 0 then fails both the check for above and the one
        // for below zero.
        if (ink.isEmpty())
            return 0;
        int top = ink.front().y();
        int bottom = top;
        for (const QPoint& p : std::as_const(ink)) {
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        int balance = 0;
        // Heights are doubled to avoid halves. For ink from y 10 to 14 the sum is 24: a pixel at
        // 13 counts 1, one at 11 counts -1, and one at 12, the middle, nothing.
        for (const QPoint& p : std::as_const(ink))
            balance += 2 * p.y() > top + bottom ? 1 : (2 * p.y() < top + bottom ? -1 : 0);
        return balance;
    };
    c.sortColumnAlone(Name, Qt::AscendingOrder);
    QVERIFY2(inkBelowMinusAbove(grab()) > 0, "ascending draws ▲");
    c.sortColumnAlone(Name, Qt::DescendingOrder);
    QVERIFY2(inkBelowMinusAbove(grab()) < 0, "descending draws ▼");
}

void tst_GridView::geometryInUnscrolledCoordinates()
{
    m_window->resize(400, 400);  // narrower than the minimums: the view scrolls
    QApplication::processEvents();
    GridHeaderView& h = m_view->bandedHeader();
    // Scrolled to the end, because at offset 0 viewport and unscrolled coordinates would be the
    // same and the test would prove nothing.
    m_view->horizontalScrollBar()->setValue(m_view->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    QVERIFY(h.offset() > 0);
    const QList<GridBandCell> cells = m_view->bandCells();
    QCOMPARE(cells.size(), 3);
    QCOMPARE(cells[0].columns, QList<int>({Name, Type}));
    // Still 0 although the view is scrolled: bandCells() counts from the start of the columns, not
    // from the visible edge.
    QCOMPARE(cells[0].rect.left(), 0);
    QCOMPARE(cells[0].rect.width(), h.sectionSize(s(Name)) + h.sectionSize(s(Type)));
    QCOMPARE(cells[2].caption, QStringLiteral("% абітурієнтів, які отримали відповідний результат"));
    QCOMPARE(cells[2].rect.right() + 1, h.length());
    // The header's own rectangle is in viewport coordinates. A band at 400 with an offset of 130
    // is drawn at 270.
    QCOMPARE(h.bandRect(s(FirstPercent)).left(), cells[2].rect.left() - h.offset());
    QCOMPARE(m_view->columnHeaderRect(Participants),
             QRect(cells[1].rect.left(), h.bandStripHeight(), h.sectionSize(s(Participants)), h.captionHeight()));
    QVERIFY(m_view->columnHeaderRect(Key).isNull());

    // A column moved on screen inside its band keeps the band in one cell.
    h.moveSection(h.visualIndex(s(FirstPercent)), h.visualIndex(s(SecondPercent)));
    const QList<GridBandCell> moved = m_view->bandCells();
    QCOMPARE(moved.size(), 3);
    // Columns are listed as they stand on the screen, so the two have changed places.
    QCOMPARE(moved[2].columns, QList<int>({SecondPercent, FirstPercent}));
    QCOMPARE(m_view->shownColumns(), QList<int>({Name, Type, Participants, SecondPercent, FirstPercent}));

    // Row heights as laid out, also for rows off screen.
    for (int row = 0; row < m_view->controller().rowCount(); ++row)
        QCOMPARE(m_view->rowPixelHeight(row), m_view->visualRect(m_view->gridModel().index(row, s(Name))).height());
}

void tst_GridView::viewSettingsSurviveRebinding()
{
    GridDataController& c = m_view->controller();
    GridHeaderView& h = m_view->bandedHeader();
    // Sort, alignment, visibility and a user's width are all changed from what init set, so a
    // return to the defaults would show.
    c.sortColumnAlone(Participants, Qt::DescendingOrder);
    c.setColumnAlignment(Name, Qt::AlignHCenter);
    c.setColumnVisible(Type, false);
    h.resizeSection(s(Name), 300);
    QVERIFY(h.isSectionHidden(s(Type)));

    TDataSource other(&m_other);
    // Through another table, then none, then back. The last step also lets go of `other` before it
    // is destroyed.
    c.setDataSource(&other);
    c.setDataSource(nullptr);
    c.setDataSource(&m_source);
    QCOMPARE(c.sortKeys(), QList<GridSortKey>({{Participants, Qt::DescendingOrder}}));
    // The kept key is also applied to the rows bound again: the largest number comes first.
    QCOMPARE(c.displayText(0, Participants), QStringLiteral("1258"));
    // Masked, because just the horizontal part was set; the model adds the vertical centring when
    // it answers for a cell.
    QCOMPARE(c.column(Name).alignment & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(m_view->gridModel().index(0, s(Name)).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignHCenter | Qt::AlignVCenter));
    QVERIFY(h.isSectionHidden(s(Type)));
    QCOMPARE(h.sectionSize(s(Name)), 300);
    // A hidden column leaves the clipboard too.
    m_view->setFocusedRow(0);
    QVERIFY(!m_view->focusedRowText().contains(QStringLiteral("Тип")));
}

// After new rows, a shown view can finish its layout at once, so that one
// paint shows it: the scroll bar the rows need is there, and the columns
// fill the narrower width, before the event loop runs.
void tst_GridView::newRowsAreLaidOutBeforeTheNextPaint()
{
    // The six rows of init fit into the window, so a scroll bar later on comes from the new rows.
    QVERIFY(!m_view->verticalScrollBar()->isVisible());
    TMemTable many("mdUKR", GridFixtures::resultFields());
    std::vector<GridFixtures::Result> rows;
    // The rows hold bare pointers into these strings, so the strings are kept here until the load
    // is done.
    std::vector<QByteArray> names;
    for (int i = 0; i < 60; ++i)
        names.push_back("Школа №" + QByteArray::number(i));
    for (const QByteArray& name : names)
        rows.push_back({name.constData()});
    GridFixtures::load(many, rows);
    TDataSource source(&many);
    const int wide = m_view->viewport()->width();

    m_view->controller().setDataSource(&source);
    // Called in place of processEvents(): the checks that follow must hold without the event loop
    // having run.
    m_view->finishPendingLayout();
    QVERIFY(m_view->verticalScrollBar()->isVisible());
    // The scroll bar takes its width from the viewport, and the columns must be fitted to what is
    // left, not to the old width.
    QVERIFY(m_view->viewport()->width() < wide);
    int total = 0;
    for (int c = Name; c < ColumnCount; ++c)
        total += m_view->bandedHeader().sectionSize(s(Column(c)));
    QCOMPARE(total, m_view->viewport()->width());

    QApplication::processEvents();  // nothing is left to change
    QVERIFY(m_view->verticalScrollBar()->isVisible());
    QCOMPARE(m_view->viewport()->width(), total);
    // `source` and `many` are locals, so the view goes back to the member source before they are
    // destroyed.
    m_view->controller().setDataSource(&m_source);
}

QTEST_MAIN(tst_GridView)
#include "tst_GridView.moc"
