/*
 * Exercises a SubjectGrid through its header context menu, its best-fit calls and its field
 * chooser, checking both the controller's state and what is drawn. Menus are flattened into text
 * lines and compared whole, while single items are looked up by id and triggered. The tables,
 * their sources and the styles live for the whole run; each test starts with three loaded schools
 * and a newly shown grid, so sorting, grouping and widths do not carry over. Steps inside one test
 * do build on each other.
 */
#include "GridFixtures.h"
#include "GridFonts.h"
#include "LocalizeComponentTexts.h"
#include "SubjectGrid.h"
#include "TDataSource.h"
#include "TMemTable.h"
#include "TStyleRepository.h"
#include "view/GridFieldChooser.h"
#include "view/GridGroupByBox.h"
#include "view/GridHeaderView.h"
#include "view/GridItemDelegate.h"
#include "view/GridPopupMenu.h"
#include "view/GridView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// A menu as a list of lines: "~" before a disabled item, " [x]" / " [ ]"
// after a checkable one, "—" for a separator, a submenu's items in brackets.
QStringList describe(const QMenu& menu)
{
    QStringList lines;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            lines << QStringLiteral("—");
            continue;
        }
        QString line = (action->isEnabled() ? QString() : QStringLiteral("~")) + action->text();
        if (action->isCheckable())
            line += action->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
        // The recursion folds a submenu into its parent's line, so the list keeps one string per
        // top-level action and a wrong mark inside a submenu still changes exactly one line.
        if (const QMenu* sub = action->menu())
            line += QStringLiteral(" ▸(") + describe(*sub).join(QStringLiteral(", ")) + QLatin1Char(')');
        lines << line;
    }
    return lines;
}

// Searches depth first by the item id stored in each action's data, and returns nullptr when no
// action carries it. Submenus are entered too, which is how the alignment items are reached.
QAction* findItem(const QMenu& menu, GridPopupMenu::Item item)
{
    for (QAction* action : menu.actions()) {
        // A separator without data would read as 0 here and could pass for an item whose id is 0,
        // so separators are ruled out first.
        if (!action->isSeparator() && action->data().toInt() == item)
            return action;
        if (action->menu()) {
            if (QAction* inside = findItem(*action->menu(), item))
                return inside;
        }
    }
    return nullptr;
}

// Alignment is a submenu, so describe() yields it as one line. Exactly one of the three choices is
// marked in each variant.
const QString kAlignLeft = QStringLiteral("Вирівнювання ▸(по лівій стороні [x], по правій стороні [ ], по центру [ ])");
const QString kAlignRight =
    QStringLiteral("Вирівнювання ▸(по лівій стороні [ ], по правій стороні [x], по центру [ ])");

// The same menu position has three forms: groupable, disabled because the column may not be
// grouped, and the ungroup text for a column that is already grouped.
const QString kGroup = QStringLiteral("Групувати по цьому полю");
const QString kNoGroup = QStringLiteral("~Групувати по цьому полю");
const QString kUngroup = QStringLiteral("Вилучити з групування");

// Builds the whole expected menu, 16 lines with 5 separators, in display order, since the lists
// are compared element by element. The grouped flag changes two lines: the group panel is marked
// and the group footer item loses its "~". A false canClear or bestFit adds "~" to that item.
QStringList menuLines(const QString& ascending, const QString& descending, bool canClear, const QString& alignment,
                      bool bestFit, const QString& group = kGroup, bool grouped = false)
{
    return {QStringLiteral("Сортувати по зростанню") + ascending,
            QStringLiteral("Сортувати по убуванню") + descending,
            (canClear ? QString() : QStringLiteral("~")) + QStringLiteral("Відмінити сортування"),
            QStringLiteral("—"),
            group,
            QStringLiteral("Панель для групування") + (grouped ? QStringLiteral(" [x]") : QStringLiteral(" [ ]")),
            QStringLiteral("—"),
            QStringLiteral("Підвал сітки [ ]"),
            (grouped ? QString() : QStringLiteral("~")) + QStringLiteral("Підвал групи [ ]"),
            QStringLiteral("—"),
            QStringLiteral("Налаштування видимості колонок [ ]"),
            QStringLiteral("—"),
            alignment,
            (bestFit ? QString() : QStringLiteral("~")) + QStringLiteral("Підібрати ширину"),
            QStringLiteral("—"),
            QStringLiteral("Підібрати ширину для всіх колонок")};
}

