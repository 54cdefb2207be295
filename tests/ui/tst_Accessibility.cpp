/*
 * Opens the program's main window and dialogs and checks what a screen reader and a keyboard user
 * meet there. Data rows pair a setup, which brings the window into some state, with what is
 * expected afterwards: a path through the accessibility tree, an order of Tab stops or a menu.
 * Some tests record accessibility events through HeardEvents and are skipped where accessibility
 * cannot be switched on. The others send keys and look at where the focus goes, or which menu or
 * dialog appears. Data and window are made anew for each run.
 */
#include "AccessibleState.h"
#include "clAbout.h"
#include "dm.h"
#include "DoalogForm.h"
#include "filter/GridFilterTextForm.h"
#include "filterui/GridFilterPanel.h"
#include "frmMain.h"
#include "SchoolMatchModel.h"
#include "SchoolSearchColumn.h"
#include "SubjectCatalogue.h"
#include "SubjectGrid.h"
#include "TableResources.h"
#include "TerritoryTree.h"
#include "texts/GridTextRegistry.h"
#include "TreeSplitter.h"
#include "view/GridFieldChooser.h"
#include "view/GridFooter.h"
#include "view/GridGroupByBox.h"
#include "view/GridPopupMenu.h"
#include "view/GridView.h"
#include "view/GridViewFilters.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

// What a screen reader meets, walking the accessibility bus from a window
// down by child(i): each row names a control of the program by the path of
// roles and names that leads to it, and the states and description it
// announces. A widget asked for its interface directly may still be off the
// bus, so nothing here is found any other way.

Q_DECLARE_METATYPE(GridText)

namespace {

// One hop of a path. The name must match in full, but a hop may pass over levels in between,
// because descendant() searches the whole subtree.
struct Step
{
    QAccessible::Role role;
    QString name;
};
using Path = QList<Step>;
// The Tab stops of a view between the tabs and the tree, in their order.
// The widget of a view that takes the focus.
using Target = std::function<QWidget*(GridView&)>;
using Stops = std::function<QList<QWidget*>(GridView&)>;

// The window a row starts from: `walk` runs while it is open.
enum class Window
{
    Main,
    Message,
    About,
    Application,  // the program's interface, whose children are its windows
};

// Brings the main window into the state a row needs.
using Setup = std::function<void(TMainForm&)>;

const QString kKyivRegion = QStringLiteral("3200000000");
// Parsed to set the filter and also expected as the panel's text, so it has to be spelt just as
// the panel writes it back.
const QString kFilterText = QStringLiteral("\"взяли участь\" > 50");

// Names both the grouping around the first grid and the tree inside it, so paths tell the two
// apart by role.
QString firstTab()
{
    return SubjectCatalogue[0].tabCaption();
}

GridView& firstView(TMainForm& form)
{
    return form.grid(0)->view();
}

// The nearest descendant of `from`, breadth first, with the role and name.
QAccessibleInterface* descendant(QAccessibleInterface* from, const Step& step)
{
    // The start is queued without being tested, so it cannot match itself; it must not be null.
    // Its children are tested as they are reached, which makes the first hit the nearest one.
    std::deque<QAccessibleInterface*> queue{from};
    while (!queue.empty()) {
        QAccessibleInterface* a = queue.front();
        queue.pop_front();
        for (int i = 0; i < a->childCount(); ++i) {
            QAccessibleInterface* c = a->child(i);
            if (!c)
                continue;
            // A reader passes by what does not show.
            if (!c->state().invisible && c->role() == step.role && c->text(QAccessible::Name) == step.name)
                return c;
            // An invisible child is not returned, but it is still queued, so a match beneath it
            // can be found.
            queue.push_back(c);
        }
    }
    return nullptr;
}

// The context-menu key and Shift+F10 reach a widget as the desktop makes
// them: a context-menu event of the keyboard (the offscreen platform does not
// turn the keys into one).
void openByMenuKey(GridView& view)
{
    const QPoint centre = view.viewport()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, centre, view.viewport()->mapToGlobal(centre));
    // sendEvent runs the handler before it returns, so the caller can ask for the shown menu on
    // the next line.
    QCoreApplication::sendEvent(view.viewport(), &event);
}

// Moves the current record of the regions table instead of clicking in the tree. The events are
// then processed, so that what follows the record has caught up before the caller goes on.
void focusTerritory(const QString& id)
{
    TMemTable& regions = DataM->mdRegions;
    regions.setCurrentRecord(regions.findVisible(regions.fieldIndex(u"ID"), id));
    QCoreApplication::processEvents();
}

