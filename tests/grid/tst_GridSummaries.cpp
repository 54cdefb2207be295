/*
 * Runs a real GridView over small in-memory tables and checks summaries wherever they appear: in
 * the footer, in group rows, in group footers, in the popup menus and in the order of groups.
 * Summaries are set on the view's GridDataController, and the results are read back from the
 * controller, the footer widget, the model, the menus or the painted viewport. The tables and data
 * sources live as long as the test object, while init() builds a new view for each run and loads
 * the same five schools. Tests that look at geometry or pixels process pending events first.
 */
#include "GridFixtures.h"
#include "GridFonts.h"
#include "GridViewFixture.h"
#include "SchoolColumns.h"
#include "TDataSource.h"
#include "texts/GridTextRegistry.h"
#include "TMemTable.h"
#include "view/GridFooter.h"
#include "view/GridHeaderView.h"
#include "view/GridPopupMenu.h"
#include "view/GridView.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include <memory>

using Rows = std::vector<GridFixtures::Result>;
// QTest::addColumn and QFETCH handle these two types through the metatype system, which is why
// they are declared here, outside the anonymous namespace.
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(GridSummaryKind)

namespace {

using namespace GridFixtures::Unkeyed;

// Three lyceums and two gymnasiums; percentages in ten-thousandths.
const Rows kSchools{
    {"Перша", 9, 12, {827036}},    {"Друга", 9, 1258, {220153}}, {"Третя", 9, 30, {1261}},
    {"Четверта", 8, 7, {1000000}}, {"П'ята", 8, 5, {0}},
};

}  // namespace

// The footer, the group footers and their summaries, and groups sorted by a
// summary, over small tables in a banded view.
class tst_GridSummaries final : public QObject
{
    Q_OBJECT

public:
    // Both data sources are built with the address of a table, so the tables must be declared, and
    // thereby constructed, before them.
    tst_GridSummaries()
        : m_types(QStringLiteral("mdSCType"), GridFixtures::typeFields()),
          m_table(QStringLiteral("mdUKR"), GridFixtures::resultFields()), m_typeSource(&m_types), m_source(&m_table)
    {}

private slots:
    // Qt Test calls initTestCase once, and init and cleanup around each test function and each
    // data row, so settings made on a view do not carry over to the next case.
    void initTestCase();
    void init();
    void cleanup();
    void summaries_data();
    void summaries();
    void kindsOfferedByColumn();
    void footerShowsAlignedAndReadable();
    void footerMenuSetsTheSummary();
    void groupSummariesInGroupRowsAndFooters();
    void groupFootersFollowGrouping();
    void copiesAGroupFooterAsItShows();
    void rightClickedGroupFooterIsDrawnFocused();
    void groupOrderStaysWithItsColumn();
    void groupsSortedBySummary();

private:
    void showRows(const Rows& rows);

    // The declaration order matters at destruction, which runs backwards: the view goes first,
    // then the sources, then the tables they point to.
    TMemTable m_types;
    TMemTable m_table;
    TDataSource m_typeSource;
    TDataSource m_source;
    std::unique_ptr<GridView> m_view;
};

void tst_GridSummaries::initTestCase()
{
    QLocale::setDefault(QLocale::c());  // "," groups thousands, "." before decimals
    GridFonts::install();
    GridFixtures::loadTypes(m_types, GridFixtures::someTypes());
    // Only the texts for sum and average are replaced. Expected menus therefore mix these with the
    // built-in "Min", "Max", "Count" and "None". The registry is shared by the whole program, so
    // setting it once is enough.
    GridTextRegistry::replace(GridText::FooterMenuSum, QStringLiteral("Сума"));
    GridTextRegistry::replace(GridText::FooterMenuAverage, QStringLiteral("Середнє значення"));
}

void tst_GridSummaries::init()
{
    m_view = std::make_unique<GridView>();
    GridDataController& c = m_view->controller();
    QList<GridColumn> columns = GridFixtures::schoolColumnsWithoutKey(&m_typeSource);
    // The widths add up to 440 pixels, which fits the 600-pixel view. The footer test later
    // narrows the view to 250 to force sideways scrolling.
    GridFixtures::setWidths(columns, {200, 120, 60, 60});
    columns[Participants].alignment = Qt::AlignRight | Qt::AlignVCenter;
    columns[FirstPercent].alignment = Qt::AlignRight | Qt::AlignVCenter;
    c.setColumns(columns);
    // Sorting by name fixes the order of rows inside groups, on which the expected positions
    // depend.
    c.setDefaultSort({{Name, Qt::AscendingOrder}});
    m_view->resize(600, 400);
    m_view->show();
    // Geometry, mouse clicks and grabbed images need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    showRows(kSchools);
}

