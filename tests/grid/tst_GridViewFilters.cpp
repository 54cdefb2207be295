/*
 * Drives the grid's column filters as a user would, with synthetic mouse and key events, and
 * checks the result in the rows left, the filter panel and the header. Before a test runs, init
 * reloads the tables and builds a view on them, and cleanup deletes that view afterwards. A test
 * opens a column's drop-down from its header button, picks an entry and reads the rows back
 * through the controller. The two tests that meet a modal dialog arm a timer beforehand, since the
 * click that opens the dialog does not return until it closes.
 */
#include "filterui/GridCustomFilterDialog.h"
#include "filterui/GridFilterBuilderDialog.h"
#include "filterui/GridFilterDropDown.h"
#include "filterui/GridFilterPanel.h"
#include "GridFixtures.h"
#include "GridFonts.h"
#include "LocalizeComponentTexts.h"
#include "SchoolColumns.h"
#include "TDataSource.h"
#include "TMemTable.h"
#include "view/GridHeaderView.h"
#include "view/GridView.h"
#include "view/GridViewFilters.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace {

using namespace GridFixtures::Keyed;

}  // namespace

// One object serves every test, so the tables and sources live across them, while the view is new
// each time.
class tst_GridViewFilters final : public QObject
{
    Q_OBJECT

public:
    tst_GridViewFilters()
        : m_table(QStringLiteral("mdUKR"), GridFixtures::resultFields()),
          m_other(QStringLiteral("mdMAT"), GridFixtures::resultFields()),
          m_types(QStringLiteral("mdSCType"), GridFixtures::typeFields()), m_typeSource(&m_types), m_source(&m_table)
    {}

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void valueFromTheHeaderButton();
    void keysOnTheDropDown();
    void fixedEntries_data();
    void fixedEntries();
    void panelSwitchesAndRemoves();
    void customDialogFromTheDropDown();
    void filterSurvivesRebinding();
    void builderFromThePanel();

private:
    QStringList names() const;
    void openDropDown(Column c);
    void clickEntry(const QString& text);
    // Both accessors go through m_view, so they are valid only between init and cleanup, and a
    // reference taken from one view must not be kept for the next test.
    GridFilterPanel& panel() const { return m_view->filters().panel(); }
    GridFilterDropDown& dropDown() const { return m_view->filters().dropDown(); }

    // The tables are declared before the sources that point at them, so they are constructed first
    // and destroyed last.
    TMemTable m_table;
    TMemTable m_other;
    TMemTable m_types;
    TDataSource m_typeSource;
    TDataSource m_source;
    // Owned by this object and deleted in cleanup, before the tables and sources it shows can go.
    GridView* m_view = nullptr;
};

void tst_GridViewFilters::initTestCase()
{
    // Ukrainian writes a decimal comma, which the expected texts such as 28,57 rely on, so the
    // locale is set before any view exists.
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    GridFonts::install();
    LocalizeComponentTexts();
    // The type table is loaded once: the tests only look names up in it and never change its rows.
    GridFixtures::loadTypes(m_types, GridFixtures::someTypes());
    m_types.Open();
}