// Column C alone is given a sum. The other footer cells stay without one, which the row for a cell
// without a summary relies on.
void showFooterWithSum(TMainForm& form)
{
    focusTerritory(kKyivRegion);
    GridView& view = firstView(form);
    view.setFooterVisible(true);
    view.controller().setFooterSummary(SubjectGrid::C, GridSummaryKind::Sum);
}

void filterFirstGrid(TMainForm& form)
{
    focusTerritory(kKyivRegion);
    GridView& view = firstView(form);
    const auto parsed = GridFilterTextForm::parse(kFilterText, view.controller().columns(), QLocale());
    // A failed QVERIFY leaves this helper, not the test that called it: the failure is recorded,
    // no filter is set, and the test runs on.
    QVERIFY(parsed.filter);
    view.filters().userFilter().setFilter(*parsed.filter);
}

// The grouping column leaves the table and becomes a chip in the group-by box, so later checks
// look for it there and not among the columns.
void groupByType(TMainForm& form)
{
    focusTerritory(kKyivRegion);
    firstView(form).groupByColumn(SubjectGrid::ScTypeID);
}

// Grouped by type with a sum under each group; the first group opened.
void groupFooterSums(TMainForm& form)
{
    groupByType(form);
    GridDataController& c = firstView(form).controller();
    c.setGroupSummary(SubjectGrid::C, GridSummaryKind::Sum);
    c.setGroupFootersShown(true);
    // Row 0 is the first group's own row once the grouping is made, so this has to come after
    // groupByType.
    c.setExpanded(0, true);
}

// The sum the first group footer shows.
QString firstGroupFooterSum(const GridDataController& c)
{
    // Looks through the controller's rows, which include those of closed groups, and formats the
    // value of the first footer it meets. Without a footer the result is an empty text.
    for (int row = 0; row < c.rowCount(); ++row) {
        if (c.row(row).kind == GridRowKind::GroupFooter)
            return c.summaryText(c.groupValue(row, SubjectGrid::C), SubjectGrid::C);
    }
    return {};
}

// The events a reader hears while it lives, each as the reader meets it:
// the interface the event names (its child, where it names one) resolved
// when the event comes, as the bus resolves it.
class HeardEvents
{
public:
    // Holds copies, not the interface: by the time a test reads the list, the menu or cell may be
    // closed or in another state.
    struct Heard
    {
        QAccessible::Event type;
        QAccessible::Role role;
        QString name;
        QAccessible::State state;
        QStringList children;  // the names of the source's children
    };

    // The handler is a plain function, so it finds its object through s_current, and one listener
    // can live at a time. The pointer is set before the handler is installed, so that the first
    // event already has somewhere to go.
    HeardEvents()
    {
        s_current = this;
        m_previous = QAccessible::installUpdateHandler(&HeardEvents::hear);
        QAccessible::setActive(true);
    }
    // Puts back the handler found at the start. It also runs when QSKIP leaves a test early, since
    // QSKIP returns from the function.
    ~HeardEvents()
    {
        QAccessible::installUpdateHandler(m_previous);
        QAccessible::setActive(false);
        s_current = nullptr;
    }
    // s_current holds the address of this object, so a copy or a move would leave it pointing at
    // the wrong one.
    Q_DISABLE_COPY_MOVE(HeardEvents)

    // Events come only while the toolkit's bridge to the accessibility bus
    // is on: the offscreen platform has none (the bus check runs these tests
    // on Xvfb with the bus).
    static constexpr const char* kNoBus = "no accessibility bus: run under tests/ui/run_on_accessibility_bus.sh";
    // Ask this after a listener is made: its constructor requests activation, and this tells
    // whether the request took effect.
    static bool on() { return QAccessible::isActive(); }

    // Keeps the order in which the events came, so last() of the result is the latest one.
    QList<Heard> of(QAccessible::Event type) const
    {
        QList<Heard> out;
        for (const Heard& h : m_heard) {
            if (h.type == type)
                out.append(h);
        }
        return out;
    }

private:
    static void hear(QAccessibleEvent* event)
    {
        // The event may concern an object that has no interface; there is then nothing to record.
        QAccessibleInterface* a = event->accessibleInterface();
        if (!s_current || !a)
            return;
        Heard h{event->type(), a->role(), a->text(QAccessible::Name), a->state(), {}};
        // A child without an interface adds an empty name, so positions in the list still match
        // the child indexes.
        for (int i = 0; i < a->childCount(); ++i)
            h.children << (a->child(i) ? a->child(i)->text(QAccessible::Name) : QString());
        s_current->m_heard.append(h);
    }

    static inline HeardEvents* s_current = nullptr;
    QAccessible::UpdateHandler m_previous = nullptr;
    QList<Heard> m_heard;
};

}  // namespace