void tst_GridSummaries::cleanup()
{
    m_view.reset();
}

// Replaces the table's rows and hands the source to the controller again. It runs in init() and
// once more in summaries(), where the rows of the data case take the place of the five schools.
void tst_GridSummaries::showRows(const Rows& rows)
{
    GridFixtures::load(m_table, rows);
    m_source.setDataSet(&m_table);
    m_view->controller().setDataSource(&m_source);
}

// Expected values are the formatted texts, not the raw numbers, so the cases also fix decimals,
// separators and rounding. An empty text means that no summary is shown.
void tst_GridSummaries::summaries_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<bool>("filteredToNothing");
    QTest::addColumn<int>("column");
    QTest::addColumn<GridSummaryKind>("kind");
    QTest::addColumn<QString>("shown");

    using K = GridSummaryKind;
    // 12 + 1258 + 30 + 7 + 5 = 1312, shown without a thousands separator, unlike the sums of
    // decimals.
    QTest::newRow("sum of integers") << kSchools << false << int(Participants) << K::Sum << "1312";
    QTest::newRow("min of integers") << kSchools << false << int(Participants) << K::Min << "5";
    QTest::newRow("max of integers, no separator") << kSchools << false << int(Participants) << K::Max << "1258";
    // 1312 / 5 = 262.4. An average gets two decimals even over an integer column.
    QTest::newRow("average of integers") << kSchools << false << int(Participants) << K::Average << "262.40";
    QTest::newRow("count") << kSchools << false << int(Participants) << K::Count << "5";
    // The lookup column offers a count, since counting does not need the values to be numbers.
    QTest::newRow("count of a lookup column") << kSchools << false << int(Type) << K::Count << "5";
    // 82.7036 + 22.0153 + 0.1261 + 100 + 0 = 204.8450 exactly; in doubles 204.84499…
    QTest::newRow("sum of decimals, exact") << kSchools << false << int(FirstPercent) << K::Sum << "204.85";
    QTest::newRow("min of decimals") << kSchools << false << int(FirstPercent) << K::Min << "0.00";
    QTest::newRow("max of decimals") << kSchools << false << int(FirstPercent) << K::Max << "100.00";
    // 204.845 / 5 = 40.969, rounded once.
    QTest::newRow("average of decimals") << kSchools << false << int(FirstPercent) << K::Average << "40.97";
    QTest::newRow("average rounds half away from zero")
        << Rows{{"А", 9, 1, {1}}, {"Б", 9, 2, {2}}} << false << int(Participants) << K::Average << "1.50";
    // Ten values of 999999 and one of 99999 add up to 10099989 ten-thousandths. Rounding to two
    // decimals carries over into the thousands.
    QTest::newRow("sum groups thousands")
        << Rows{{"А", 9, 1, {999999}}, {"Б", 9, 1, {999999}}, {"В", 9, 1, {999999}}, {"Г", 9, 1, {99999}},
                {"Ґ", 9, 1, {999999}}, {"Д", 9, 1, {999999}}, {"Е", 9, 1, {999999}}, {"Є", 9, 1, {999999}},
                {"Ж", 9, 1, {999999}}, {"З", 9, 1, {999999}}, {"И", 9, 1, {999999}}}
        << false << int(FirstPercent) << K::Sum << "1,010.00";  // 1009.9989
    QTest::newRow("sum, empty view") << Rows{} << false << int(Participants) << K::Sum << "";
    // With no rows at all the count is empty too, not "0".
    QTest::newRow("count, empty view") << Rows{} << false << int(Participants) << K::Count << "";
    QTest::newRow("average, filtered to nothing") << kSchools << true << int(FirstPercent) << K::Average << "";
    const Rows nulls{{"А", 9, 0, {1}, "0100000001", "0100000000", 0, true},
                     {"Б", 9, 0, {2}, "0100000001", "0100000000", 0, true}};
    // The last field of these rows marks the participants as null, so there is nothing to average
    // or add, and the result is empty instead of 0. The count goes by rows and still gives 2.
    QTest::newRow("average over nulls only") << nulls << false << int(Participants) << K::Average << "";
    QTest::newRow("sum over nulls only") << nulls << false << int(Participants) << K::Sum << "";
    QTest::newRow("count counts null rows too") << nulls << false << int(Participants) << K::Count << "2";
    QTest::newRow("none") << kSchools << false << int(Participants) << K::None << "";
}