// These match the suffixes describe() appends, leading space included, so they can be joined
// straight onto the item text.
const QString kOn = QStringLiteral(" [x]");
const QString kOff = QStringLiteral(" [ ]");

}  // namespace

class tst_SubjectGridMenu final : public QObject
{
    Q_OBJECT

public:
    // The sources take the addresses of the tables, and members are initialised in declaration
    // order, so the tables have to stay declared before the sources.
    tst_SubjectGridMenu()
        : m_types(QStringLiteral("mdSCType"), GridFixtures::typeFields()),
          m_schools(QStringLiteral("mdUKR"), GridFixtures::resultFields()), m_typeSource(&m_types),
          m_source(&m_schools), m_styles(TStyleRepository::standard())
    {}

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void items_data();
    void items();
    void rightClickOpensTheMenuAndItsItemsWork();
    void alignmentShowsInCellsAndIsMarked();
    void bestFitGivesTheWidestTextOneLine();
    void bestFitAllTakesTheTextsAsShares();
    void fieldChooserHidesAndShows();
    void fieldChooserKeepsAHeaderColumnWhileGrouped_data();
    void fieldChooserKeepsAHeaderColumnWhileGrouped();

private:
    void makeGrid(bool firstSubject, const QString& code);
    QPoint captionPoint(int column) const;

    TMemTable m_types;
    TMemTable m_schools;
    TDataSource m_typeSource;
    TDataSource m_source;
    TStyleRepository m_styles;
    // Declared last so that it is destroyed first, while the sources and styles it was built with
    // still exist. cleanup() normally empties it even earlier.
    std::unique_ptr<SubjectGrid> m_grid;
};

void tst_SubjectGridMenu::initTestCase()
{
    // Fixes the default locale, so text formatted through it does not vary with the machine's
    // settings.
    QLocale::setDefault(QLocale::c());
    // Fonts are installed before the first grid is made, because the best-fit and pixel tests
    // depend on text widths.
    GridFonts::install();
    LocalizeComponentTexts();
    GridFixtures::loadTypes(m_types, GridFixtures::someTypes());
}

void tst_SubjectGridMenu::init()
{
    // The three counts 1258, 31 and 7 are distinct, so the top row tells which sort is in force.
    // "Ліцей №1" is loaded first, which lets a test recognise load order once sorting is cleared.
    GridFixtures::load(m_schools, {
                                      {"Ліцей №1", 9, 1258, {1000000}},
                                      {"гімназія «Світоч»", 8, 31, {}},
                                      {"Середня школа №2", 1, 7, {}},
                                  });
    makeGrid(true, QStringLiteral("UKR"));
}

void tst_SubjectGridMenu::cleanup()
{
    // Destroys the grid and its popups between tests, so that no window of one test is still open
    // when the next one starts.
    m_grid.reset();
}

// Replaces the current grid with a new one for the given subject. It may be called again inside a
// test, as items() does after init() has already made a grid; the assignment destroys the old one.
void tst_SubjectGridMenu::makeGrid(bool firstSubject, const QString& code)
{
    m_grid = std::make_unique<SubjectGrid>(m_styles, &m_typeSource, !firstSubject);
    m_grid->setSubjectCode(code);
    m_grid->resize(1300, 400);
    m_grid->show();
    // The grid has to be on screen before data is bound and measured. A failed check here returns
    // from this helper only, not from the test that called it.
    QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
    m_grid->bind(&m_source);
    // Lets pending layout work finish, so callers can read section positions and widths straight
    // away.
    QApplication::processEvents();
}

// Gives the centre of a column's caption in header viewport coordinates. The column id is first
// mapped to its section, since the two need not be equal. With a band strip of 20 and a caption
// height of 30, y is 20 + 15 = 35, which is below the strip.
QPoint tst_SubjectGridMenu::captionPoint(int column) const
{
    const GridHeaderView& h = m_grid->view().bandedHeader();
    const int section = m_grid->view().sectionOfColumn(column);
    return {h.sectionViewportPosition(section) + h.sectionSize(section) / 2,
            h.bandStripHeight() + h.captionHeight() / 2};
}

