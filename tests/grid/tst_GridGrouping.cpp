/*
 * Builds a fresh window with a bound grid view for each test, groups its rows through the
 * controller, the view or simulated mouse and keys, and compares what results. The controller
 * holds the grouping, the sort keys and the open groups; the view, its header and the box of chips
 * must show the same state, so many checks ask both sides. Drags work with positions on screen,
 * which is why pending events are processed after a change and before a rectangle is read. The
 * tables belong to the test object and outlive the windows.
 */
#include "GridFixtures.h"
#include "GridFonts.h"
#include "GridViewFixture.h"
#include "SchoolColumns.h"
#include "TDataSource.h"
#include "texts/GridTextRegistry.h"
#include "TMemTable.h"
#include "TypeText.h"
#include "view/GridGroupByBox.h"
#include "view/GridHeaderView.h"
#include "view/GridView.h"
#include "ViewerLocale.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

using Ints = QList<int>;

namespace {

using namespace GridFixtures::Keyed;

}  // namespace

// Grouping in a banded view over a seven-row table: the group rows, the
// group-by box and the drags between it and the header, opening and closing
// groups, and what the focus, the colours and the search do with groups.
class tst_GridGrouping final : public QObject
{
    Q_OBJECT

public:
    // The sources take the addresses of the tables, so the tables are declared first: members are
    // built in the order of declaration and destroyed in reverse, which lets each source go before
    // its table.
    tst_GridGrouping()
        : m_types(QStringLiteral("mdSCType"), GridFixtures::typeFields()),
          m_table(QStringLiteral("mdUKR"), GridFixtures::resultFields()),
          m_other(QStringLiteral("mdUKR_A"), GridFixtures::resultFields()), m_typeSource(&m_types), m_source(&m_table)
    {}

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void groupRows_data();
    void groupRows();
    void modelStaysSoundThroughGrouping();
    void dragHeaderIntoBox_data();
    void dragHeaderIntoBox();
    void dropRefusedForColumnThatCannotGroup();
    void chipDraggedOntoHeaderUngroups();
    void chipClickReversesGroupOrder();
    void groupingFromTheViewShowsTheBox();
    void newGroupsClosedFocusOnGroupOfFocusedRecord();
    void openAndCloseGroups_data();
    void openAndCloseGroups();
    void parityCountsDataRowsShownUnderClosedGroups();
    void searchOpensTheGroupOfTheRowFound();
    void copiesGroupRowText();
    void groupingSurvivesRebindingAndResort();

private:
    // One string list stands for the whole display, so a test can compare groups, levels and order
    // in a single step.
    QStringList structure() const;
    QPoint headerCaptionCentre(int column) const;
    void dragHeader(int column, QWidget* target, const QPoint& targetPos);
    int groupRow(const QString& text) const;
    QImage viewportImage();

    // Holds the names for the type numbers. It is filled once in initTestCase(), while the two
    // result tables are loaded again before each test.
    TMemTable m_types;
    TMemTable m_table;
    // A second table with the same fields, for binding the view to other data while it is grouped.
    TMemTable m_other;
    TDataSource m_typeSource;
    TDataSource m_source;
    // Owned by the test and deleted in cleanup(); the view goes with it, so m_view is not deleted
    // on its own.
    QWidget* m_window = nullptr;
    GridView* m_view = nullptr;
};

void tst_GridGrouping::initTestCase()
{
    // The locale and collation come before any data is shown, because the expected orders depend
    // on how Ukrainian names compare.
    QLocale::setDefault(QLocale::c());  // compared as Ukrainian then
    ViewerLocale::install();            // the programs stand the Ukrainian collation in for C
    GridFonts::install();
    GridFixtures::loadTypes(m_types, GridFixtures::someTypes());
}

void tst_GridGrouping::init()
{
    // Type numbers 1 < 8 < 9 name "середня…", "гімназія", "ліцей": by name
    // the order is 8, 9, 1. Two names differ only in letter case; one is null.
    GridFixtures::load(m_table, {
                                    {"Ялтинська школа", 1, 30, {100}},
                                    {"ГІРСЬКА ГІМНАЗІЯ", 8, 12, {200}},
                                    {"Базова школа", 9, 1258, {300}},
                                    {"Гірсько-Дубова школа", 1, 40, {400}},
                                    {"київ", 9, 30, {500}},
                                    {"Київ", 9, 12, {600}},
                                    {nullptr, 8, 12, {700}},
                                });
    // Types 9 and 1 also occur in the main table, with one record each here, so a group open there
    // can be recognised here by its value.
    GridFixtures::load(m_other, {{"Друга", 9, 1, {}}, {"Перша", 1, 2, {}}});
    // Set again each time, so that every test starts from the main table.
    m_source.setDataSet(&m_table);

    m_window = new QWidget;
    m_view = GridFixtures::viewInWindow(m_window);
    GridDataController& c = m_view->controller();
    c.setBands({{QStringLiteral("Навчальний заклад")}, {QStringLiteral("Всього")}, {QStringLiteral("%")}});
    QList<GridColumn> columns = GridFixtures::schoolColumns(&m_typeSource);
    // The widths add up to 440, well inside the window of 800, so the mouse can reach the captions
    // without scrolling.
    GridFixtures::setWidths(columns, {0, 200, 120, 60, 60});
    c.setColumns(columns);
    // This order stays behind the grouping columns, so the rows inside a group come by name unless
    // a test sorts otherwise.
    c.setDefaultSort({{Name, Qt::AscendingOrder}});
    // Typed letters search the names; searchOpensTheGroupOfTheRowFound() depends on it.
    m_view->setIncrementalSearchColumn(Name);
    // Binds and shows the view last, when the columns and the sort are in place. Rectangles and
    // mouse positions need a window that is shown.
    QVERIFY(GridFixtures::showBound(m_window, m_view, &m_source, QSize(800, 500)));
}

