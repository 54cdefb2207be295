#include "GridFixtures.h"
#include "GridFonts.h"
#include "SubjectGrid.h"
#include "TDataSource.h"
#include "TMemTable.h"
#include "TStyleRepository.h"
#include "view/GridHeaderView.h"
#include "view/GridView.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <map>

using Columns = QList<int>;
Q_DECLARE_METATYPE(Columns)

namespace {

using S = SubjectGrid;

// The grid's width in a window of 1,280 pixels: maximised beside the tree,
// too narrow for the columns' minimums (the grid scrolls), and with the tree
// collapsed, wide enough for every column to fill.
constexpr int kBesideTheTree = 985;
constexpr int kWholeWindow = 1280;
constexpr int kHeight = 600;  // room for every row: no vertical scroll bar

using Widths = std::map<int, int>;  // by column

}  // namespace

// Grouping, hiding and showing columns of a subject grid, checked from the
// view's public geometry: the columns shown lie side by side from the left
// edge and fill the view (or, when their minimums do not fit, keep their own
// widths and scroll), nothing hidden or grouped takes room, and taking the
// change back gives every column the width it had.
class tst_SubjectGridLayout final : public QObject
{
    Q_OBJECT

public:
    tst_SubjectGridLayout()
        : m_types(QStringLiteral("mdSCType"), GridFixtures::typeFields()),
          m_schools(QStringLiteral("mdMAT"), GridFixtures::resultFields()), m_typeSource(&m_types),
          m_schoolSource(&m_schools), m_styles(TStyleRepository::standard())
    {}

private slots:
    void initTestCase();
    void changeTakenBack_data();
    void changeTakenBack();

private:
    static Widths widthsShown(const GridView& view);
    static void checkLayout(const GridView& view, const char* when, const Widths& userWidths = {});
    // The widths of a grid just bound at `width`, where the user then sets
    // the name's width (0: not).
    Widths untouchedWidths(int width, int nameWidth);

    TMemTable m_types;
    TMemTable m_schools;
    TDataSource m_typeSource;
    TDataSource m_schoolSource;
    TStyleRepository m_styles;
};

void tst_SubjectGridLayout::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    GridFonts::install();
    GridFixtures::loadTypes(m_types, GridFixtures::someTypes());
    GridFixtures::load(m_schools, {
                                      {"Ліцей №1", 9, 120, {100000}},
                                      {"Гімназія «Світоч»", 8, 31, {200000}},
                                      {"Середня школа №2", 1, 7, {0}},
                                      {"Спеціалізована школа", 3, 12, {1000000}},
                                  });
}

Widths tst_SubjectGridLayout::widthsShown(const GridView& view)
{
    Widths widths;
    for (const int column : view.shownColumns())
        widths[column] = view.columnHeaderRect(column).width();
    return widths;
}

void tst_SubjectGridLayout::checkLayout(const GridView& view, const char* when, const Widths& userWidths)
{
    const GridDataController& c = view.controller();
    int right = 0;
    int minimums = 0;
    for (const int column : view.shownColumns()) {
        const QRect rect = view.columnHeaderRect(column);
        QVERIFY2(rect.left() == right, when);  // from the left edge, side by side
        QVERIFY2(rect.width() >= c.column(column).minWidth, when);
        right = rect.right() + 1;
        if (const auto user = userWidths.find(column); user != userWidths.end()) {
            QVERIFY2(rect.width() == user->second, when);
            minimums += user->second;
        } else {
            minimums += c.column(column).minWidth;
        }
    }
    for (int column = S::SCName; column < c.columnCount(); ++column) {
        if (!c.column(column).visible || c.isGrouping(column))
            QVERIFY2(view.columnHeaderRect(column).isEmpty(), when);
    }
    // Nothing beyond the columns shown: the header, the band cells and the
    // rows end with the last one.
    QVERIFY2(view.bandedHeader().length() == right, when);
    for (const GridBandCell& band : view.bandCells()) {
        QVERIFY2(!band.columns.isEmpty(), when);
        QVERIFY2(band.rect.left() == view.columnHeaderRect(band.columns.front()).left(), when);
    }
    const int available = view.viewport()->width();
    if (minimums <= available) {
        QVERIFY2(right == available, when);
        QVERIFY2(!view.horizontalScrollBar()->isVisible(), when);
    } else {  // too narrow: every column at its minimum (or the user's width), scrolled
        QVERIFY2(right == minimums, when);
        QVERIFY2(view.horizontalScrollBar()->isVisible(), when);
    }
}

Widths tst_SubjectGridLayout::untouchedWidths(int width, int nameWidth)
{
    SubjectGrid grid(m_styles, &m_typeSource, true);
    grid.resize(width, kHeight);
    grid.show();
    if (!QTest::qWaitForWindowExposed(&grid))
        return {};
    grid.bind(&m_schoolSource);
    QApplication::processEvents();
    if (nameWidth > 0) {
        grid.view().bandedHeader().resizeSection(grid.view().sectionOfColumn(S::SCName), nameWidth);
        QApplication::processEvents();
    }
    return widthsShown(grid.view());
}