void tst_SubjectGridMenu::items_data()
{
    QTest::addColumn<bool>("firstSubject");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("before");  // "" or the sort the user chose first
    QTest::addColumn<QStringList>("expected");
    // At start the view is sorted by "Назва", ascending.
    QTest::newRow("first, Назва") << true << int(SubjectGrid::SCName) << QString()
                                  << menuLines(kOn, kOff, true, kAlignLeft, true, kNoGroup);
    // "Тип" is not the sorted column, so neither direction is marked, yet clearing stays enabled
    // because the sort by "Назва" is still active. Best fit is disabled for it.
    QTest::newRow("first, Тип") << true << int(SubjectGrid::ScTypeID) << QString()
                                << menuLines(kOff, kOff, true, kAlignRight, false);
    // Sorting this column alone replaces the initial sort, so the descending mark appears here and
    // there is still something to clear.
    QTest::newRow("first, взяли участь sorted descending")
        << true << int(SubjectGrid::C) << QStringLiteral("descending")
        << menuLines(kOff, kOn, true, kAlignRight, false);
    // With no sort key left, both marks go and the clear item itself turns into a disabled line.
    QTest::newRow("first, Назва after the sort is cleared")
        << true << int(SubjectGrid::SCName) << QStringLiteral("cleared")
        << menuLines(kOff, kOff, false, kAlignLeft, true, kNoGroup);
    // Unlike the first subject's grid, this one allows grouping by "Назва", so the default group
    // text applies.
    QTest::newRow("second, Назва") << false << int(SubjectGrid::SCName) << QString()
                                   << menuLines(kOn, kOff, true, kAlignLeft, true);
    // A grouping column's menu (opened on its chip): sorted by grouping, not clearable.
    QTest::newRow("second, Тип grouped") << false << int(SubjectGrid::ScTypeID) << QStringLiteral("grouped")
                                         << menuLines(kOn, kOff, true, kAlignRight, false, kUngroup, true);
    QTest::newRow("second, 200 sorted descending") << false << int(SubjectGrid::C10Per) << QStringLiteral("descending")
                                                   << menuLines(kOff, kOn, true, kAlignRight, false);
}

// Puts the grid into the row's starting state through the controller or the view, not through the
// menu, so that a failure points at how the menu is built.
void tst_SubjectGridMenu::items()
{
    QFETCH(bool, firstSubject);
    QFETCH(int, column);
    QFETCH(QString, before);
    QFETCH(QStringList, expected);
    makeGrid(firstSubject, firstSubject ? QStringLiteral("UKR") : QStringLiteral("UHT"));
    GridDataController& c = m_grid->view().controller();
    if (before == QLatin1String("descending"))
        c.sortColumnAlone(column, Qt::DescendingOrder);
    else if (before == QLatin1String("cleared"))
        c.clearSorting();
    else if (before == QLatin1String("grouped"))
        QVERIFY(m_grid->view().groupByColumn(column));
    // The caller owns a menu from buildHeaderMenu(), hence the unique_ptr. It is never shown; the
    // texts, marks and enabled flags are already set when it is built.
    const std::unique_ptr<QMenu> menu(m_grid->popupMenu().buildHeaderMenu(column));
    QCOMPARE(menu->objectName(), firstSubject ? QStringLiteral("gpmUKR") : QStringLiteral("gpmUHT"));
    QCOMPARE(describe(*menu), expected);
    // The group item keeps its rule: never on "Назва" of the first subject's view.
    QCOMPARE(c.column(SubjectGrid::SCName).groupable, !firstSubject);
}