class tst_Accessibility final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsOnTheBus_data();
    void controlsOnTheBus();
    void popupMenuAnnouncesItsColumn();
    void tableHoldsTheColumnsShown();
    void focusNamesACellShown();
    void closedFieldChooserLeavesTheBus();
    void windowKeys();
    void tabOrder_data();
    void tabOrder();
    void treeKeyFoldsAndRestores();
    void menuKeyOpensTheColumnMenu_data();
    void menuKeyOpensTheColumnMenu();

private:
    void walkFrom(Window window, const std::function<void(QObject*)>& walk);

    // Declared before the form, so the form is destroyed first even if cleanup() does not run.
    std::unique_ptr<TDataM> m_data;
    std::unique_ptr<TMainForm> m_form;
};

void tst_Accessibility::init()
{
    // QTest calls this before every test function and every data row, so a filter, a grouping or a
    // folded tree set by one row does not reach the next.
    m_data = std::make_unique<TDataM>();
    m_form = std::make_unique<TMainForm>(TableResources::embedded());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // Keyboard focus belongs to the active window. Without this, QApplication::focusWidget() could
    // be null and the rows that expect "focused" would fail.
    QApplication::setActiveWindow(m_form.get());
    QCoreApplication::processEvents();
}

void tst_Accessibility::cleanup()
{
    m_form.reset();
    m_data.reset();
}

// In each case the walk has finished by the time this returns, so a caller may collect results in
// its own locals. What it finds must be copied out, because the dialogs are gone by then.
void tst_Accessibility::walkFrom(Window window, const std::function<void(QObject*)>& walk)
{
    switch (window) {
    case Window::Main: walk(m_form.get()); return;
    case Window::Application: walk(qApp); return;
    case Window::About: {
        TfrmAbout about;
        about.show();
        walk(&about);
        return;
    }
    case Window::Message:
        // Dlg holds this function until the box is closed, so the walk is queued first and runs
        // inside the box's event loop. Closing the box there lets Dlg return. If no modal window
        // came up, the walk gets null and reports its first step as missing.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QApplication::setActiveWindow(box);
            walk(box);
            if (box)
                box->close();
        });
        TfrmDoalog::Dlg(TMainForm::kExportFailed, mtError, m_form.get());
        return;
    }
}