// Runs after every test, a failed one too, so no grouping or open group is carried into the next.
void tst_GridGrouping::cleanup()
{
    delete m_window;
    m_window = nullptr;
    m_view = nullptr;
}

// The display rows, a group row as its text and a data row as "- name",
// each indented two spaces per level.
QStringList tst_GridGrouping::structure() const
{
    const GridDataController& c = m_view->controller();
    QStringList lines;
    // Rows inside closed groups are counted as well: groupRows() opens no group, yet its expected
    // lists hold all seven records.
    for (int r = 0; r < c.rowCount(); ++r) {
        const GridRow& row = c.row(r);
        // Level 0 has no indent and level 2 has four spaces. A null name leaves the "- " with
        // nothing after it.
        const QString indent(row.level * 2, QLatin1Char(' '));
        lines << indent
                     + (row.kind == GridRowKind::Group ? c.groupText(r)
                                                       : QStringLiteral("- ") + c.displayText(r, Name));
    }
    return lines;
}

// The text must match in full, the count included. Inner groups can share a text: by type and then
// participants, "взяли участь : 30 (1)" stands under two types, and the first from the top is
// given. Without a match the result is -1, which is no valid row.
int tst_GridGrouping::groupRow(const QString& text) const
{
    const GridDataController& c = m_view->controller();
    for (int r = 0; r < c.rowCount(); ++r) {
        if (c.row(r).kind == GridRowKind::Group && c.groupText(r) == text)
            return r;
    }
    return -1;
}

// The point is in the coordinates of the header's viewport. Half a section's width is added to its
// left edge, so a section 120 wide at 200 gives 260; downwards it passes the band strip and stops
// halfway through the caption.
QPoint tst_GridGrouping::headerCaptionCentre(int column) const
{
    const GridHeaderView& h = m_view->bandedHeader();
    // Columns are numbered as in the controller and sections as in the header, so one must be
    // turned into the other before asking for a place.
    const int section = m_view->sectionOfColumn(column);
    return QPoint(h.sectionViewportPosition(section) + h.sectionSize(section) / 2,
                  h.bandStripHeight() + h.captionHeight() / 2);
}