void tst_GridViewFilters::init()
{
    // The rows are chosen for their edge cases. The percents are in ten-thousandths: 285714 and
    // 285700 both show as 28,57, 285750 rounds up to 28,58, and 50 is 0.0050, shown as 0,01. One
    // name is empty and one is null, and type 9 occurs twice.
    GridFixtures::load(m_table, {
                                    {"Ялтинська школа", 1, 30, {285714}},
                                    {"Гірська гімназія", 8, 12, {0}},
                                    {"Базова школа", 9, 1258, {285700}},
                                    {"", 10, 5, {50}},
                                    {"Гірський ліцей", 9, 40, {285750}},
                                    {nullptr, 3, 7, {0}},
                                });
    m_table.Open();
    // Reloaded each time because filterSurvivesRebinding replaces these rows.
    GridFixtures::load(m_other, {{"Друга школа", 9, 1, {}}, {"Перший ліцей", 9, 2, {}}});
    m_other.Open();
    m_source.setDataSet(&m_table);

    m_view = new GridView;
    GridDataController& c = m_view->controller();
    c.setBands({{QStringLiteral("Навчальний заклад")}, {QStringLiteral("Всього")}, {QStringLiteral("%")}});
    QList<GridColumn> columns = GridFixtures::schoolColumns(&m_typeSource);
    GridFixtures::setWidths(columns, {0, 240, 160, 60, 60});
    c.setColumns(columns);
    // Sorting by name fixes the order that the expected lists are written in, with the two blank
    // names first.
    c.setDefaultSort({{Name, Qt::AscendingOrder}});
    m_view->resize(700, 400);
    m_view->show();
    // The tests click at positions taken from the header and the list, so the window has to be on
    // screen before they start.
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    c.setDataSource(&m_source);
    // Lets events queued by the new data source run before a test asks for button rectangles.
    QApplication::processEvents();
}

void tst_GridViewFilters::cleanup()
{
    delete m_view;
    m_view = nullptr;
}

// Walks the controller's rows in shown order, so comparing the result checks both which rows pass
// the filter and how they are sorted. A null name comes out as an empty string.
QStringList tst_GridViewFilters::names() const
{
    QStringList list;
    for (int r = 0; r < m_view->controller().rowCount(); ++r)
        list << m_view->controller().displayText(r, Name);
    return list;
}

// Hovers first, because a column without a filter shows its button only under the pointer. The
// rectangle can be asked for while the button is still hidden. On return the drop-down is visible,
// which clickEntry and the key tests count on.
void tst_GridViewFilters::openDropDown(Column c)
{
    GridHeaderView& header = m_view->bandedHeader();
    const QPoint button = header.filterButtonRect(m_view->sectionOfColumn(c)).center();
    QTest::mouseMove(header.viewport(), button);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, Qt::NoModifier, button);
    QTRY_VERIFY(dropDown().isVisible());
}

// Finds the entry by its exact shown text and clicks the first match; the drop-down must already
// be open. An unknown text fails the test instead of passing silently.
void tst_GridViewFilters::clickEntry(const QString& text)
{
    QListView& list = dropDown().list();
    for (int r = 0; r < dropDown().entryCount(); ++r) {
        if (dropDown().entryText(r) != text)
            continue;
        const QModelIndex index = list.model()->index(r, 0);
        // visualRect is in viewport coordinates, so an entry further down the list has to be
        // scrolled into view or the click would land outside it.
        list.scrollTo(index);
        // Item views take mouse events through their viewport, not through the outer widget.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualRect(index).center());
        return;
    }
    QFAIL(qPrintable(QStringLiteral("no entry ") + text));
}