// Checks one kind of summary on one column, first in the footer and then, where it applies, in a
// group. The filter is set before the summary, so the footer has to work from the filtered rows.
void tst_GridSummaries::summaries()
{
    QFETCH(Rows, rows);
    QFETCH(bool, filteredToNothing);
    QFETCH(int, column);
    QFETCH(GridSummaryKind, kind);
    QFETCH(QString, shown);
    GridDataController& c = m_view->controller();
    showRows(rows);
    if (filteredToNothing)
        c.setUserFilter([](const GridRecordSource&, int) { return false; });
    c.setFooterSummary(column, kind);
    QCOMPARE(c.footerSummary(column), kind);
    QCOMPARE(c.summaryText(c.footerValue(column), column), shown);
    // The same kind per group, over one group holding every row.
    c.setGroupSummary(column, kind);
    c.groupBy(Type);
    // Group 0 equals the whole table only if the rows share one type. The five schools have types
    // 9 and 8 and skip this check; the cases with their own rows, such as the nulls, go through
    // it. Without rows there is no group to ask.
    if (!rows.empty() && !filteredToNothing && rows.front().type == rows.back().type)
        QCOMPARE(c.summaryText(c.groupValue(0, column), column), shown);
}

// Sum, min, max and average are for columns that show numbers. The type is stored as a number as
// well, but the user sees a looked-up name, so only count and none remain for it.
void tst_GridSummaries::kindsOfferedByColumn()
{
    using K = GridSummaryKind;
    const GridDataController& c = m_view->controller();
    for (const K kind : {K::Sum, K::Min, K::Max, K::Average}) {
        QVERIFY(c.canSummarise(Participants, kind));
        QVERIFY(c.canSummarise(FirstPercent, kind));
        QVERIFY(!c.canSummarise(Type, kind));  // shown through a lookup
        QVERIFY(!c.canSummarise(Name, kind));
    }
    for (const int col : {Name, Type, Participants, FirstPercent}) {
        QVERIFY(c.canSummarise(col, K::Count));
        QVERIFY(c.canSummarise(col, K::None));
    }
    // A kind a column does not offer is not taken.
    m_view->controller().setFooterSummary(Name, K::Sum);
    // The refused call leaves the column's earlier setting, here none, in place.
    QCOMPARE(c.footerSummary(Name), K::None);
}