// A press on the caption, moves with the button held, a release: plain mouse
// events, all to the header, which holds the mouse from its press.
void tst_GridGrouping::dragHeader(int column, QWidget* target, const QPoint& targetPos)
{
    QWidget* header = m_view->bandedHeader().viewport();
    const QPoint start = headerCaptionCentre(column);
    // Goes through screen coordinates, as the target is another widget. The result may lie outside
    // the header, with a negative height for the box above it.
    const QPoint end = header->mapFromGlobal(target->mapToGlobal(targetPos));
    QTest::mousePress(header, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(header, (start + end) / 2);
    QTest::mouseMove(header, end);
    QTest::mouseRelease(header, Qt::LeftButton, Qt::NoModifier, end);
}

// Events are processed first, so that layout and painting still waiting from the last change are
// in the picture.
QImage tst_GridGrouping::viewportImage()
{
    QApplication::processEvents();
    return m_view->viewport()->grab().toImage();
}

void tst_GridGrouping::groupRows_data()
{
    // The columns are given from the outer level to the inner.
    QTest::addColumn<Ints>("grouping");
    QTest::addColumn<bool>("reversed");  // the outer level's groups turned round
    QTest::addColumn<QStringList>("rows");

    // The count in brackets is the number of records. Types 8, 9 and 1 come in that order because
    // their names do, and the names inside each group follow the default sort.
    QTest::newRow("type, by the name shown") << Ints{Type} << false
                                             << QStringList{
                                                    "Тип : гімназія (2)",
                                                    "  - ",
                                                    "  - ГІРСЬКА ГІМНАЗІЯ",
                                                    "Тип : ліцей (3)",
                                                    "  - Базова школа",
                                                    "  - Київ",
                                                    "  - київ",
                                                    "Тип : середня загальноосвітня школа (2)",
                                                    "  - Гірсько-Дубова школа",
                                                    "  - Ялтинська школа",
                                                };
    // Only the groups change places; the names inside each one still run upwards.
    QTest::newRow("type, turned round") << Ints{Type} << true
                                        << QStringList{
                                               "Тип : середня загальноосвітня школа (2)",
                                               "  - Гірсько-Дубова школа",
                                               "  - Ялтинська школа",
                                               "Тип : ліцей (3)",
                                               "  - Базова школа",
                                               "  - Київ",
                                               "  - київ",
                                               "Тип : гімназія (2)",
                                               "  - ",
                                               "  - ГІРСЬКА ГІМНАЗІЯ",
                                           };
    // Texts that differ only in case stay apart; the null name is a group of its own.
    QTest::newRow("name") << Ints{Name} << false
                          << QStringList{
                                 "Назва :  (1)",
                                 "  - ",
                                 "Назва : Базова школа (1)",
                                 "  - Базова школа",
                                 "Назва : ГІРСЬКА ГІМНАЗІЯ (1)",
                                 "  - ГІРСЬКА ГІМНАЗІЯ",
                                 "Назва : Гірсько-Дубова школа (1)",
                                 "  - Гірсько-Дубова школа",
                                 "Назва : Київ (1)",
                                 "  - Київ",
                                 "Назва : київ (1)",
                                 "  - київ",
                                 "Назва : Ялтинська школа (1)",
                                 "  - Ялтинська школа",
                             };
    // As text, 1258 would stand between 12 and 30; by value it comes last.
    QTest::newRow("number, by value") << Ints{Participants} << false
                                      << QStringList{
                                             "взяли участь : 12 (3)",    "  - ",
                                             "  - ГІРСЬКА ГІМНАЗІЯ",     "  - Київ",
                                             "взяли участь : 30 (2)",    "  - київ",
                                             "  - Ялтинська школа",      "взяли участь : 40 (1)",
                                             "  - Гірсько-Дубова школа", "взяли участь : 1258 (1)",
                                             "  - Базова школа",
                                         };
    // The outer count is of records, not of inner groups: "гімназія" shows 2 although it holds a
    // single inner group.
    QTest::newRow("two levels") << Ints{Type, Participants} << false
                                << QStringList{
                                       "Тип : гімназія (2)",
                                       "  взяли участь : 12 (2)",
                                       "    - ",
                                       "    - ГІРСЬКА ГІМНАЗІЯ",
                                       "Тип : ліцей (3)",
                                       "  взяли участь : 12 (1)",
                                       "    - Київ",
                                       "  взяли участь : 30 (1)",
                                       "    - київ",
                                       "  взяли участь : 1258 (1)",
                                       "    - Базова школа",
                                       "Тип : середня загальноосвітня школа (2)",
                                       "  взяли участь : 30 (1)",
                                       "    - Ялтинська школа",
                                       "  взяли участь : 40 (1)",
                                       "    - Гірсько-Дубова школа",
                                   };
}

void tst_GridGrouping::groupRows()
{
    QFETCH(Ints, grouping);
    QFETCH(bool, reversed);
    QFETCH(QStringList, rows);
    GridDataController& c = m_view->controller();
    // Each call adds a level inside those already there, so the order of the calls is the order of
    // the levels.
    for (const int column : grouping)
        QVERIFY(c.groupBy(column));
    if (reversed)
        c.reverseGroupOrder(grouping.front());
    QCOMPARE(structure(), rows);
    // The controller's container is copied into a list of the expected type, as QCOMPARE needs
    // both sides alike.
    QCOMPARE(Ints(c.groupingColumns().begin(), c.groupingColumns().end()), grouping);
    // The grouping columns lead the sort, the user's name order follows.
    QCOMPARE(c.sortKeys().size(), grouping.size() + (grouping.contains(Name) ? 0 : 1));
    // By type there are two keys, the type and then the name. By name there is one, because the
    // grouping column takes the place of the same key in the user's order.
    for (int i = 0; i < grouping.size(); ++i)
        QCOMPARE(c.sortKeys()[i].column, grouping[i]);
    // The grouping columns leave the header; the others stay where they stand.
    for (const int column : {Name, Type, Participants, FirstPercent})
        QCOMPARE(m_view->isColumnHidden(m_view->sectionOfColumn(column)), grouping.contains(column));
    QVERIFY(!m_view->shownColumns().contains(grouping.front()));
    // Parents and children as the model gives them.
    const GridModel& model = m_view->gridModel();
    // The parent -1 stands for the top level, so its children are the outermost groups.
    QCOMPARE(model.rowCount(), static_cast<int>(c.children(-1).size()));
    const QModelIndex first = model.index(0, 0);
    QVERIFY(model.hasChildren(first));
    // The group's text belongs to one particular section of its row, not to section 0 as such.
    QCOMPARE(model.index(0, model.labelSection()).data().toString(), c.groupText(0));
    QCOMPARE(model.parent(model.index(0, 0, first)), first);
}

void tst_GridGrouping::modelStaysSoundThroughGrouping()
{
    // The tester follows the model's signals through every step below and turns a broken model
    // rule into a failure of this test, so the calls need no checks of their own.
    QAbstractItemModelTester tester(&m_view->gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    GridDataController& c = m_view->controller();
    c.groupBy(Type);
    c.groupBy(Participants);
    c.expandAll();
    c.sortColumnAlone(FirstPercent, Qt::DescendingOrder);
    c.reverseGroupOrder(Type);
    // Takes all rows away while two levels are grouped, then brings them back; the grouping has to
    // live through both.
    c.setDataSource(nullptr);
    c.setDataSource(&m_source);
    // The outer level goes first, which moves the inner one up to the top.
    c.ungroup(Type);
    c.collapseAll();
    c.ungroup(Participants);
    // With no level left, the display is the seven records and no group rows.
    QCOMPARE(structure().size(), 7);
}

void tst_GridGrouping::dragHeaderIntoBox_data()
{
    QTest::addColumn<bool>("beforeChip");
    QTest::addColumn<Ints>("grouping");
    // The type is already in the box when the second column is dropped, so its place beside that
    // chip decides which level is the outer one.
    QTest::newRow("dropped after the chip") << false << Ints{Type, Participants};
    QTest::newRow("dropped before the chip") << true << Ints{Participants, Type};
}

void tst_GridGrouping::dragHeaderIntoBox()
{
    QFETCH(bool, beforeChip);
    QFETCH(Ints, grouping);
    GridDataController& c = m_view->controller();
    GridGroupByBox& box = m_view->groupByBox();
    // The box has to be on screen and laid out before it can be a target for the mouse.
    m_view->setGroupByBoxVisible(true);
    QApplication::processEvents();
    QVERIFY(box.isVisible());
    QVERIFY(box.geometry().bottom() < m_view->bandedHeader().geometry().top());
    QCOMPARE(box.hintText(), GridTextRegistry::text(GridText::GroupByBoxHint));

    // With no chip in the box yet, any place in it makes the column the first level.
    dragHeader(Type, &box, box.rect().center());
    QCOMPARE(Ints(c.groupingColumns().begin(), c.groupingColumns().end()), Ints{Type});
    QCOMPARE(c.sortKeys().front(), (GridSortKey{Type, Qt::AscendingOrder}));  // no click sorted by it
    // The chip's rectangle is read next and needs the layout that follows the drop.
    QApplication::processEvents();

    // The drop lands 2 pixels inside the chip's left edge for the place before it, or 20 pixels
    // beyond its right edge for the place after it.
    const QRect chip = box.chipRect(0);
    const QPoint drop =
        beforeChip ? QPoint(chip.left() + 2, chip.center().y()) : QPoint(chip.right() + 20, chip.center().y());
    QWidget* header = m_view->bandedHeader().viewport();
    const QPoint start = headerCaptionCentre(Participants);
    // Done step by step instead of with dragHeader(), because the mark and the caption exist only
    // between the move and the release.
    QTest::mousePress(header, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(header, header->mapFromGlobal(box.mapToGlobal(drop)));
    // While over the box, the place shows and the caption follows the pointer.
    QCOMPARE(box.dropMark(), beforeChip ? 0 : 1);
    const QLabel* ghost = m_window->findChild<QLabel*>(QStringLiteral("columnDragCaption"));
    QVERIFY(ghost && ghost->isVisible());
    QCOMPARE(ghost->text(), QStringLiteral("взяли участь"));
    QTest::mouseRelease(header, Qt::LeftButton, Qt::NoModifier, header->mapFromGlobal(box.mapToGlobal(drop)));
    QCOMPARE(Ints(c.groupingColumns().begin(), c.groupingColumns().end()), grouping);
    // -1 means no place is marked; the mark and the moving caption both have to be gone once the
    // button is up.
    QCOMPARE(box.dropMark(), -1);
    QVERIFY(!m_window->findChild<QLabel*>(QStringLiteral("columnDragCaption")));
    QVERIFY(m_view->isColumnHidden(m_view->sectionOfColumn(Participants)));
    // A drop outside the box changes nothing, and a plain click still sorts.
    dragHeader(FirstPercent, m_view->viewport(), m_view->viewport()->rect().center());
    QCOMPARE(Ints(c.groupingColumns().begin(), c.groupingColumns().end()), grouping);
    QTest::mouseClick(header, Qt::LeftButton, Qt::NoModifier, headerCaptionCentre(FirstPercent));
    // The two grouping keys stay in front, so the clicked column is found at the end, where it has
    // replaced the name.
    QCOMPARE(c.sortKeys().back(), (GridSortKey{FirstPercent, Qt::AscendingOrder}));
}

void tst_GridGrouping::dropRefusedForColumnThatCannotGroup()
{
    // The first subject's view: its name column may not group.
    GridDataController& c = m_view->controller();
    // The columns are copied, changed and set again as a whole, which lets the rest of the setup
    // stand.
    QList<GridColumn> columns = c.columns();
    columns[Name].groupable = false;
    c.setColumns(columns);
    m_view->setGroupByBoxVisible(true);
    QApplication::processEvents();
    GridGroupByBox& box = m_view->groupByBox();
    QWidget* header = m_view->bandedHeader().viewport();
    const QPoint start = headerCaptionCentre(Name);
    const QPoint over = header->mapFromGlobal(box.mapToGlobal(box.rect().center()));
    QTest::mousePress(header, Qt::LeftButton, Qt::NoModifier, start);
    // The refusal must already show during the drag: no place is marked and the caption following
    // the pointer is disabled.
    QTest::mouseMove(header, over);
    QCOMPARE(box.dropMark(), -1);
    QVERIFY(!m_window->findChild<QLabel*>(QStringLiteral("columnDragCaption"))->isEnabled());
    QTest::mouseRelease(header, Qt::LeftButton, Qt::NoModifier, over);
    // The same rule holds on every way in: the drop, the controller's call and the view's call all
    // leave the grouping empty and the name sort untouched.
    QVERIFY(c.groupingColumns().empty());
    QVERIFY(!c.groupBy(Name));
    QVERIFY(!m_view->groupByColumn(Name));
    QCOMPARE(c.sortKeys(), QList<GridSortKey>({{Name, Qt::AscendingOrder}}));
}

void tst_GridGrouping::chipDraggedOntoHeaderUngroups()
{
    GridDataController& c = m_view->controller();
    GridGroupByBox& box = m_view->groupByBox();
    // Remembered before grouping hides the column, to compare with the place it returns to.
    const int typeVisual = m_view->bandedHeader().visualIndex(m_view->sectionOfColumn(Type));
    // Grouping through the view also brings up the box, whose chips are needed below.
    QVERIFY(m_view->groupByColumn(Type));
    QVERIFY(m_view->groupByColumn(Participants));
    QApplication::processEvents();
    QVERIFY(m_view->isColumnHidden(m_view->sectionOfColumn(Type)));

    // The first chip onto the header: the box holds the mouse from its press.
    const QPoint start = box.chipRect(0).center();
    // The header's centre in the coordinates of the box, since the events are sent to the box even
    // when the pointer has left it.
    const QPoint onHeader =
        box.mapFromGlobal(m_view->bandedHeader().mapToGlobal(m_view->bandedHeader().rect().center()));
    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(&box, onHeader);
    QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, onHeader);
    QCOMPARE(Ints(c.groupingColumns().begin(), c.groupingColumns().end()), Ints{Participants});
    // Back at its design position; grouping had sorted it, so it is not sorted now.
    QVERIFY(!m_view->isColumnHidden(m_view->sectionOfColumn(Type)));
    QCOMPARE(m_view->bandedHeader().visualIndex(m_view->sectionOfColumn(Type)), typeVisual);
    // Type had no sort of its own before it grouped, so none may be left behind; the default order
    // by name is again the last key.
    QVERIFY(!c.sortOrderOf(Type));
    QCOMPARE(c.sortKeys().back(), (GridSortKey{Name, Qt::AscendingOrder}));

    // A chip dragged within the box moves its level.
    QVERIFY(c.groupBy(Type));
    // The type has joined as the inner level, so its chip is number 1 and needs its place before
    // it can be pressed.
    QApplication::processEvents();
    // Dropped just inside the left edge of chip 0, it goes before that chip: participants, type
    // becomes type, participants.
    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, box.chipRect(1).center());
    QTest::mouseMove(&box, QPoint(box.chipRect(0).left() + 1, box.chipRect(0).center().y()));
    QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier,
                        QPoint(box.chipRect(0).left() + 1, box.chipRect(0).center().y()));
    QCOMPARE(Ints(c.groupingColumns().begin(), c.groupingColumns().end()), (Ints{Type, Participants}));

    // A column the user had sorted before it grouped keeps its sort.
    c.ungroup(Participants);
    // Sorted by the user first and grouped after that, so the descending order belongs to the user
    // and must still be there when the grouping ends.
    c.sortColumnAlone(FirstPercent, Qt::DescendingOrder);
    c.groupBy(FirstPercent);
    c.ungroup(FirstPercent);
    QCOMPARE(c.sortKeys().back(), (GridSortKey{FirstPercent, Qt::DescendingOrder}));
}