void tst_GridViewFilters::valueFromTheHeaderButton()
{
    GridHeaderView& header = m_view->bandedHeader();
    const int section = m_view->sectionOfColumn(FirstPercent);
    // Measured before the hover, to compare with the height once the button is shown.
    const int headerHeight = header.height();
    QVERIFY(!header.filterButtonShown(section));
    QTest::mouseMove(header.viewport(), header.filterButtonRect(section).center());
    QVERIFY(header.filterButtonShown(section));
    QCOMPARE(header.height(), headerHeight);  // the button's room was kept: no caption wraps anew

    openDropDown(FirstPercent);
    QCOMPARE(m_view->controller().sortKeys().size(), 1);  // the button does not sort
    QStringList entries;
    for (int r = 0; r < dropDown().entryCount(); ++r)
        entries << dropDown().entryText(r);
    // One entry per shown text: 28.5714 and 28.5700 both show 28,57.
    QCOMPARE(entries,
             QStringList({"(Всі)", "(Налаштувати...)", "(Пусті)", "(Непусті)", "0,00", "0,01", "28,57", "28,58"}));
    clickEntry(QStringLiteral("28,57"));
    QVERIFY(!dropDown().isVisible());
    QCOMPARE(names(), QStringList({"Базова школа", "Ялтинська школа"}));
    // The rows are checked at once but the panel is waited for, as it may appear only after events
    // have run.
    QTRY_VERIFY(panel().isVisible());
    QCOMPARE(panel().shownText(), QStringLiteral("\"від 100 до 123.5\" = 28,57"));
    QVERIFY(panel().geometry().top() >= m_view->viewport()->geometry().bottom());
    QCOMPARE(header.sectionFilterText(section), QStringLiteral("\"від 100 до 123.5\" = 28,57"));
    // Moves the pointer to the left edge, off the percent column, so that the button seen next is
    // due to the filter and not to hovering.
    QTest::mouseMove(header.viewport(), QPoint(2, header.height() - 2));
    QVERIFY(header.filterButtonShown(section));  // a filtered column keeps its button

    // The lookup column by its shown name, joined to the first by AND.
    openDropDown(Type);
    // Row 4 is the first value, after the four fixed entries in rows 0 to 3.
    QCOMPARE(dropDown().entryText(4), QStringLiteral("гімназія"));
    clickEntry(QStringLiteral("ліцей"));
    // 28,57 leaves types 9 and 1, and only type 9 is a "ліцей", so one of the two rows remains.
    QCOMPARE(names(), QStringList({"Базова школа"}));
    QCOMPARE(panel().shownText(), QStringLiteral("\"від 100 до 123.5\" = 28,57 AND Тип = ліцей"));
}

void tst_GridViewFilters::keysOnTheDropDown()
{
    openDropDown(Name);
    // The reference is used over three openings, so the drop-down has to keep the same list widget
    // rather than build a new one.
    QListView& list = dropDown().list();
    QCOMPARE(list.currentIndex().row(), 0);  // "(Всі)" while the column has no condition
    QTest::keyClick(&list, Qt::Key_Escape);
    QVERIFY(!dropDown().isVisible());
    // Escape leaves no filter at all, unlike choosing "(Всі)", which leaves an empty one.
    QVERIFY(!m_view->filters().userFilter().isPresent());

    openDropDown(Name);
    // From row 0, four steps down pass the fixed entries to the first name and the fifth reaches
    // the second.
    for (int i = 0; i < GridFilterDropDown::kFixedEntries + 1; ++i)
        QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Return);
    QVERIFY(!dropDown().isVisible());
    QCOMPARE(names(), QStringList({"Гірська гімназія"}));  // the second name in order
    // Opened again, the list marks the value in force.
    openDropDown(Name);
    QCOMPARE(dropDown().entryText(list.currentIndex().row()), QStringLiteral("Гірська гімназія"));
    QTest::keyClick(&list, Qt::Key_Escape);
}

void tst_GridViewFilters::fixedEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("panel");
    // Null and the empty text are both blank.
    QTest::newRow("(Пусті)") << "(Пусті)" << QStringList{"", ""} << "Назва is blank";
    QTest::newRow("(Непусті)") << "(Непусті)"
                               << QStringList{"Базова школа", "Гірська гімназія", "Гірський ліцей", "Ялтинська школа"}
                               << "Назва is not blank";
    // "(Всі)" takes the column's conditions away; the filter stays, empty.
    QTest::newRow("(Всі)")
        << "(Всі)" << QStringList{"", "", "Базова школа", "Гірська гімназія", "Гірський ліцей", "Ялтинська школа"}
        << "<Фільтр не задано>";
}

// Runs once per data row, each time on a fresh view. A name is picked first, so the fixed entry
// has a condition to replace. Were the two joined instead, "(Пусті)" would leave no rows, as a
// name cannot be both "Базова школа" and blank.
void tst_GridViewFilters::fixedEntries()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, expected);
    QFETCH(QString, panel);
    openDropDown(Name);
    clickEntry(QStringLiteral("Базова школа"));
    openDropDown(Name);
    clickEntry(entry);
    QCOMPARE(names(), expected);
    // The fetched text is a local named panel and hides the method, hence this->.
    QCOMPARE(this->panel().shownText(), panel);
    QVERIFY(this->panel().isVisible());
}