void tst_GridSummaries::footerShowsAlignedAndReadable()
{
    GridDataController& c = m_view->controller();
    GridFooter& footer = m_view->footer();
    // Taken while the footer is hidden, to measure below how much height the rows give up.
    const int rowsBottom = m_view->viewport()->geometry().bottom();
    QVERIFY(!footer.isVisible());
    m_view->setFooterVisible(true);
    // The layout is updated through events, so the new geometry can be read only after they have
    // run.
    QApplication::processEvents();
    QVERIFY(footer.isVisible());
    // Below the rows, which give up its height.
    QCOMPARE(m_view->viewport()->geometry().bottom(), rowsBottom - footer.height());
    // QRect::bottom() is the last row of pixels inside the rectangle, so the + 1 means the footer
    // follows with no gap and no overlap.
    QCOMPARE(footer.geometry().top(), m_view->viewport()->geometry().bottom() + 1);

    c.setFooterSummary(Participants, GridSummaryKind::Sum);
    c.setFooterSummary(FirstPercent, GridSummaryKind::Average);
    QCOMPARE(footer.cellText(Participants), QStringLiteral("1312"));
    QCOMPARE(footer.cellText(FirstPercent), QStringLiteral("40.97"));
    QCOMPARE(footer.cellText(Name), QString());
    const GridHeaderView& header = m_view->bandedHeader();
    // Columns and header sections are numbered separately, so a column is mapped to its section
    // before the header is asked for a position.
    const int section = m_view->sectionOfColumn(FirstPercent);
    QCOMPARE(footer.cellRect(FirstPercent).left(), header.sectionViewportPosition(section));
    QCOMPARE(footer.cellRect(FirstPercent).width(), header.sectionSize(section));
    // A user filter changes the summaries.
    c.setUserFilter([](const GridRecordSource& source, int record) { return source.value(record, Type).toInt() == 8; });
    // Only the two schools of type 8 pass the filter: 7 + 5 = 12. The summary set earlier follows
    // without being set again.
    QCOMPARE(footer.cellText(Participants), QStringLiteral("12"));

    // Sideways, the cells follow the columns.
    m_view->resize(250, 400);
    QApplication::processEvents();
    QScrollBar* bar = m_view->horizontalScrollBar();
    // Without a scroll range the checks below would pass with nothing moved.
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    QCOMPARE(footer.cellRect(FirstPercent).left(), header.sectionViewportPosition(section));
    // Proves that the view really scrolled: the position in the viewport has fallen below the
    // position in the unscrolled header.
    QVERIFY(header.sectionViewportPosition(section) < header.sectionPosition(section));

    // A screen reader finds the footer by its name and reads the cells as shown.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&footer);
    QVERIFY(reader);
    QCOMPARE(reader->text(QAccessible::Name), GridTextRegistry::text(GridText::HeaderMenuFooter));
    QStringList read;
    for (int i = 0; i < reader->childCount(); ++i) {
        // Children marked invisible are left out, so the list holds only what a reader could find
        // on screen.
        if (!reader->child(i)->state().invisible)
            read << reader->child(i)->text(QAccessible::Name);
    }
    // Each cell reads its column and the kind of summary with the value.
    const QString sum = GridDataController::summaryName(GridSummaryKind::Sum);
    // The names come from the controller, so the expected texts use the same wording as the
    // summaries themselves.
    const QString average = GridDataController::summaryName(GridSummaryKind::Average);
    QVERIFY2(read.contains(QStringLiteral("взяли участь: %1 12").arg(sum)), qPrintable(read.join(QLatin1Char('|'))));
    QVERIFY(read.contains(QStringLiteral("від 100 до 123.5: %1 %2").arg(average, footer.cellText(FirstPercent))));
    m_view->setFooterVisible(false);
    QApplication::processEvents();
    QVERIFY(!footer.isVisible());
}

void tst_GridSummaries::footerMenuSetsTheSummary()
{
    GridPopupMenu popup(*m_view);
    GridDataController& c = m_view->controller();
    // Turns a menu into comparable lines: "~" in front marks a disabled item, "[x]" behind marks a
    // checked one, and a dash stands for a separator.
    auto describe = [](const QMenu& menu) {
        QStringList lines;
        for (const QAction* a : menu.actions()) {
            if (a->isSeparator())
                lines << QStringLiteral("—");
            else
                lines << (a->isEnabled() ? QString() : QStringLiteral("~")) + a->text()
                             + (a->isChecked() ? QStringLiteral(" [x]") : QString());
        }
        return lines;
    };
    c.setFooterSummary(Participants, GridSummaryKind::Sum);
    // The caller owns the menu that is built, hence the unique_ptr.
    const std::unique_ptr<QMenu> numbers(popup.buildFooterMenu(Participants, GridPopupMenu::SummaryPlace::Footer));
    QCOMPARE(describe(*numbers), (QStringList{"Сума [x]", "Min", "Max", "Count", "Середнє значення", "—", "None"}));
    const std::unique_ptr<QMenu> lookup(popup.buildFooterMenu(Type, GridPopupMenu::SummaryPlace::Footer));
    // Kinds the lookup column cannot offer stay in the menu but are disabled, so the positions are
    // the same for each column: 3 is the count and 4 the average.
    QCOMPARE(describe(*lookup), (QStringList{"~Сума", "~Min", "~Max", "Count", "~Середнє значення", "—", "None [x]"}));
    // Choosing an item sets the summary, in the footer or for the groups.
    lookup->actions().at(3)->trigger();
    QCOMPARE(c.footerSummary(Type), GridSummaryKind::Count);
    // The same menu built for a group footer writes to the group summary; the footer's own setting
    // for this column must stay at none.
    const std::unique_ptr<QMenu> groups(popup.buildFooterMenu(FirstPercent, GridPopupMenu::SummaryPlace::GroupFooter));
    groups->actions().at(4)->trigger();
    QCOMPARE(c.groupSummary(FirstPercent), GridSummaryKind::Average);
    QCOMPARE(c.footerSummary(FirstPercent), GridSummaryKind::None);
}