void tst_GridGrouping::chipClickReversesGroupOrder()
{
    GridDataController& c = m_view->controller();
    GridGroupByBox& box = m_view->groupByBox();
    // Grouped through the view so that the box and its chip are shown.
    m_view->groupByColumn(Type);
    QApplication::processEvents();
    QCOMPARE(c.groupText(0), QStringLiteral("Тип : гімназія (2)"));
    // A press and release on one spot counts as a click, not as a drag, so the level stays and
    // only its direction changes.
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, box.chipRect(0).center());
    QCOMPARE(c.sortOrderOf(Type), Qt::DescendingOrder);
    QCOMPARE(c.groupText(0), QStringLiteral("Тип : середня загальноосвітня школа (2)"));
    // The second click turns the groups back, so the two directions alternate.
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, box.chipRect(0).center());
    QCOMPARE(c.groupText(0), QStringLiteral("Тип : гімназія (2)"));
    // A click beside the chips does nothing.
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(box.width() - 5, box.height() / 2));
    QCOMPARE(c.sortOrderOf(Type), Qt::AscendingOrder);
}

void tst_GridGrouping::groupingFromTheViewShowsTheBox()
{
    // Nothing is grouped yet and the box is hidden; the two positions noted next are the ones the
    // box has to push down.
    QVERIFY(!m_view->isGroupByBoxVisible());
    QVERIFY(!m_view->groupByBox().isVisible());
    const int rowsTop = m_view->viewport()->geometry().top();
    const int headerTop = m_view->bandedHeader().geometry().top();
    QCOMPARE(rowsTop, headerTop + m_view->headerHeight());
    QVERIFY(m_view->groupByColumn(Type));
    QApplication::processEvents();
    QVERIFY(m_view->isGroupByBoxVisible());
    // The box stands where the header stood, the header under it, the rows
    // under the header; the rows' area ends where it ended.
    const QRect box = m_view->groupByBox().geometry();
    const QRect header = m_view->bandedHeader().geometry();
    QVERIFY(box.height() > 0);
    QCOMPARE(box.top(), headerTop);
    // QRect::bottom() is the last line inside the rectangle, so a neighbour without a gap starts
    // at bottom() + 1.
    QCOMPARE(header.top(), box.bottom() + 1);
    QCOMPARE(header.height(), m_view->headerHeight());
    QCOMPARE(m_view->viewport()->geometry().top(), header.bottom() + 1);
    // The rows' area loses height at its top only; at the bottom it still ends at the scroll bar,
    // or at the frame when no bar is shown.
    QCOMPARE(m_view->viewport()->geometry().bottom(),
             m_view->contentsRect().bottom()
                 - (m_view->horizontalScrollBar()->isVisible() ? m_view->horizontalScrollBar()->height() : 0));
    m_view->setGroupByBoxVisible(false);
    QApplication::processEvents();
    QCOMPARE(m_view->bandedHeader().geometry().top(), headerTop);
    QCOMPARE(m_view->controller().groupingColumns().size(), std::size_t{1});  // hiding the box keeps the grouping
}