// Walks one grid through a chain of menu choices. Each step starts from the state the previous one
// left, so moving or removing a step changes what the later ones should see.
void tst_SubjectGridMenu::rightClickOpensTheMenuAndItsItemsWork()
{
    GridView& view = m_grid->view();
    GridHeaderView& h = view.bandedHeader();
    QCOMPARE(view.objectName(), QStringLiteral("gUKRT"));
    GridDataController& c = view.controller();
    // Sends the event straight to the header's viewport, with the same point in local and global
    // coordinates, and returns the menu now shown, or null if none opened.
    auto rightClick = [&](const QPoint& pos) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, h.viewport()->mapToGlobal(pos));
        QApplication::sendEvent(h.viewport(), &event);
        return m_grid->popupMenu().shownMenu();
    };
    // Opens the menu, waits until it is visible, triggers one enabled item and closes the menu,
    // since trigger() does not close a popup by itself. The lambda must return void because the Qt
    // Test macros leave it with a plain return.
    auto choose = [&](const QPoint& pos, GridPopupMenu::Item item) {
        QMenu* menu = rightClick(pos);
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->objectName(), QStringLiteral("gpmUKR"));
        QAction* action = findItem(*menu, item);
        QVERIFY(action && action->isEnabled());
        action->trigger();
        menu->close();
    };

    // The band strip opens nothing.
    QVERIFY(!rightClick(QPoint(captionPoint(SubjectGrid::C).x(), h.bandStripHeight() / 2)));

    choose(captionPoint(SubjectGrid::C), GridPopupMenu::SortDescending);
    // A single key proves that the choice replaced the initial sort by "Назва" and was not added
    // after it.
    QCOMPARE(c.sortKeys(), QList<GridSortKey>({{SubjectGrid::C, Qt::DescendingOrder}}));
    QCOMPARE(c.displayText(0, SubjectGrid::C), QStringLiteral("1258"));
    choose(captionPoint(SubjectGrid::C), GridPopupMenu::SortAscending);
    QCOMPARE(c.displayText(0, SubjectGrid::C), QStringLiteral("7"));
    // Chosen on "Тип" although the sort is on another column: clearing acts on the whole view, not
    // on the clicked column.
    choose(captionPoint(SubjectGrid::ScTypeID), GridPopupMenu::ClearSorting);
    QVERIFY(c.sortKeys().isEmpty());
    QCOMPARE(c.displayText(0, SubjectGrid::SCName), QStringLiteral("Ліцей №1"));  // load order

    // Grouping from the menu shows the box; the chip's menu ungroups.
    choose(captionPoint(SubjectGrid::ScTypeID), GridPopupMenu::GroupByThisField);
    QCOMPARE(c.groupingColumns().size(), std::size_t{1});
    QVERIFY(view.isGroupByBoxVisible());
    // The box has only just become visible, so its layout has to settle before chipRect(0) gives a
    // usable point.
    QApplication::processEvents();
    GridGroupByBox& box = view.groupByBox();
    QContextMenuEvent onChip(QContextMenuEvent::Mouse, box.chipRect(0).center(),
                             box.mapToGlobal(box.chipRect(0).center()));
    QApplication::sendEvent(&box, &onChip);
    QMenu* chipMenu = m_grid->popupMenu().shownMenu();
    QVERIFY(chipMenu);
    // Grouping and ungrouping share one item id; only the text tells them apart, so the text is
    // checked before the item is triggered.
    QAction* ungroup = findItem(*chipMenu, GridPopupMenu::GroupByThisField);
    QCOMPARE(ungroup->text(), kUngroup);
    ungroup->trigger();
    chipMenu->close();
    QVERIFY(c.groupingColumns().empty());
    // An ungrouped column returns to the header. The next step relies on this, as it right-clicks
    // that column's caption.
    QVERIFY(!view.isColumnHidden(view.sectionOfColumn(SubjectGrid::ScTypeID)));
    // Ungrouping the last column leaves the box open, so this choice toggles it off.
    choose(captionPoint(SubjectGrid::ScTypeID), GridPopupMenu::GroupByBox);
    QVERIFY(!view.isGroupByBoxVisible());

    choose(captionPoint(SubjectGrid::C5Per), GridPopupMenu::FieldChooser);
    QVERIFY(m_grid->popupMenu().isFieldChooserOpen());
    QCOMPARE(m_grid->popupMenu().fieldChooser().windowTitle(), QStringLiteral("Customize"));
    // A newly built menu reads the chooser's state, so the mark shows while the window is open.
    // Choosing the same item again closes it.
    const std::unique_ptr<QMenu> marked(m_grid->popupMenu().buildHeaderMenu(SubjectGrid::C5Per));
    QVERIFY(findItem(*marked, GridPopupMenu::FieldChooser)->isChecked());
    choose(captionPoint(SubjectGrid::C5Per), GridPopupMenu::FieldChooser);
    QVERIFY(!m_grid->popupMenu().isFieldChooserOpen());

    choose(captionPoint(SubjectGrid::C5Per), GridPopupMenu::AlignCenter);
    // The mask drops the vertical flags, which are kept in the same value.
    QCOMPARE(c.column(SubjectGrid::C5Per).alignment & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    const int before = view.columnWidth(view.sectionOfColumn(SubjectGrid::SCName));
    choose(captionPoint(SubjectGrid::SCName), GridPopupMenu::BestFit);
    QVERIFY(view.columnWidth(view.sectionOfColumn(SubjectGrid::SCName)) != before);
    // Opened on another column on purpose: this item fits every column, so the result is checked
    // on "Назва".
    choose(captionPoint(SubjectGrid::C), GridPopupMenu::BestFitAllColumns);
    QCOMPARE(c.column(SubjectGrid::SCName).width, view.bestFitWidth(SubjectGrid::SCName, false));
}