void tst_GridSummaries::groupSummariesInGroupRowsAndFooters()
{
    // The tester watches the model from here on and reports a test failure if grouping, footers or
    // sorting break the item model's rules.
    QAbstractItemModelTester tester(&m_view->gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    GridDataController& c = m_view->controller();
    c.groupBy(Type);
    c.setGroupSummary(Participants, GridSummaryKind::Sum);
    // Row 0 is the first group, since "гімназія" sorts before "ліцей". The number in brackets
    // counts its schools, and 7 + 5 gives the 12.
    QCOMPARE(c.groupText(0), QStringLiteral("Тип : гімназія (2)   взяли участь, Сума: 12"));
    // Record 0 is a lyceum, so the parent of its row is the lyceums' group; their sum is 12 + 1258
    // + 30 = 1300. Going through the record avoids fixed row numbers.
    QCOMPARE(c.groupText(c.row(c.rowOfRecord(0)).parent), QStringLiteral("Тип : ліцей (3)   взяли участь, Сума: 1300"));
    c.setGroupSummary(FirstPercent, GridSummaryKind::Average);
    // Two summaries, each named by its column.
    QCOMPARE(c.groupText(0), QStringLiteral("Тип : гімназія (2)   взяли участь, Сума: 12   від 100 до 123.5, "
                                            "Середнє значення: 50.00"));
    // The model gives the group text in its label section, and it has to be the very text the
    // controller builds.
    QCOMPARE(m_view->gridModel().index(0, m_view->gridModel().labelSection()).data().toString(), c.groupText(0));

    c.setGroupFootersShown(true);
    QVERIFY(c.groupFootersShown());
    // Looked up afresh, because switching the footers on adds rows and can move the groups.
    const int lyceum = c.row(c.rowOfRecord(0)).parent;
    const std::span<const int> children = c.children(lyceum);
    QCOMPARE(children.size(), std::size_t{4});  // three schools and the footer
    // A group's footer is the last of its children, a rule the later tests rely on to find it.
    const int footerRow = children.back();
    QCOMPARE(c.row(footerRow).kind, GridRowKind::GroupFooter);
    const GridModel& model = m_view->gridModel();
    QCOMPARE(model.indexOfDisplayRow(footerRow, m_view->sectionOfColumn(Participants)).data().toString(),
             QStringLiteral("1300"));
    // (82.7036 + 22.0153 + 0.1261) / 3 = 34.9483, rounded to 34.95.
    QCOMPARE(model.indexOfDisplayRow(footerRow, m_view->sectionOfColumn(FirstPercent)).data().toString(),
             QStringLiteral("34.95"));
    QVERIFY(model.indexOfDisplayRow(footerRow, m_view->sectionOfColumn(Name)).data().toString().isEmpty());
    // Footers are neither data rows nor counted in the rows' colouring.
    c.expandAll();
    // -1 means that the row has no place among the data rows, so a footer does not shift the
    // numbering of the schools after it.
    QCOMPARE(m_view->dataRowPosition(footerRow), -1);
    QCOMPARE(m_view->dataRowPosition(children.front()), 2);  // after the two gymnasiums
    QCOMPARE(c.displayRows().dataRowCount(), 5);
    // A re-sort keeps each footer under its group.
    c.sortColumnAlone(Participants, Qt::DescendingOrder);
    const int lyceumAfter = c.row(c.rowOfRecord(0)).parent;
    // Sorting by participants reorders the schools, while the footer has to stay last, although it
    // has a value in that column too.
    QCOMPARE(c.row(c.children(lyceumAfter).back()).kind, GridRowKind::GroupFooter);
}

// Keeps apart the stored setting and what is shown: footers show only while the setting is on and
// at least one column groups.
void tst_GridSummaries::groupFootersFollowGrouping()
{
    GridDataController& c = m_view->controller();
    c.setGroupFootersShown(true);  // kept while nothing groups
    QVERIFY(!c.groupFootersShown());
    QCOMPARE(c.rowCount(), 5);
    c.groupBy(Type);
    QVERIFY(c.groupFootersShown());
    // Two group rows, five schools and one footer for each group.
    QCOMPARE(c.rowCount(), 2 + 5 + 2);
    c.ungroup(Type);
    QVERIFY(!c.groupFootersShown());
    // Ungrouping removes the footer rows but not the setting, so only the explicit switch-off
    // below makes the next grouping come without them.
    QVERIFY(c.groupFootersSetting());
    QCOMPARE(c.rowCount(), 5);
    c.setGroupFootersShown(false);
    c.groupBy(Type);
    QCOMPARE(c.rowCount(), 2 + 5);
}

// A footer row carries summaries instead of a record, so the copied text has to be taken from its
// own cells.
void tst_GridSummaries::copiesAGroupFooterAsItShows()
{
    GridDataController& c = m_view->controller();
    c.groupBy(Type);
    c.setGroupSummary(Participants, GridSummaryKind::Sum);
    c.setGroupFootersShown(true);
    c.expandAll();
    const int lyceum = c.row(c.rowOfRecord(0)).parent;
    const int footerRow = c.children(lyceum).back();
    m_view->setFocusedRow(footerRow);
    QCOMPARE(m_view->focusedRow(), footerRow);
    // The footer's own cells, never the texts of the group's first school.
    const QString expected = c.column(Name).caption + QLatin1Char('\t') + c.column(Participants).caption
                             + QLatin1Char('\t') + c.column(FirstPercent).caption + QStringLiteral("\n\t1300\t\n");
    // The first line holds the captions without the type, which is the grouping column. In the
    // second line the name is empty, the sum is 1300, and the percentage is empty because no
    // summary was set for it.
    QCOMPARE(m_view->focusedRowText(), expected);
    QCOMPARE(c.displayText(footerRow, Name), QString());
}

// A right-click on a group footer focuses it, and it is drawn as the focused
// row, in the focused style across the row.
void tst_GridSummaries::rightClickedGroupFooterIsDrawnFocused()
{
    // Styles are set explicitly so that the focused background is a known colour to compare with.
    m_view->setStyles(GridFixtures::viewStyles());
    GridDataController& c = m_view->controller();
    c.groupBy(Type);
    c.setGroupSummary(Participants, GridSummaryKind::Sum);
    c.setGroupFootersShown(true);
    c.expandAll();
    const int footerRow = c.children(c.row(c.rowOfRecord(0)).parent).back();
    // Lets the view lay out the expanded rows before a rectangle is asked for.
    QApplication::processEvents();
    const QRect rect = m_view->visualRect(m_view->gridModel().indexOfDisplayRow(footerRow, 0));
    QVERIFY(rect.isValid());
    // The click goes to the viewport because visualRect gives viewport coordinates.
    QTest::mouseClick(m_view->viewport(), Qt::RightButton, {}, rect.center());
    QCOMPARE(m_view->focusedRow(), footerRow);
    const QImage image = m_view->viewport()->grab().toImage();
    const QColor focused = *GridFixtures::viewStyles().focused.background;
    // The sampled point lies two pixels inside the row's left edge at half its height.
    QCOMPARE(image.pixelColor(rect.left() + 2, rect.center().y()), focused);
    // Away from it, the footer takes the group style again.
    m_view->setFocusedRow(0);
    QApplication::processEvents();
    QVERIFY(m_view->viewport()->grab().toImage().pixelColor(rect.left() + 2, rect.center().y()) != focused);
}

// An order by summary belongs to the grouping column and not to the level number, so it has to
// move along when levels are added, rearranged or removed.
void tst_GridSummaries::groupOrderStaysWithItsColumn()
{
    GridDataController& c = m_view->controller();
    c.groupBy(Type);
    c.setGroupSummary(Participants, GridSummaryKind::Sum);
    c.sortGroupsBy(0, Participants, Qt::DescendingOrder);
    // Checks level 0 after each change. A failing check returns only from the lambda; the failure
    // is recorded, but the test function runs on. children(-1) lists the outermost groups.
    const auto lyceumsFirst = [&] {
        QCOMPARE(c.groupSortColumn(0), int(Participants));
        QCOMPARE(c.groupSortOrder(0), Qt::DescendingOrder);
        QVERIFY(c.groupText(c.children(-1).front()).startsWith(QStringLiteral("Тип : ліцей")));
    };
    c.groupBy(FirstPercent);  // an inner level
    lyceumsFirst();
    // -1 says that a level is ordered by its own value and not by a summary.
    QCOMPARE(c.groupSortColumn(1), -1);
    // The column already groups at level 1, so this call moves it to level 0 instead of adding a
    // third level.
    c.groupBy(FirstPercent, 0);  // now outermost: the type's order moves down with it
    QCOMPARE(c.groupSortColumn(0), -1);
    QCOMPARE(c.groupSortColumn(1), int(Participants));
    c.ungroup(FirstPercent);
    lyceumsFirst();
}

void tst_GridSummaries::groupsSortedBySummary()
{
    GridDataController& c = m_view->controller();
    GridPopupMenu popup(*m_view);
    c.groupBy(Type);
    QVERIFY(!popup.buildGroupRowMenu(0));  // no group summaries: nothing to sort by
    c.setGroupSummary(Participants, GridSummaryKind::Sum);
    c.setGroupSummary(FirstPercent, GridSummaryKind::Max);
    // Group texts separate their parts by three spaces. Keeping parts 0 and 1 leaves the caption
    // and the sum and drops the maximum, so the expected texts stay short.
    auto groupTexts = [&] {
        QStringList texts;
        for (const int r : c.children(-1))
            texts << c.groupText(r).section(QStringLiteral("   "), 0, 1);
        return texts;
    };
    const QStringList byName{"Тип : гімназія (2)   взяли участь, Сума: 12",
                             "Тип : ліцей (3)   взяли участь, Сума: 1300"};
    QCOMPARE(groupTexts(), byName);

    // Holds two entries for the group's value and two for each group summary. The checked one
    // shows the current order, by value ascending.
    const std::unique_ptr<QMenu> menu(popup.buildGroupRowMenu(0));
    QStringList items;
    for (const QAction* a : menu->actions()) {
        if (!a->isSeparator())
            items << a->text() + (a->isChecked() ? QStringLiteral(" [x]") : QString());
    }
    QCOMPARE(items, (QStringList{"Sort Groups by Value Ascending [x]", "Sort Groups by Value Descending",
                                 "Sort Groups by Сума of взяли участь Ascending",
                                 "Sort Groups by Сума of взяли участь Descending",
                                 "Sort Groups by Max of від 100 до 123.5 Ascending",
                                 "Sort Groups by Max of від 100 до 123.5 Descending"}));
    // The districts with the most participants first.
    menu->actions().at(4)->trigger();  // after a separator: the sum, descending
    // Choosing the entry must both record the column and reorder the groups: 1300 comes before 12.
    QCOMPARE(c.groupSortColumn(0), int(Participants));
    QCOMPARE(groupTexts(), (QStringList{"Тип : ліцей (3)   взяли участь, Сума: 1300",
                                        "Тип : гімназія (2)   взяли участь, Сума: 12"}));
    c.sortGroupsBy(0, FirstPercent, Qt::DescendingOrder);  // the gymnasiums' 100.00 above 82.70
    QCOMPARE(groupTexts(), byName);
    // Ascending by sum puts 12 before 1300, which here happens to be the order by name as well.
    c.sortGroupsBy(0, Participants, Qt::AscendingOrder);
    QCOMPARE(groupTexts(), byName);
    // Column -1 returns to ordering by the group's own value; the direction given is then also the
    // type column's sort order.
    c.sortGroupsBy(0, -1, Qt::DescendingOrder);
    QCOMPARE(groupTexts(), (QStringList{"Тип : ліцей (3)   взяли участь, Сума: 1300",
                                        "Тип : гімназія (2)   взяли участь, Сума: 12"}));
    QCOMPARE(c.groupSortColumn(0), -1);
    QCOMPARE(c.sortOrderOf(Type), Qt::DescendingOrder);
    // The rows inside each group keep their own order.
    c.expandAll();
    // With the type descending, the lyceums are the first group. By name their schools run Друга,
    // Перша, Третя.
    const int lyceum = c.children(-1).front();
    QCOMPARE(c.displayText(c.children(lyceum)[0], Name), QStringLiteral("Друга"));
    // Without its summary, a summary order gives way to the value's.
    c.sortGroupsBy(0, Participants, Qt::DescendingOrder);
    // Removing the summary takes away the values the groups were ordered by, so the column
    // recorded for the order must be dropped as well.
    c.setGroupSummary(Participants, GridSummaryKind::None);
    QCOMPARE(c.groupSortColumn(0), -1);
}

QTEST_MAIN(tst_GridSummaries)
#include "tst_GridSummaries.moc"