void tst_GridGrouping::newGroupsClosedFocusOnGroupOfFocusedRecord()
{
    GridDataController& c = m_view->controller();
    // Records are counted from 0 in the order of the table, whatever the sort; rowOfRecord() gives
    // the place on display.
    m_view->setFocusedRow(c.rowOfRecord(2));  // "Базова школа"
    c.groupBy(Type);
    // The loop also passes over the data rows, for which isExpanded() is false as well.
    for (int r = 0; r < c.rowCount(); ++r)
        QVERIFY(!c.isExpanded(r));
    // The focused record is now inside a closed group, where it cannot be seen, so its group takes
    // the focus.
    QCOMPARE(m_view->focusedRow(), groupRow(QStringLiteral("Тип : ліцей (3)")));
    // A second level closes every group again; the focus goes to the outer one.
    c.setExpanded(groupRow(QStringLiteral("Тип : ліцей (3)")), true);
    // The focus is put back on the record inside the open group, so the second grouping again
    // starts from a data row.
    m_view->setFocusedRow(c.rowOfRecord(2));
    c.groupBy(Participants);
    QCOMPARE(m_view->focusedRow(), groupRow(QStringLiteral("Тип : ліцей (3)")));
    // The controller and the tree each keep track of open groups, so the view is asked here too.
    QVERIFY(!m_view->isExpanded(m_view->gridModel().indexOfDisplayRow(m_view->focusedRow())));
}