void tst_Accessibility::controlsOnTheBus_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Path>("path");
    // Compared in every row, so an empty list means that the control must announce no state at
    // all.
    QTest::addColumn<QStringList>("states");
    // Names and descriptions may hold marks such as %footer% or %schools%. The test fills them in
    // after the setup, because those texts depend on the data shown.
    QTest::addColumn<QString>("description");  // not compared where null

    using R = QAccessible::Role;
    const Setup none = [](TMainForm&) {};
    const Step grid{R::Grouping, firstTab()};
    const QString footer = QStringLiteral("Підвал сітки");  // the header menu's item

    QTest::newRow("territory tree") << Window::Main << none << Path{{R::Tree, "Території"}} << QStringList{"focused"}
                                    << QString();
    QTest::newRow("a grid, named by its tab")
        << Window::Main << none << Path{grid, {R::Tree, firstTab()}} << QStringList{} << QString();
    QTest::newRow("the tabs follow the territory caption")
        << Window::Main << Setup([](TMainForm&) { focusTerritory(kKyivRegion); })
        << Path{{R::Grouping, "Київська область"}, {R::Client, "Київська область"}} << QStringList{} << QString();
    QTest::newRow("footer sum") << Window::Main << Setup(showFooterWithSum)
                                << Path{grid, {R::Footer, footer}, {R::StaticText, "взяли участь: Сума %footer%"}}
                                << QStringList{} << QString();
    // A cell without a summary is named by its column's caption alone; with one, the kind of
    // summary and its value follow the caption.
    QTest::newRow("footer cell without a summary")
        << Window::Main << Setup(showFooterWithSum) << Path{grid, {R::Footer, footer}, {R::StaticText, "Назва"}}
        << QStringList{} << QString();
    // The focus enters the footer at its first cell, "Назва", and the Right key takes it one cell
    // on, to "Тип".
    QTest::newRow("footer cell focused by the keyboard") << Window::Main << Setup([](TMainForm& form) {
        showFooterWithSum(form);
        QWidget& cells = firstView(form).footer();
        cells.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&cells, Qt::Key_Right);
    }) << Path{grid, {R::Footer, footer}, {R::StaticText, "Тип"}}
                                                         << QStringList{"focused"} << QString();
    // Sums under a group are cells of the grid's tree, not of the footer below the grid, so the
    // path goes through the tree.
    QTest::newRow("group footer sum") << Window::Main << Setup(groupFooterSums)
                                      << Path{grid,
                                              {R::Tree, firstTab()},
                                              {R::Cell, "взяли участь: Сума %groupfooter%"}}
                                      << QStringList{} << QString();
    QTest::newRow("filter panel text") << Window::Main << Setup(filterFirstGrid)
                                       << Path{grid, {R::Grouping, "Фільтр"}, {R::StaticText, kFilterText}}
                                       << QStringList{} << QString();
    QTest::newRow("filter panel, remove")
        << Window::Main << Setup(filterFirstGrid) << Path{grid, {R::Grouping, "Фільтр"}, {R::Button, "Видалити фільтр"}}
        << QStringList{} << QString();
    QTest::newRow("filter panel, on and off") << Window::Main << Setup(filterFirstGrid)
                                              << Path{grid, {R::Grouping, "Фільтр"}, {R::CheckBox, "Фільтр увімкнено"}}
                                              << QStringList{"checked"} << QString();
    QTest::newRow("filter panel, builder")
        << Window::Main << Setup(filterFirstGrid) << Path{grid, {R::Grouping, "Фільтр"}, {R::Button, "Налаштування..."}}
        << QStringList{} << QString();
    // The chip's name gives the caption and the sort direction. Grouping sorts ascending here
    // without being asked to.
    QTest::newRow("group-by chip") << Window::Main << Setup(groupByType)
                                   << Path{grid,
                                           {R::Grouping, "Панель для групування"},
                                           {R::Button, "Тип, за зростанням"}}
                                   << QStringList{} << QString();
    // The chooser is a window of its own and not a child of the main window, so its rows start
    // from the application.
    const Setup openChooser = [](TMainForm& form) { form.grid(0)->popupMenu().setFieldChooserOpen(true); };
    QTest::newRow("field chooser, a window")
        << Window::Application << openChooser << Path{{R::Window, "Customize"}} << QStringList{} << QString();
    QTest::newRow("field chooser takes the focus")
        << Window::Application << openChooser << Path{{R::Window, "Customize"}, {R::List, "Columns"}}
        << QStringList{"focused"} << QString();
    // In the toolbar rows the description carries the shortcut, so a reader announces the key
    // along with the button.
    QTest::newRow("export button and its key")
        << Window::Main << none << Path{{R::ToolBar, "Загальне"}, {R::Button, "Експорт в MS EXCEL"}} << QStringList{}
        << QStringLiteral("Ctrl+E");
    QTest::newRow("open button and its key")
        << Window::Main << none << Path{{R::ToolBar, "Загальне"}, {R::Button, "Відкрити результати..."}}
        << QStringList{} << QStringLiteral("Ctrl+O");
    QTest::newRow("print button and its key")
        << Window::Main << none << Path{{R::ToolBar, "Загальне"}, {R::Button, "Друк..."}} << QStringList{}
        << QStringLiteral("Ctrl+P");
    QTest::newRow("comparison toggle and its key")
        << Window::Main << none << Path{{R::ToolBar, "Загальне"}, {R::Button, "Порівняння"}} << QStringList{}
        << QStringLiteral("F3");
    QTest::newRow("comparison panel, a table once shown") << Window::Main << Setup([](TMainForm& form) {
        focusTerritory(kKyivRegion);
        form.acCompare()->trigger();
    }) << Path{{R::Table, "Порівняння"}} << QStringList{} << QString();
    QTest::newRow("school search field") << Window::Main << none << Path{{R::EditableText, "Пошук закладу"}}
                                         << QStringList{} << QString();
    QTest::newRow("school search, the matches and their count") << Window::Main << Setup([](TMainForm& form) {
        QLineEdit* field = form.schoolSearch()->field();
        field->setFocus();
        // The letters are Cyrillic and have no key code of their own here, so each is sent as an
        // unknown key with its text, which is what the field takes in.
        for (const QChar c : QStringLiteral("ліцей"))
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        // The index is built on a thread of its own; the list fills once it is.
        QTRY_VERIFY(form.schoolSearch()->matches().total() > 0);
    }) << Path{{R::List, "Знайдені заклади"}} << QStringList{} << QStringLiteral("Знайдено %schools%");
    QTest::newRow("About button and its key")
        << Window::Main << none << Path{{R::ToolBar, "Загальне"}, {R::Button, "Про нас..."}} << QStringList{}
        << QStringLiteral("F1");
    QTest::newRow("exit button and its key")
        << Window::Main << none << Path{{R::ToolBar, "Загальне"}, {R::Button, "Вихід"}} << QStringList{}
        << QStringLiteral("Ctrl+Q");
    QTest::newRow("splitter grip") << Window::Main << none << Path{{R::Button, "Сховати дерево територій"}}
                                   << QStringList{} << QString();
    QTest::newRow("message text keeps its line break")
        << Window::Message << none
        << Path{{R::StaticText, "Помилка збереження даних!\nМожливо файл вже відкритий в Excel!"}} << QStringList{}
        << QString();
    QTest::newRow("message picture") << Window::Message << none << Path{{R::Graphic, "Знак: Помилка"}} << QStringList{}
                                     << QString();
    // The box's title is the edit's name and the whole message its description, so a reader speaks
    // both when the box opens. The edit is hidden from the eye only: descendant() returns nothing
    // whose state is invisible.
    QTest::newRow("message, the focused hidden edit")
        << Window::Message << none << Path{{R::EditableText, "Помилка"}} << QStringList{"focused"}
        << QStringLiteral("Помилка збереження даних!\nМожливо файл вже відкритий в Excel!");
    QTest::newRow("About picture") << Window::About << none
                                   << Path{{R::Grouping, "Результати ВЕРК 2012"}, {R::Client, "Анімація: танцюрист"}}
                                   << QStringList{} << QString();
}