void tst_GridViewFilters::panelSwitchesAndRemoves()
{
    openDropDown(Participants);
    clickEntry(QStringLiteral("1258"));
    QCOMPARE(names(), QStringList({"Базова школа"}));
    QTRY_VERIFY(panel().isVisible());
    QCOMPARE(panel().textLabel().toolTip(), QStringLiteral("натисніть тут для активації фільтру"));
    QCOMPARE(panel().customizeButton().text(), QStringLiteral("Налаштування..."));

    QCheckBox& box = panel().enabledBox();
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(box.width() / 2, box.height() / 2));
    QVERIFY(!box.isChecked());
    QCOMPARE(names().size(), 6);  // off: every row, the filter kept
    QVERIFY(panel().isVisible());
    QCOMPARE(panel().shownText(), QStringLiteral("\"взяли участь\" = 1258"));
    QVERIFY(m_view->bandedHeader().sectionFilterText(m_view->sectionOfColumn(Participants)).isEmpty());
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(box.width() / 2, box.height() / 2));
    // Ticking the box again restores the one row without a new choice, so the condition was kept
    // while the filter was off.
    QCOMPARE(names(), QStringList({"Базова школа"}));

    // Taken while the panel is still visible, so the later height can only be larger if its room
    // was given back.
    const int rowsArea = m_view->viewport()->height();
    QTest::mouseClick(&panel().removeButton(), Qt::LeftButton);
    QCOMPARE(names().size(), 6);
    QTRY_VERIFY(!panel().isVisible());
    QVERIFY(m_view->viewport()->height() > rowsArea);  // the rows take the panel's room back
    // Removing drops the filter itself, whereas the check box only suspends it.
    QVERIFY(!m_view->filters().userFilter().isPresent());
}

void tst_GridViewFilters::customDialogFromTheDropDown()
{
    QStringList steps;
    // The dialog is modal: drive it from inside its own event loop.
    std::function<void()> drive = [&] {
        auto* dialog = qobject_cast<GridCustomFilterDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            // The dialog may not be up at the first call, so look again every 10 ms until it is
            // the active modal widget.
            QTimer::singleShot(10, drive);
            return;
        }
        QLineEdit* edit = dialog->valueBox(0).lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, "abc");
        QTest::mouseClick(&dialog->okButton(), Qt::LeftButton);
        // Recorded here and compared after the dialog has closed: the refused "abc" must give an
        // error text and leave the dialog open.
        steps << dialog->errorText() << QString::number(dialog->isVisible());
        // Selects the refused text so that typing 40 replaces it instead of being added to it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, "40");
        dialog->operatorBox(0).setFocus();
        QTest::keyClick(&dialog->operatorBox(0), Qt::Key_Down);  // "does not equal"
        QTest::keyClick(&dialog->operatorBox(0), Qt::Key_Down);  // "is less than"
        QTest::mouseClick(&dialog->okButton(), Qt::LeftButton);
    };
    openDropDown(Participants);
    // Has to be armed before the click, which blocks in the dialog's event loop.
    QTimer::singleShot(0, drive);
    clickEntry(QStringLiteral("(Налаштувати...)"));
    QCOMPARE(steps, QStringList({"Невірне значення", "1"}));
    // The counts 5, 7, 12 and 30 are below 40. The row with exactly 40 is left out, which tells
    // "less than" from "less than or equal".
    QCOMPARE(names(), QStringList({"", "", "Гірська гімназія", "Ялтинська школа"}));
    QCOMPARE(panel().shownText(), QStringLiteral("\"взяли участь\" < 40"));
}