void tst_GridGrouping::openAndCloseGroups_data()
{
    // Two letters name the action for opening and the one for closing; a single letter means that
    // the same action does both.
    QTest::addColumn<QString>("how");
    QTest::newRow("plus and minus") << "+-";
    QTest::newRow("right and left") << "RL";
    QTest::newRow("button") << "B";
    QTest::newRow("double-click") << "D";
}

void tst_GridGrouping::openAndCloseGroups()
{
    QFETCH(QString, how);
    GridDataController& c = m_view->controller();
    c.groupBy(Type);
    // This row number stays good for the whole test: rows in closed groups are numbered too, so
    // opening and closing a group shifts none.
    const int lyceum = groupRow(QStringLiteral("Тип : ліцей (3)"));
    m_view->setFocusedRow(lyceum);
    const QModelIndex index = m_view->gridModel().indexOfDisplayRow(lyceum);
    auto act = [&](int step) {
        // Step 0 opens and step 1 closes, so "RL" gives R and then L, while "B" gives B both
        // times.
        const QChar k = how.size() == 1 ? how[0] : how[step];
        // These keys are sent together with their text, as typed characters; the view must take
        // them as commands as long as no search is under way.
        if (k == QLatin1Char('+') || k == QLatin1Char('-'))
            QTest::sendKeyEvent(QTest::Click, m_view, k == QLatin1Char('+') ? Qt::Key_Plus : Qt::Key_Minus, QString(k),
                                Qt::NoModifier);
        else if (k == QLatin1Char('R') || k == QLatin1Char('L'))
            QTest::keyClick(m_view, k == QLatin1Char('R') ? Qt::Key_Right : Qt::Key_Left);
        else if (k == QLatin1Char('B'))
            QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier,
                              m_view->groupButtonRect(lyceum).center());
        else {
            const QPoint centre = m_view->visualRect(index).center();
            QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
            QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
            QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        }
        // Lets the view catch up before the controller and the tree are compared.
        QApplication::processEvents();
    };
    act(0);
    QVERIFY(c.isExpanded(lyceum));
    QVERIFY(m_view->isExpanded(index));
    // Opening a group must not move the focus into it.
    QCOMPARE(m_view->focusedRow(), lyceum);
    act(1);
    QVERIFY(!c.isExpanded(lyceum));
    QVERIFY(!m_view->isExpanded(index));
    // The plus and minus keys must not have been collected as search text on the way.
    QVERIFY(m_view->searchText().isEmpty());
}