void tst_SubjectGridMenu::alignmentShowsInCellsAndIsMarked()
{
    GridView& view = m_grid->view();
    GridDataController& c = view.controller();
    const int section = view.sectionOfColumn(SubjectGrid::SCName);
    {
        const std::unique_ptr<QMenu> menu(m_grid->popupMenu().buildHeaderMenu(SubjectGrid::SCName));
        // The menu is destroyed at the end of this block, but the alignment outlives it because it
        // is kept with the column.
        findItem(*menu, GridPopupMenu::AlignRight)->trigger();
    }
    const QModelIndex cell = view.gridModel().index(0, section);
    QCOMPARE(cell.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
    // Only the cells follow the chosen alignment; the caption stays centred.
    QCOMPARE(view.gridModel().headerData(section, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    const std::unique_ptr<QMenu> again(m_grid->popupMenu().buildHeaderMenu(SubjectGrid::SCName));
    QVERIFY(describe(*again).contains(kAlignRight));

    // On screen: the name now ends at the cell's right edge.
    QApplication::processEvents();
    const QImage image = view.viewport()->grab().toImage();
    const QRect r = view.visualRect(cell);
    // Takes a pixel near the cell's corner as the background. Any pixel of another colour counts
    // as ink, so the loops stay clear of the cell's edges, where border pixels would be counted
    // too.
    const QRgb background = image.pixel(r.left() + 2, r.top() + 2);
    // Starts at the right edge and only moves left, ending at the first inked column. For a cell
    // from 0 to 240, the ink must begin to the right of 120.
    int leftmostInk = r.right();
    for (int y = r.top() + 2; y < r.bottom() - 1; ++y) {
        for (int x = r.left() + 1; x < r.right() - 1; ++x) {
            if (image.pixel(x, y) != background)
                leftmostInk = std::min(leftmostInk, x);
        }
    }
    QVERIFY2(leftmostInk > r.left() + r.width() / 2, "a short name drawn at the right");
    // Choosing a horizontal alignment must leave the vertical part alone.
    QCOMPARE(c.column(SubjectGrid::SCName).alignment & Qt::AlignVertical_Mask, Qt::AlignVCenter);
}

void tst_SubjectGridMenu::bestFitGivesTheWidestTextOneLine()
{
    GridView& view = m_grid->view();
    GridItemDelegate& delegate = view.gridDelegate();
    const int section = view.sectionOfColumn(SubjectGrid::SCName);
    // Short names: the column keeps its minimum.
    view.bestFit(SubjectGrid::SCName);
    QCOMPARE(view.columnWidth(section), 240);

    const QString longName = QStringLiteral("Навчально-виховний комплекс \"Загальноосвітня школа І-ІІІ ступенів - "
                                            "дошкільний навчальний заклад\" №1 імені Т.Г.Шевченка");
    // Kept in a named variable because the fixture row takes a raw pointer into this buffer, which
    // must stay alive until load() returns.
    const QByteArray utf8 = longName.toUtf8();
    GridFixtures::load(m_schools, {{"Ліцей №1", 9, 1258, {}}, {utf8.constData(), 1, 7, {}}});
    QApplication::processEvents();
    view.bestFit(SubjectGrid::SCName);
    QApplication::processEvents();
    const int fitted = view.columnWidth(section);
    QVERIFY(fitted > 600);
    // The view is sorted, so the second record's row has to be looked up and cannot be assumed to
    // be 1.
    const int row = view.controller().rowOfRecord(1);
    const QModelIndex cell = view.gridModel().index(row, section);
    QCOMPARE(delegate.lineCount(cell), 1);
    QVERIFY(!delegate.textCut(cell));
    QVERIFY(view.horizontalScrollBar()->isVisible());  // the long name brings the scroll bar
    // One pixel less and the widest name would wrap: the fit is tight.
    view.bandedHeader().resizeSection(section, fitted - 1);
    QCOMPARE(delegate.lineCount(cell), 2);
    // Best Fit on a fixed column does nothing.
    const int type = view.columnWidth(view.sectionOfColumn(SubjectGrid::ScTypeID));
    view.bestFit(SubjectGrid::ScTypeID);
    QCOMPARE(view.columnWidth(view.sectionOfColumn(SubjectGrid::ScTypeID)), type);
}

void tst_SubjectGridMenu::bestFitAllTakesTheTextsAsShares()
{
    GridView& view = m_grid->view();
    const GridDataController& c = view.controller();
    // Gives the column a width that differs from its share, so the last check can show that
    // fitting all columns discards it.
    view.bandedHeader().resizeSection(view.sectionOfColumn(SubjectGrid::SCName), 500);  // the user's width
    view.bestFitAllColumns();
    QApplication::processEvents();
    // Short texts: every share is the column's minimum ("середня загальноосвітня школа"
    // fits "Тип"'s 200), so the fill is in the design minimums' proportions.
    for (const int column : view.shownColumns())
        QCOMPARE(c.column(column).width, c.column(column).minWidth);
    // The widths on screen must add up to exactly this, so rounding the shares may neither leave a
    // gap nor bring a scroll bar.
    const int available = view.viewport()->width();
    int sum = 0;
    for (const int column : view.shownColumns())
        sum += view.columnWidth(view.sectionOfColumn(column));
    QCOMPARE(sum, available);
    // "Назва" is a share again, not the width the user gave it.
    const double scale = double(available) / 1080;
    QVERIFY(qAbs(view.columnWidth(view.sectionOfColumn(SubjectGrid::SCName)) - 240 * scale) <= 2.0);
}

void tst_SubjectGridMenu::fieldChooserHidesAndShows()
{
    GridView& view = m_grid->view();
    GridHeaderView& h = view.bandedHeader();
    GridDataController& c = view.controller();
    m_grid->popupMenu().setFieldChooserOpen(true);
    GridFieldChooser& chooser = m_grid->popupMenu().fieldChooser();
    QVERIFY(chooser.isVisible());
    QCOMPARE(chooser.pages().tabText(0), QStringLiteral("Columns"));
    QCOMPARE(chooser.pages().tabText(1), QStringLiteral("Bands"));
    QListWidget& columns = chooser.columnList();
    QListWidget& bands = chooser.bandList();
    QCOMPARE(columns.count(), 13);  // the keys are never listed
    QCOMPARE(columns.item(0)->text(), QStringLiteral("Назва"));
    QCOMPARE(bands.count(), 3);

    // Adds up the on-screen widths, to check that the remaining columns spread out to fill the
    // viewport after one is hidden.
    auto sumOfShown = [&] {
        int sum = 0;
        for (const int column : view.shownColumns())
            sum += view.columnWidth(view.sectionOfColumn(column));
        return sum;
    };
    // Changing the check state in code has the same effect as a user's click, and the grid has
    // followed by the time the call returns.
    columns.item(1)->setCheckState(Qt::Unchecked);  // "Тип"
    QVERIFY(!c.isColumnShown(SubjectGrid::ScTypeID));
    QVERIFY(h.isSectionHidden(view.sectionOfColumn(SubjectGrid::ScTypeID)));
    QCOMPARE(sumOfShown(), view.viewport()->width());                               // it leaves the fill
    QCOMPARE(view.bandCells().first().columns, QList<int>({SubjectGrid::SCName}));  // and its band
    view.setFocusedRow(0);
    QVERIFY(!view.focusedRowText().contains(QStringLiteral("Тип")));
    // Showing the column again puts it back in its old place, not at the end.
    columns.item(1)->setCheckState(Qt::Checked);
    QCOMPARE(view.shownColumns().mid(0, 3), QList<int>({SubjectGrid::SCName, SubjectGrid::ScTypeID, SubjectGrid::C}));

    // A band with its columns.
    bands.item(SubjectGrid::PercentagesBand)->setCheckState(Qt::Unchecked);
    QCOMPARE(view.shownColumns(), QList<int>({SubjectGrid::SCName, SubjectGrid::ScTypeID, SubjectGrid::C}));
    QCOMPARE(columns.item(5)->checkState(), Qt::Unchecked);
    bands.item(SubjectGrid::InstitutionBand)->setCheckState(Qt::Unchecked);
    // The last band shown stays.
    bands.item(SubjectGrid::TotalBand)->setCheckState(Qt::Unchecked);
    // The refused change is also undone in the list, so the mark keeps matching what the grid
    // shows.
    QCOMPARE(view.shownColumns(), QList<int>({SubjectGrid::C}));
    QCOMPARE(bands.item(SubjectGrid::TotalBand)->checkState(), Qt::Checked);
    // And so does the last column.
    columns.item(2)->setCheckState(Qt::Unchecked);
    QCOMPARE(view.shownColumns(), QList<int>({SubjectGrid::C}));
    QCOMPARE(columns.item(2)->checkState(), Qt::Checked);
    bands.item(SubjectGrid::PercentagesBand)->setCheckState(Qt::Checked);
    // The one column that was kept plus the 10 of the restored band.
    QCOMPARE(view.shownColumns().size(), 11);

    // Leaving the tab closes the window; the menu item is unmarked.
    m_grid->hide();
    QVERIFY(!chooser.isVisible());
    QVERIFY(!m_grid->popupMenu().isFieldChooserOpen());
    const std::unique_ptr<QMenu> menu(m_grid->popupMenu().buildHeaderMenu(SubjectGrid::C));
    QVERIFY(!findItem(*menu, GridPopupMenu::FieldChooser)->isChecked());
}

void tst_SubjectGridMenu::fieldChooserKeepsAHeaderColumnWhileGrouped_data()
{
    QTest::addColumn<bool>("byBands");
    QTest::addColumn<int>("shownAfter");
    QTest::newRow("columns") << false << 1;
    QTest::newRow("bands") << true << 10;  // the percentages
}

void tst_SubjectGridMenu::fieldChooserKeepsAHeaderColumnWhileGrouped()
{
    QFETCH(bool, byBands);
    QFETCH(int, shownAfter);
    GridView& view = m_grid->view();
    // Grouping takes "Тип" out of the header, so it no longer counts as a column that keeps the
    // header from being empty.
    QVERIFY(view.groupByColumn(SubjectGrid::ScTypeID));
    m_grid->popupMenu().setFieldChooserOpen(true);
    GridFieldChooser& chooser = m_grid->popupMenu().fieldChooser();
    QListWidget& columns = chooser.columnList();
    QListWidget& bands = chooser.bandList();
    // The grouping column is still listed as shown, but it is not in the header.
    columns.item(0)->setCheckState(Qt::Unchecked);  // "Назва"
    // With "Назва" gone, the first band has nothing left in the header. Once the total band is
    // hidden too, hiding the percentages would empty the header, so that is refused and their 10
    // columns stay.
    if (byBands) {
        bands.item(SubjectGrid::TotalBand)->setCheckState(Qt::Unchecked);
        bands.item(SubjectGrid::PercentagesBand)->setCheckState(Qt::Unchecked);
        QCOMPARE(bands.item(SubjectGrid::PercentagesBand)->checkState(), Qt::Checked);
    } else {
        // Goes from row 12 down to row 2, leaving out the grouped "Тип" in row 1. The first ten
        // are hidden; row 2 is then the last header column and stays, which gives 1.
        for (int row = columns.count() - 1; row > 1; --row)
            columns.item(row)->setCheckState(Qt::Unchecked);
    }
    QCOMPARE(view.shownColumns().size(), shownAfter);
}

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is defined in this source file.
QTEST_MAIN(tst_SubjectGridMenu)
#include "tst_SubjectGridMenu.moc"