void tst_SubjectGridLayout::changeTakenBack_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<Columns>("grouped");    // in this order
    QTest::addColumn<Columns>("hidden");     // in the field chooser
    QTest::addColumn<Columns>("ungrouped");  // in this order, then the hidden shown again
    QTest::addColumn<int>("nameWidth");      // set by the user while changed; 0 for none
    QTest::addColumn<int>("widthAfter");     // the grid's width from the change on; 0 for unchanged

    for (const int width : {kBesideTheTree, kWholeWindow}) {
        const auto row = [width](const char* name) -> QTestData& {
            return QTest::addRow("%s, %d px", name, width) << width;
        };
        row("group one column") << Columns{S::ScTypeID} << Columns{} << Columns{S::ScTypeID} << 0 << 0;
        row("group the whole first band")
            << Columns{S::ScTypeID, S::SCName} << Columns{} << Columns{S::SCName, S::ScTypeID} << 0 << 0;
        row("group two, ungroup in the same order")
            << Columns{S::ScTypeID, S::SCName} << Columns{} << Columns{S::ScTypeID, S::SCName} << 0 << 0;
        row("group five, ungroup in another order")
            << Columns{S::C, S::C1Per, S::C10Per, S::ScTypeID, S::SCName} << Columns{}
            << Columns{S::ScTypeID, S::C10Per, S::SCName, S::C, S::C1Per} << 0 << 0;
        row("hide the name") << Columns{} << Columns{S::SCName} << Columns{} << 0 << 0;
        row("hide the whole first band") << Columns{} << Columns{S::SCName, S::ScTypeID} << Columns{} << 0 << 0;
        row("hide the band of one column") << Columns{} << Columns{S::C} << Columns{} << 0 << 0;
        row("group one, hide another") << Columns{S::ScTypeID} << Columns{S::C} << Columns{S::ScTypeID} << 0 << 0;
        row("the name resized while grouped") << Columns{S::ScTypeID} << Columns{} << Columns{S::ScTypeID} << 400 << 0;
    }
    // Both widths wide enough for every column above its minimum.
    QTest::newRow("the grid narrowed while grouped")
        << kWholeWindow << Columns{S::ScTypeID, S::SCName} << Columns{} << Columns{S::SCName, S::ScTypeID} << 0 << 1200;
    QTest::newRow("the grid widened while hidden")
        << kWholeWindow << Columns{} << Columns{S::SCName} << Columns{} << 0 << 1700;
}

void tst_SubjectGridLayout::changeTakenBack()
{
    QFETCH(int, width);
    QFETCH(Columns, grouped);
    QFETCH(Columns, hidden);
    QFETCH(Columns, ungrouped);
    QFETCH(int, nameWidth);
    QFETCH(int, widthAfter);
    SubjectGrid grid(m_styles, &m_typeSource, true);
    grid.resize(width, kHeight);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.bind(&m_schoolSource);
    QApplication::processEvents();
    GridView& view = grid.view();
    GridDataController& c = view.controller();
    Widths userWidths;
    // Each state checked; the first fault ends the case.
    const auto laidOut = [&](const char* when) {
        checkLayout(view, when, userWidths);
        return !QTest::currentTestFailed();
    };
    if (!laidOut("at start"))
        return;
    const Widths before = widthsShown(view);

    for (const int column : grouped) {
        QVERIFY(view.groupByColumn(column));
        QApplication::processEvents();
        if (!laidOut("grouped"))
            return;
    }
    for (const int column : hidden) {
        c.setColumnVisible(column, false);
        QApplication::processEvents();
        if (!laidOut("hidden"))
            return;
    }
    if (nameWidth > 0) {
        view.bandedHeader().resizeSection(view.sectionOfColumn(S::SCName), nameWidth);
        QApplication::processEvents();
        userWidths[S::SCName] = nameWidth;
        if (!laidOut("resized by the user"))
            return;
    }
    if (widthAfter > 0) {
        grid.resize(widthAfter, kHeight);
        QApplication::processEvents();
        if (!laidOut("at another width"))
            return;
    }
    for (const int column : ungrouped) {
        c.ungroup(column);
        QApplication::processEvents();
        if (!laidOut("ungrouped"))
            return;
    }
    for (const int column : hidden) {
        c.setColumnVisible(column, true);
        QApplication::processEvents();
        if (!laidOut("shown again"))
            return;
    }

    // Every column as wide as in a grid that was never changed, at the same
    // width and with the same width set by the user: unchanged in between,
    // the widths from before.
    const Widths after = widthsShown(view);
    QCOMPARE(after, untouchedWidths(widthAfter > 0 ? widthAfter : width, nameWidth));
    if (widthAfter == 0 && nameWidth == 0)
        QCOMPARE(after, before);
}

QTEST_MAIN(tst_SubjectGridLayout)
#include "tst_SubjectGridLayout.moc"