void tst_GridGrouping::parityCountsDataRowsShownUnderClosedGroups()
{
    GridDataController& c = m_view->controller();
    const GridViewStyles styles = GridFixtures::viewStyles();
    c.groupBy(Type);
    // The first and the last group are opened and the lyceums between them stay closed, so their
    // three records must be left out of the count.
    c.setExpanded(groupRow(QStringLiteral("Тип : гімназія (2)")), true);
    c.setExpanded(groupRow(QStringLiteral("Тип : середня загальноосвітня школа (2)")), true);
    // Focus goes to a group row, so that the colour of the focused row does not cover the rows
    // measured below.
    m_view->setFocusedRow(0);
    const int hillside = c.rowOfRecord(3);  // "Гірсько-Дубова школа", after the closed lyceums
    const int yalta = c.rowOfRecord(0);
    // Positions count from 0 over the visible data rows: the two gymnasiums are 0 and 1, group
    // rows are not counted, so these two schools are 2 and 3.
    QCOMPARE(m_view->dataRowPosition(hillside), 2);
    QCOMPARE(m_view->dataRowPosition(yalta), 3);
    QCOMPARE(m_view->dataRowPosition(c.rowOfRecord(2)), -1);  // inside the closed group
    auto background = [&](int row) {
        // Takes the cell of one shown column, as its corner is sure to be painted with the row's
        // own background.
        const QRect r =
            m_view->visualRect(m_view->gridModel().indexOfDisplayRow(row, m_view->sectionOfColumn(Participants)));
        // One pixel in from the corner keeps clear of the cell's edge and its text.
        return QColor(viewportImage().pixel(r.left() + 1, r.top() + 1));
    };
    // Position 2 is even and 3 is odd, so the stripes follow the visible rows and not the row
    // numbers, which include the closed group.
    QCOMPARE(background(hillside), *styles.even.background);
    QCOMPARE(background(yalta), *styles.odd.background);
    QCOMPARE(background(groupRow(QStringLiteral("Тип : ліцей (3)"))), *styles.group.background);
    // Opening the lyceums moves the rows after them by three.
    c.setExpanded(groupRow(QStringLiteral("Тип : ліцей (3)")), true);
    // 2 + 3 = 5, an odd position, so the same school changes its colour.
    QCOMPARE(m_view->dataRowPosition(hillside), 5);
    QCOMPARE(background(hillside), *styles.odd.background);
}