void tst_Accessibility::controlsOnTheBus()
{
    QFETCH(Window, window);
    QFETCH(Setup, setup);
    QFETCH(Path, path);
    QFETCH(QStringList, states);
    QFETCH(QString, description);

    // The setup comes before the marks are filled in: until then there is no footer or group
    // footer to read a sum from.
    setup(*m_form);
    QCoreApplication::processEvents();
    // A footer reads the sum the grid shows.
    for (Step& step : path)
        step.name.replace(QStringLiteral("%footer%"), firstView(*m_form).footer().cellText(SubjectGrid::C))
            .replace(QStringLiteral("%groupfooter%"), firstGroupFooterSum(firstView(*m_form).controller()));

    QStringList found;
    QString missing;
    QStringList announced;
    QString described;
    // Each step is searched for below the one found before it, and the first miss ends the walk.
    // The steps passed so far go into the failure text, as in "not found: C after A / B".
    walkFrom(window, [&](QObject* root) {
        QAccessibleInterface* a = root ? QAccessible::queryAccessibleInterface(root) : nullptr;
        for (const Step& step : std::as_const(path)) {
            a = a ? descendant(a, step) : nullptr;
            if (!a) {
                missing = step.name;
                return;
            }
            found << step.name;
        }
        // Read during the walk, because a message box or About box no longer exists once walkFrom
        // returns.
        announced = announcedStates(a->state());
        described = a->text(QAccessible::Description);
    });
    // Checked out here because a QVERIFY inside the lambda would leave the lambda only, and the
    // test would go on to compare empty results.
    QVERIFY2(missing.isNull(), qPrintable(QStringLiteral("not found: %1 after %2").arg(missing, found.join(" / "))));
    QCOMPARE(announced, states);
    if (!description.isNull())
        QCOMPARE(described,
                 QString(description)
                     .replace(QStringLiteral("%schools%"), QString::number(m_form->schoolSearch()->matches().total())));
}