void tst_GridViewFilters::filterSurvivesRebinding()
{
    openDropDown(Type);
    clickEntry(QStringLiteral("ліцей"));
    QCOMPARE(names(), QStringList({"Базова школа", "Гірський ліцей"}));
    // A local source, so the view is bound back to m_source before this one goes out of scope.
    TDataSource other(&m_other);
    m_view->controller().setDataSource(&other);
    QCOMPARE(names(), QStringList({"Друга школа", "Перший ліцей"}));
    GridFixtures::load(m_other, {{"Друга школа", 9, 1, {}}, {"Третя гімназія", 8, 2, {}}});
    // The second row now has type 8, so the filter still in force must drop it when the table
    // announces the change.
    m_other.UpdateFilters();
    QCOMPARE(names(), QStringList({"Друга школа"}));
    m_view->controller().setDataSource(&m_source);
    QCOMPARE(names(), QStringList({"Базова школа", "Гірський ліцей"}));
    QVERIFY(panel().isVisible());
}

void tst_GridViewFilters::builderFromThePanel()
{
    openDropDown(Type);
    clickEntry(QStringLiteral("ліцей"));
    QTRY_VERIFY(panel().isVisible());
    QString shownInBuilder;
    // Same polling scheme as in customDialogFromTheDropDown.
    std::function<void()> drive = [&] {
        auto* builder = qobject_cast<GridFilterBuilderDialog*>(QApplication::activeModalWidget());
        if (!builder) {
            QTimer::singleShot(10, drive);
            return;
        }
        // The tree holds the column in cell 0, the operator in cell 1 and the value in cell 2, and
        // conditions are children of the root in the order they were added.
        QTreeWidgetItem* condition = builder->rootItem()->child(0);
        shownInBuilder = qobject_cast<QComboBox*>(builder->tree().itemWidget(condition, 0))->currentText()
                         + QLatin1Char(' ')
                         + qobject_cast<QComboBox*>(builder->tree().itemWidget(condition, 2))->currentText();
        // One more condition, on the participants.
        QTest::mouseClick(&builder->button(GridText::FilterBuilderAddCondition), Qt::LeftButton);
        // Exists only after the click above, as child 1 behind the condition that came from the
        // drop-down.
        QTreeWidgetItem* added = builder->rootItem()->child(1);
        auto* column = qobject_cast<QComboBox*>(builder->tree().itemWidget(added, 0));
        column->setFocus();
        // The key steps depend on the order of entries in the boxes: a new column or operator
        // placed earlier would shift what they reach.
        QTest::keyClick(column, Qt::Key_Down);
        QTest::keyClick(column, Qt::Key_Down);  // "взяли участь"
        auto* op = qobject_cast<QComboBox*>(builder->tree().itemWidget(added, 1));
        op->setFocus();
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(op, Qt::Key_Down);  // "is greater than"
        QLineEdit* value = qobject_cast<QComboBox*>(builder->tree().itemWidget(added, 2))->lineEdit();
        value->setFocus();
        QTest::keyClicks(value, "10");
        QTest::mouseClick(&builder->button(GridText::FilterBuilderOk), Qt::LeftButton);
    };
    QTimer::singleShot(0, drive);
    QTest::mouseClick(&panel().customizeButton(), Qt::LeftButton);
    // The builder shows the looked-up name, not the key 9 stored in the rows.
    QCOMPARE(shownInBuilder, QStringLiteral("Тип ліцей"));
    QCOMPARE(panel().shownText(), QStringLiteral("Тип = ліцей AND \"взяли участь\" > 10"));
    // The two rows have 1258 and 40 participants, both above 10, so the new condition removes none
    // and the panel's text is what proves it was applied.
    QCOMPARE(names(), QStringList({"Базова школа", "Гірський ліцей"}));
    GridHeaderView& header = m_view->bandedHeader();
    QCOMPARE(header.sectionFilterText(m_view->sectionOfColumn(Participants)), QStringLiteral("\"взяли участь\" > 10"));
    QVERIFY(header.filterButtonShown(m_view->sectionOfColumn(Type)));
}

QTEST_MAIN(tst_GridViewFilters)
#include "tst_GridViewFilters.moc"