void tst_GridGrouping::searchOpensTheGroupOfTheRowFound()
{
    GridDataController& c = m_view->controller();
    c.groupBy(Type);
    // The first group row is focused, so the plus and minus keys have a group to act on.
    m_view->setFocusedRow(0);
    // + and − open and close a group while nothing is typed …
    QTest::sendKeyEvent(QTest::Click, m_view, Qt::Key_Plus, QStringLiteral("+"), Qt::NoModifier);
    QVERIFY(c.isExpanded(0));
    QTest::sendKeyEvent(QTest::Click, m_view, Qt::Key_Minus, QStringLiteral("-"), Qt::NoModifier);
    QVERIFY(!c.isExpanded(0));
    // … the search walks the data rows inside closed groups and opens the one it finds …
    typeText(m_view, QStringLiteral("гірсько"));
    // The first six letters also fit "ГІРСЬКА ГІМНАЗІЯ", as case does not matter; the seventh
    // leaves record 3 as the one match.
    const int found = c.rowOfRecord(3);
    QCOMPARE(m_view->focusedRow(), found);
    // The parent of a data row is the display row of its group, which must be open in the
    // controller and in the tree alike.
    QVERIFY(c.isExpanded(c.row(found).parent));
    QVERIFY(m_view->isExpanded(m_view->gridModel().indexOfDisplayRow(c.row(found).parent)));
    // A group without a match stays closed; the search does not open groups merely by passing
    // through them.
    QVERIFY(!c.isExpanded(groupRow(QStringLiteral("Тип : ліцей (3)"))));
    // … and once a search has begun, a hyphen is part of the name.
    QTest::sendKeyEvent(QTest::Click, m_view, Qt::Key_Minus, QStringLiteral("-"), Qt::NoModifier);
    // With no search under way the same key closed the group above; now it lengthens the text, and
    // the match and its open group stay.
    QCOMPARE(m_view->searchText(), QStringLiteral("гірсько-"));
    QCOMPARE(m_view->focusedRow(), found);
    QVERIFY(c.isExpanded(c.row(found).parent));
}

void tst_GridGrouping::copiesGroupRowText()
{
    GridDataController& c = m_view->controller();
    c.groupBy(Type);
    // A group row has no cells of its own to copy, so its label is what goes to the clipboard.
    m_view->setFocusedRow(groupRow(QStringLiteral("Тип : ліцей (3)")));
    QTest::keyClick(m_view, Qt::Key_C, Qt::ControlModifier);
    // The line ends with a line feed, as the copied text is made of whole lines.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Тип : ліцей (3)\n"));
}

void tst_GridGrouping::groupingSurvivesRebindingAndResort()
{
    GridDataController& c = m_view->controller();
    c.groupBy(Type);
    c.setExpanded(groupRow(QStringLiteral("Тип : ліцей (3)")), true);
    // Another sort of the rows inside the groups keeps the open group open.
    c.sortColumnAlone(Participants, Qt::DescendingOrder);
    // Looked up again after the sort rather than reused, as the sort may have renumbered the rows.
    const int lyceum = groupRow(QStringLiteral("Тип : ліцей (3)"));
    QVERIFY(c.isExpanded(lyceum));
    QVERIFY(m_view->isExpanded(m_view->gridModel().indexOfDisplayRow(lyceum)));
    QCOMPARE(c.displayText(lyceum + 1, Name), QStringLiteral("Базова школа"));  // 1258 first

    // Without a source there are no rows, but the grouping and the open group are remembered for
    // the next one.
    c.setDataSource(nullptr);
    QCOMPARE(c.rowCount(), 0);
    TDataSource other(&m_other);
    c.setDataSource(&other);
    // The names come from the same type table, and the order of the groups still follows them.
    QCOMPARE(structure(),
             (QStringList{"Тип : ліцей (1)", "  - Друга", "Тип : середня загальноосвітня школа (1)", "  - Перша"}));
    QVERIFY(c.isExpanded(0));  // the same group is open in the other table
    QVERIFY(!c.isExpanded(2));
    QVERIFY(m_view->isColumnHidden(m_view->sectionOfColumn(Type)));
    // The controller must be back on the member source before the local one is destroyed at the
    // end of the test.
    c.setDataSource(&m_source);
    QCOMPARE(Ints(c.groupingColumns().begin(), c.groupingColumns().end()), Ints{Type});
    // The grouping's sort key has come through both changes of source along with the grouping
    // itself.
    QCOMPARE(c.sortKeys().front(), (GridSortKey{Type, Qt::AscendingOrder}));
    // Export opens every group.
    c.expandAll();
    for (int r = 0; r < c.rowCount(); ++r) {
        // With every group open, each group row must be expanded in the tree and each data row
        // must have a visible position; -1 would mean that it is still hidden.
        if (c.row(r).kind == GridRowKind::Group)
            QVERIFY(m_view->isExpanded(m_view->gridModel().indexOfDisplayRow(r)));
        else
            QVERIFY(m_view->dataRowPosition(r) >= 0);
    }
}

// Creates the QApplication that the widgets need and runs the private slots in the order of their
// declaration.
QTEST_MAIN(tst_GridGrouping)
#include "tst_GridGrouping.moc"