// The menu a reader meets as it shows: a popup menu named after its column,
// then each item it walks with the arrow keys, checkable items saying so
// whether checked or not.
void tst_Accessibility::popupMenuAnnouncesItsColumn()
{
    focusTerritory(kKyivRegion);
    GridView& view = firstView(*m_form);
    view.setFocus();
    // Listening starts before the menu opens, so that the event of its showing is among those
    // heard.
    HeardEvents heard;
    if (!HeardEvents::on())
        QSKIP(HeardEvents::kNoBus);
    openByMenuKey(view);
    QMenu* menu = m_form->grid(0)->popupMenu().shownMenu();
    QVERIFY(menu);
    // One press for each entry is enough to reach the last. The checks below ask whether a name
    // was heard, so an item met twice does no harm.
    for (int i = 0; i < menu->actions().size(); ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    menu->close();

    const auto shown = heard.of(QAccessible::ObjectShow);
    const auto menuShown = std::find_if(shown.begin(), shown.end(),
                                        [](const HeardEvents::Heard& h) { return h.role == QAccessible::PopupMenu; });
    QVERIFY(menuShown != shown.end());
    QCOMPARE(menuShown->name, QStringLiteral("Назва"));
    // The children were noted when the show event came, so this also proves that the menu was
    // filled before it was announced.
    QVERIFY(menuShown->children.contains(GridTextRegistry::text(GridText::HeaderMenuFieldChooser)));

    QStringList checkable;
    QStringList walked;
    for (const HeardEvents::Heard& h : heard.of(QAccessible::Focus)) {
        if (h.role != QAccessible::MenuItem)
            continue;
        walked << h.name;
        if (h.state.checkable)
            checkable << h.name;
    }
    QVERIFY2(walked.contains(GridTextRegistry::text(GridText::HeaderMenuBestFit)), qPrintable(walked.join('|')));
    QVERIFY2(checkable.contains(GridTextRegistry::text(GridText::HeaderMenuGroupByBox)),
             qPrintable(checkable.join('|')));
    QVERIFY(checkable.contains(GridTextRegistry::text(GridText::HeaderMenuSortAscending)));
    // Best fit is a plain command. If it said it was checkable, a reader would announce a state it
    // does not have.
    QVERIFY(!checkable.contains(GridTextRegistry::text(GridText::HeaderMenuBestFit)));
}

// Hidden and grouping columns leave the table as they leave the screen: the
// table lists the columns shown, and a row's cells read what it shows.
void tst_Accessibility::tableHoldsTheColumnsShown()
{
    focusTerritory(kKyivRegion);
    GridView& view = firstView(*m_form);
    GridDataController& c = view.controller();
    // One column leaves by being hidden and another, the type, by being grouped on. Both must be
    // missing from the table.
    c.setColumnVisible(SubjectGrid::C1Per, false);
    groupByType(*m_form);
    c.setExpanded(0, true);
    QCoreApplication::processEvents();

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_form.get());
    QAccessibleInterface* tree =
        descendant(descendant(window, {QAccessible::Grouping, firstTab()}), {QAccessible::Tree, firstTab()});
    QVERIFY(tree);
    QAccessibleTableInterface* table = tree->tableInterface();
    QVERIFY(table);

    const QList<int> shown = view.shownColumns();
    QVERIFY(!shown.contains(SubjectGrid::C1Per));
    QVERIFY(!shown.contains(SubjectGrid::ScTypeID));
    QCOMPARE(table->columnCount(), shown.size());
    // The children are the header cells followed by the cells of each row. Ten columns and five
    // rows would give 10 * (5 + 1) = 60.
    QCOMPARE(tree->childCount(), table->columnCount() * (table->rowCount() + 1));
    QStringList captions;
    QStringList expectedCaptions;
    for (int i = 0; i < shown.size(); ++i) {
        captions << tree->child(i)->text(QAccessible::Name);
        expectedCaptions << c.column(shown[i]).caption;
    }
    QCOMPARE(captions, expectedCaptions);

    // Every group row, and the rows of the one group opened.
    int rowsShown = 0;
    // The controller also counts the rows of closed groups. A row of level 0 shows in any case and
    // says whether the rows after it do, up to the next row of level 0.
    bool inOpenGroup = false;
    for (int row = 0; row < c.rowCount(); ++row) {
        if (c.row(row).level == 0)
            inOpenGroup = c.isExpanded(row);
        if (c.row(row).level == 0 || inOpenGroup)
            ++rowsShown;
    }
    // Makes sure that some rows really are folded away; otherwise the next comparison would hold
    // even for a table that listed them all.
    QVERIFY(rowsShown < c.rowCount());
    QCOMPARE(table->rowCount(), rowsShown);
    // The opened group's row, then its first school.
    QStringList cells;
    QStringList expectedCells;
    for (int i = 0; i < shown.size(); ++i) {
        // The header and the opened group's row take the first two runs of columns. With ten
        // columns, the first school's cells start at child 20.
        QAccessibleInterface* cell = tree->child(static_cast<int>(2 * shown.size()) + i);
        cells << cell->text(QAccessible::Name);
        expectedCells << c.displayText(1, shown[i]);
        // The header is not counted in the row index, so the first school is row 1 both here and
        // in the controller.
        QCOMPARE(cell->tableCellInterface()->rowIndex(), 1);
        QCOMPARE(cell->tableCellInterface()->columnIndex(), i);
    }
    QCOMPARE(cells, expectedCells);
}

// The focus a reader hears names the cell the row shows first, though the
// model's first column is hidden.
void tst_Accessibility::focusNamesACellShown()
{
    focusTerritory(kKyivRegion);
    GridView& view = firstView(*m_form);
    GridDataController& c = view.controller();
    c.setColumnVisible(SubjectGrid::SCName, false);
    view.setFocus();
    QCoreApplication::processEvents();
    // Made after the grid has taken the focus and the events are processed, so that what is heard
    // comes from the key presses below.
    HeardEvents heard;
    if (!HeardEvents::on())
        QSKIP(HeardEvents::kNoBus);
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Down);

    const auto focus = heard.of(QAccessible::Focus);
    QVERIFY(!focus.isEmpty());
    QCOMPARE(focus.last().role, QAccessible::Cell);
    QCOMPARE(focus.last().name, c.displayText(view.focusedRow(), view.shownColumns().first()));
    QVERIFY(focus.last().state.focused);
}

// A closed field chooser leaves the bus: the toolkit lists hidden windows.
void tst_Accessibility::closedFieldChooserLeavesTheBus()
{
    GridPopupMenu& menus = m_form->grid(0)->popupMenu();
    // Searches afresh from the application at each call, so no interface of a window already
    // closed is kept.
    const auto chooserOnTheBus = [] {
        return descendant(QAccessible::queryAccessibleInterface(qApp), {QAccessible::Window, "Customize"}) != nullptr;
    };
    menus.setFieldChooserOpen(true);
    QVERIFY(chooserOnTheBus());
    menus.setFieldChooserOpen(false);
    // Deferred deletes wait for an event loop to take control, and the test is not inside one
    // here. They are carried out by hand so that a chooser waiting for deletion is gone before the
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!chooserOnTheBus());
    // Open again, it takes the focus again.
    menus.setFieldChooserOpen(true);
    // A new window may become active only after some events, so the focus is polled for and not
    // read at once.
    QTRY_COMPARE(QApplication::focusWidget(), &menus.fieldChooser().columnList());
}

void tst_Accessibility::windowKeys()
{
    bool saveDialogShown = false;
    // The key press does not return while the save dialog is open. The probe is therefore queued
    // beforehand, runs inside the dialog's own loop and rejects it, which lets the test go on.
    QTimer::singleShot(0, [&] {
        saveDialogShown = m_form->SD()->isVisible();
        m_form->SD()->reject();
    });
    QTest::keyClick(m_form.get(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(saveDialogShown);

    bool aboutShown = false;
    QTimer::singleShot(0, [&] {
        QWidget* about = QApplication::activeModalWidget();
        aboutShown = qobject_cast<TfrmAbout*>(about) != nullptr;
        // Any modal window is closed, the expected one or not, so that a wrong dialog fails the
        // test and does not block it.
        if (about)
            about->close();
    });
    // A window's shortcuts work while it is active, and the dialog just closed had taken that
    // over.
    QApplication::setActiveWindow(m_form.get());
    QTest::keyClick(m_form.get(), Qt::Key_F1);
    QVERIFY(aboutShown);

    QApplication::setActiveWindow(m_form.get());
    // Comes last, because it closes the window that the other keys need.
    QTest::keyClick(m_form.get(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!m_form->isVisible());
}

void tst_Accessibility::tabOrder_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Stops>("stops");

    const auto filterPanel = [](GridView& view) {
        GridFilterPanel& panel = view.filters().panel();
        return QList<QWidget*>{&panel.removeButton(), &panel.enabledBox(), &panel.customizeButton()};
    };
    QTest::newRow("filter panel") << Setup(filterFirstGrid)
                                  << Stops([=](GridView& view) { return QList<QWidget*>{&view} + filterPanel(view); });
    // Set in this order, each new stop joins the order made before it.
    QTest::newRow("filtered, then grouped, then the footer") << Setup([](TMainForm& form) {
        filterFirstGrid(form);
        groupByType(form);
        firstView(form).setFooterVisible(true);
    }) << Stops([=](GridView& view) {
        return QList<QWidget*>{&view.groupByBox(), &view, &view.footer()} + filterPanel(view);
    });
    // The same three steps in the opposite order must give the same Tab order as the row above:
    // the order follows the layout and not the history.
    QTest::newRow("the footer, then grouped, then filtered") << Setup([](TMainForm& form) {
        firstView(form).setFooterVisible(true);
        groupByType(form);
        filterFirstGrid(form);
    }) << Stops([=](GridView& view) {
        return QList<QWidget*>{&view.groupByBox(), &view, &view.footer()} + filterPanel(view);
    });
    // An empty box shows but offers nothing to focus, so Tab must pass it by.
    QTest::newRow("group-by box without chips")
        << Setup([](TMainForm& form) { firstView(form).setGroupByBoxVisible(true); })
        << Stops([](GridView& view) { return QList<QWidget*>{&view}; });
}

// Tab runs tree, tabs, the group-by chips, the grid, its footer and its
// filter panel (each while it shows) and round to the tree; a folded tree is
// passed by.
void tst_Accessibility::tabOrder()
{
    QFETCH(Setup, setup);
    QFETCH(Stops, stops);

    setup(*m_form);
    QCoreApplication::processEvents();
    GridView& view = firstView(*m_form);
    m_form->tlRegions()->setFocus();
    // Sends the key to whatever has the focus, as a keyboard does, and returns the widget that has
    // it afterwards.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        return QApplication::focusWidget();
    };
    // The round starts from the tree, so the tree comes last, and the search field is the first
    // stop after it.
    const QList<QWidget*> cycle = QList<QWidget*>{m_form->schoolSearch()->field(), m_form->pcGrid()->tabBar()}
                                  + stops(view) + QList<QWidget*>{m_form->tlRegions()};
    for (QWidget* expected : cycle)
        QCOMPARE(press(Qt::Key_Tab), expected);
    // The loop ended on the tree, the last entry, so one step back must land on the entry before
    // it: the last stop of the view.
    QCOMPARE(press(Qt::Key_Backtab, Qt::ShiftModifier), cycle[cycle.size() - 2]);

    m_form->Splitter1()->toggleTree();
    // The focus is still on the view's last stop. With the tree folded, Tab goes from there
    // straight to the tabs, so the search field is passed by as well as the tree.
    QCOMPARE(press(Qt::Key_Tab), m_form->pcGrid()->tabBar());
}

void tst_Accessibility::treeKeyFoldsAndRestores()
{
    QCOMPARE(QApplication::focusWidget(), m_form->tlRegions());
    QTest::keyClick(m_form.get(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(m_form->Splitter1()->isTreeCollapsed());
    // A folded tree cannot keep the focus, so it must move to the grid; unfolding the tree has to
    // bring it back.
    QCOMPARE(QApplication::focusWidget(), &firstView(*m_form));
    // Typing now goes to the grid, not to a hidden tree.
    QVERIFY(!m_form->tlRegions()->hasFocus());
    QTest::keyClick(m_form.get(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!m_form->Splitter1()->isTreeCollapsed());
    QCOMPARE(QApplication::focusWidget(), m_form->tlRegions());
}

void tst_Accessibility::menuKeyOpensTheColumnMenu_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Target>("target");
    QTest::addColumn<QList<int>>("keysBefore");  // moving the focus inside the target
    QTest::addColumn<bool>("shiftF10");          // else the context-menu key
    QTest::addColumn<QString>("title");
    // Header and footer menus both take the column's caption as their title, so the first item is
    // what tells them apart.
    QTest::addColumn<GridText>("firstItem");

    const Setup kyiv = [](TMainForm&) { focusTerritory(kKyivRegion); };
    const Target rows = [](GridView& view) -> QWidget* { return &view; };
    const Target footer = [](GridView& view) -> QWidget* { return &view.footer(); };
    const Target box = [](GridView& view) -> QWidget* { return &view.groupByBox(); };
    const QList<int> none;
    const QList<int> right{Qt::Key_Right};
    using enum GridText;

    QTest::newRow("grid, menu key") << kyiv << rows << none << false << "Назва" << HeaderMenuSortAscending;
    QTest::newRow("grid, Shift+F10") << kyiv << rows << none << true << "Назва" << HeaderMenuSortAscending;
    QTest::newRow("footer, menu key") << Setup(showFooterWithSum) << footer << none << false << "Назва"
                                      << FooterMenuSum;
    // Right moves from the first cell to the second, so the title must change from "Назва" to
    // "Тип": the menu follows the focused cell.
    QTest::newRow("footer, Shift+F10, the next cell")
        << Setup(showFooterWithSum) << footer << right << true << "Тип" << FooterMenuSum;
    QTest::newRow("chip, Shift+F10") << Setup(groupByType) << box << none << true << "Тип" << HeaderMenuSortAscending;
}

// The context-menu key and Shift+F10 open the menu of what has the focus:
// the focused column's header menu in the rows, the footer menu of the
// focused footer cell, a chip's column menu.
void tst_Accessibility::menuKeyOpensTheColumnMenu()
{
    QFETCH(Setup, setup);
    QFETCH(Target, target);
    QFETCH(QList<int>, keysBefore);
    QFETCH(bool, shiftF10);
    QFETCH(QString, title);
    QFETCH(GridText, firstItem);

    setup(*m_form);
    QCoreApplication::processEvents();
    QWidget* focused = target(firstView(*m_form));
    focused->setFocus(Qt::TabFocusReason);
    QVERIFY(focused->hasFocus());
    for (const int key : keysBefore)
        QTest::keyClick(focused, Qt::Key(key));
    // Shift+F10 is sent as a key press and the other case as a context-menu event, so the two rows
    // of a target reach the menu by different ways.
    if (shiftF10) {
        QTest::keyClick(focused, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        // The position is just the widget's corner, so the column has to come from the focus and
        // not from the point.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), focused->mapToGlobal(QPoint()));
        QCoreApplication::sendEvent(focused, &event);
    }
    QMenu* menu = m_form->grid(0)->popupMenu().shownMenu();
    QVERIFY(menu);
    QCOMPARE(menu->title(), title);
    QCOMPARE(menu->actions().first()->text(), GridTextRegistry::text(firstItem));
    menu->close();
}

QTEST_MAIN(tst_Accessibility)
#include "tst_Accessibility.moc"
