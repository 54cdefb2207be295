/*
 * Drives the application's real main window through its widgets, actions, accessibility interfaces
 * and save dialog, and checks what a user or a screen reader would get. Qt Test calls init() and
 * cleanup() around every test function and every data row, so each starts with a new data module
 * and a new shown form, and no window state carries over. Tests of tables of cases take their rows
 * from the function of the same name ending in _data. Export tests pick a territory through the
 * data module, pick a subject page, and then go through runExport(), which queues its work on the
 * dialog before triggering the command, because the command runs its own event loop until the
 * dialog closes.
 */
#include "AccessibleState.h"
#include "clAbout.h"
#include "ComparisonPanel.h"
#include "dm.h"
#include "DoalogForm.h"
#include "frmMain.h"
#include "LinePitchLabel.h"
#include "SchoolSearchColumn.h"
#include "SlantedTabBar.h"
#include "SubjectGrid.h"
#include "TableResources.h"
#include "TerritoryNode.h"
#include "TerritoryTree.h"
#include "TreeSplitter.h"
#include "view/GridView.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The two titles differ in the suffix that marks synthetic data; titleNamesTheRecordedSet()
// expects it for every set but Real.
const QString kSyntheticTitle = QStringLiteral("Результати ВЕРК 2012 (синтетичні дані)");
const QString kRealTitle = QStringLiteral("Результати ВЕРК 2012");

// The embedded tables, said to come from the given result set.
class RecordedAs final : public TableResources
{
public:
    explicit RecordedAs(Set set) : m_set(set) {}
    // Lookups still go to the embedded tables, so a form built on this class shows the same data
    // whichever set it claims; the claim is the one thing that varies between rows.
    std::optional<QByteArrayView> find(QAnyStringView name) const override { return embedded().find(name); }
    Set recordedSet() const override { return m_set; }

private:
    Set m_set;
};

// Finds one accessible object of the main window.
using Locate = QAccessibleInterface* (*)(TMainForm&);

// The interface belongs to Qt's accessibility cache, so callers must not delete it.
QAccessibleInterface* accessibleOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

// The action has no accessible object of its own here; the button that the toolbar made for it
// has. The action must be on bmBar1, as widgetForAction() finds nothing otherwise.
QAccessibleInterface* toolButton(TMainForm& form, QAction* action)
{
    return accessibleOf(form.bmBar1()->widgetForAction(action));
}

}  // namespace

// QTest::addColumn() and QFETCH pass values by metatype, so both column types need this
// declaration, and it has to stand outside any namespace.
Q_DECLARE_METATYPE(Locate)
Q_DECLARE_METATYPE(TableResources::Set)

class tst_frmMain final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensAtTheCountry();
    void smallestSizeIsThe800By600Frame();
    void restoredWindowIsCentred();
    void toolbarOrderAndHints();
    void exitClosesWithoutAQuestion();
    void splitterCollapsesAndRestoresTheTree();
    void tabsAreSlantedInCatalogueOrder();
    void tabOrderRunsTreeSearchStripGrid();
    void titleNamesTheRecordedSet_data();
    void titleNamesTheRecordedSet();
    void accessibleNamesRolesAndStates_data();
    void accessibleNamesRolesAndStates();
    void gripPressFoldsTheTree();
    void readerPressReturnsBeforeTheAboutWindow();
    void exportDialog_data();
    void exportDialog();
    void exportFolderWhereTheUserMayWrite_data();
    void exportFolderWhereTheUserMayWrite();
    void exportWritesTheActiveGrid();
    void exportTypeChosenInTheDialog_data();
    void exportTypeChosenInTheDialog();
    void cancelledExportWritesNothing();
    void failedExportShowsTheMessage();
    void failedExportLogsItsReason();

private:
    // Focuses the territory `id` in the tree, as a click does.
    void focusTerritory(const QString& id);
    // Runs the export command; `onDialog` gets the shown save dialog and
    // must close it. Returns the text of the message shown, if one was.
    QString runExport(const std::function<void(QFileDialog*)>& onDialog);

    // Declared before the form, so that even without cleanup() the members are destroyed in
    // reverse order, form first and data module last.
    std::unique_ptr<TDataM> m_data;
    std::unique_ptr<TMainForm> m_form;
};

// The data module has to exist before the form is built. Waiting until the window is exposed gives
// the tests real geometry and visible widgets; if the wait fails, Qt Test skips the test body.
void tst_frmMain::init()
{
    m_data = std::make_unique<TDataM>();
    m_form = std::make_unique<TMainForm>(TableResources::embedded());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void tst_frmMain::cleanup()
{
    // Undoes init() in reverse, so the form never outlives the data module.
    m_form.reset();
    m_data.reset();
}

void tst_frmMain::opensAtTheCountry()
{
#ifdef VERK_EMBEDDED_SYNTHETIC
    // The title depends on which tables were embedded in the build, so it is compared where the
    // build says they are synthetic.
    QCOMPARE(m_form->windowTitle(), kSyntheticTitle);
#endif
    // The window state is a set of flags, hence a mask and not a comparison.
    QVERIFY(m_form->windowState() & Qt::WindowMaximized);
    QCOMPARE(m_form->gb()->title(), QStringLiteral("УКРАЇНА"));
    const TerritoryNode* focused = m_form->tlRegions()->focusedNode();
    QVERIFY(focused);
    QCOMPARE(focused->name, QStringLiteral("УКРАЇНА"));
    QVERIFY(m_form->tlRegions()->isNodeExpanded(focused));
    // The root is open by one level: its first child is shown but is itself closed.
    QVERIFY(!m_form->tlRegions()->isNodeExpanded(focused->children.front()));
    // With the country focused the grids already carry their first caption but have no data source
    // yet.
    for (int s = 0; s < kSubjectCount; ++s) {
        QCOMPARE(m_form->grid(s)->band0Caption(), QStringLiteral("Район/Місто"));
        QVERIFY(!m_form->grid(s)->dataSource());
    }
    QVERIFY(m_form->acExcel()->isEnabled());
    QVERIFY(m_form->acAbout()->isEnabled());
}

void tst_frmMain::smallestSizeIsThe800By600Frame()
{
    // The difference is what the window decoration adds. Minimum sizes apply to the client area,
    // so the two must add up to the outer minimum: with an outer size of 800 by 600 and a
    // decoration of 16 by 39, the client minimum is 784 by 561.
    const QSize frame = m_form->frameGeometry().size() - m_form->geometry().size();
    QCOMPARE(m_form->minimumSize() + frame, TMainForm::kMinimumOuterSize);
    // A maximized window would not take the new size, so it is restored first. The size asked for
    // is far below the minimum, and resize() must stop at that minimum.
    m_form->showNormal();
    m_form->resize(300, 200);
    QCOMPARE(m_form->frameGeometry().size(), TMainForm::kMinimumOuterSize);
}

void tst_frmMain::restoredWindowIsCentred()
{
    m_form->showNormal();
    m_form->centreRestoredGeometry();
    // The design's client area, unless the frame's minimum needs more.
    QCOMPARE(m_form->geometry().size(), TMainForm::kDesignClientSize.expandedTo(m_form->minimumSize()));
    const QPoint screenCentre = m_form->screen()->availableGeometry().center();
    // Centres are whole pixels, so an odd difference between window and screen rounds. A sum of 2
    // leaves room for one pixel in each direction.
    QVERIFY((m_form->geometry().center() - screenCentre).manhattanLength() <= 2);
}

void tst_frmMain::toolbarOrderAndHints()
{
    QToolBar* bar = m_form->bmBar1();
    QVERIFY(!bar->isMovable());
    QVERIFY(!bar->isFloatable());
    // Together with the context menu policies below, this leaves no menu from which the toolbar
    // could be hidden.
    QVERIFY(!bar->toggleViewAction()->isVisible());
    QCOMPARE(bar->contextMenuPolicy(), Qt::PreventContextMenu);
    QCOMPARE(m_form->contextMenuPolicy(), Qt::NoContextMenu);

    const QList<QAction*> actions = bar->actions();
    // Separators count as actions. Position 7, between About and Exit, is counted here but not
    // compared, so a change to it shows up through the right-edge check at the end.
    QCOMPARE(actions.size(), 9);
    QCOMPARE(actions[0], m_form->acExcel());
    QCOMPARE(actions[1], m_form->acOpen());
    QCOMPARE(actions[2], m_form->acPrint());
    QVERIFY(actions[3]->isSeparator());
    QCOMPARE(actions[4], m_form->acCompare());  // a group of its own before About's separator
    QVERIFY(actions[5]->isSeparator());
    QCOMPARE(actions[6], m_form->acAbout());
    QCOMPARE(actions[8], m_form->acExit());

    struct Expected
    {
        QAction* action;
        const char* hint;
        Qt::ToolButtonStyle style;
    };
    const Expected expected[] = {
        {m_form->acExcel(), "Експорт в MS EXCEL", Qt::ToolButtonTextBesideIcon},
        {m_form->acOpen(), "Відкрити результати... (Ctrl+O)", Qt::ToolButtonTextBesideIcon},
        {m_form->acPrint(), "Друк... (Ctrl+P)", Qt::ToolButtonTextBesideIcon},
        {m_form->acCompare(), "Порівняння", Qt::ToolButtonIconOnly},
        {m_form->acAbout(), "Про нас...", Qt::ToolButtonIconOnly},
        {m_form->acExit(), "Вихід", Qt::ToolButtonIconOnly},
    };
    for (const Expected& e : expected) {
        QCOMPARE(e.action->toolTip(), QString::fromUtf8(e.hint));
        // The cast gives null if the toolbar holds some other widget for the action, which the
        // next check turns into a failure.
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(e.action));
        QVERIFY(button);
        QCOMPARE(button->toolButtonStyle(), e.style);
        QVERIFY(!button->icon().isNull());
    }
    QCOMPARE(m_form->acExcel()->text(), QStringLiteral("Експорт в MS EXCEL"));

    // Exit stays at the right end however wide the window is.
    for (const int width : {820, 1400}) {
        m_form->showNormal();
        m_form->resize(width, 620);
        // The toolbar's layout follows the resize through events, so they must be handled before
        // the button's position is read.
        QCoreApplication::processEvents();
        const QWidget* exit = bar->widgetForAction(m_form->acExit());
        // QRect::right() is the last pixel inside the button, so a button flush with the edge
        // gives 1. On a bar 1400 wide, a right edge at 1393 gives 7 and passes, while 1388 gives
        // 12 and fails.
        QVERIFY2(bar->width() - exit->geometry().right() < 12, qPrintable(QString::number(width)));
    }
}

void tst_frmMain::exitClosesWithoutAQuestion()
{
    // trigger() runs the handler before it returns, so the window must already be hidden on the
    // next line. The modal check catches a question left open beside it.
    m_form->acExit()->trigger();
    QVERIFY(!m_form->isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void tst_frmMain::splitterCollapsesAndRestoresTheTree()
{
    TreeSplitter* splitter = m_form->Splitter1();
    m_form->showNormal();
    m_form->resize(1000, 700);
    QCoreApplication::processEvents();
    splitter->setSizes({300, splitter->width() - 300});
    // The handle needs some of the width too, so the splitter may adjust the 300 asked for. The
    // size really given is read back, and that is what the second toggle must restore.
    const int former = splitter->sizes()[0];

    splitter->toggleTree();
    QVERIFY(splitter->isTreeCollapsed());
    QCOMPARE(splitter->sizes()[0], 0);
    // The folded tree leaves no gap: the group box gets the full width except for the handle,
    // which stays so that the tree can be brought back.
    QCOMPARE(m_form->gb()->width(), splitter->width() - splitter->handleWidth());

    splitter->toggleTree();
    QVERIFY(!splitter->isTreeCollapsed());
    QCOMPARE(splitter->sizes()[0], former);

    // Dragging keeps at least 30 pixels of tree.
    splitter->setSizes({5, splitter->width() - 5});
    // A size of 5 is raised to the minimum, whereas toggleTree() above goes down to 0. Folding is
    // thus a separate state and not merely a very small size.
    QCOMPARE(splitter->sizes()[0], TreeSplitter::kTreeMinimum);
}

void tst_frmMain::tabsAreSlantedInCatalogueOrder()
{
    QTabWidget* tabs = m_form->pcGrid();
    auto* bar = qobject_cast<SlantedTabBar*>(tabs->tabBar());
    QVERIFY(bar);
    QCOMPARE(tabs->count(), kSubjectCount);
    QCOMPARE(tabs->currentIndex(), 0);
    for (int s = 0; s < kSubjectCount; ++s)
        QCOMPARE(tabs->tabText(s), SubjectCatalogue[static_cast<std::size_t>(s)].tabCaption());
    // The corners run from bottom left over top left and top right to bottom right. A base from 0
    // to 100 with a top from 10 to 90 gives 100 against 80, so the sides slant.
    const QPolygon outline = bar->tabOutline(0);
    QCOMPARE(outline.size(), 4);
    const int top = outline[2].x() - outline[1].x();
    const int bottom = outline[3].x() - outline[0].x();
    QVERIFY(bottom > top);  // a trapezoid, wider at its base
    QCOMPARE(bar->height(), SlantedTabBar::kStripHeight);
}

void tst_frmMain::tabOrderRunsTreeSearchStripGrid()
{
    // Narrow enough that the strip shows its scroll buttons.
    m_form->showNormal();
    m_form->resize(820, 620);
    // QApplication::focusWidget() is null while no window of the application is active, and the
    // key presses below are sent to whatever it returns.
    QApplication::setActiveWindow(m_form.get());
    QCoreApplication::processEvents();
    QTabBar* strip = m_form->pcGrid()->tabBar();
    // The tab bar keeps its scroll buttons as children even when they are hidden, so finding them
    // is not enough; one must also be visible for this test to mean anything.
    const QList<QToolButton*> scrollButtons = strip->findChildren<QToolButton*>();
    QVERIFY(!scrollButtons.isEmpty());
    QVERIFY(std::any_of(scrollButtons.cbegin(), scrollButtons.cend(), [](QToolButton* b) { return b->isVisible(); }));

    QCOMPARE(QApplication::focusWidget(), m_form->tlRegions());
    // Sends the key to the widget that has the focus now and returns the one that has it
    // afterwards. Each call therefore goes on from where the last one ended, and the comparisons
    // below depend on their order.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        return QApplication::focusWidget();
    };
    QCOMPARE(press(Qt::Key_Tab, Qt::NoModifier), m_form->schoolSearch()->field());
    QCOMPARE(press(Qt::Key_Tab, Qt::NoModifier), strip);
    QWidget* inGrid = press(Qt::Key_Tab, Qt::NoModifier);
    // Focus may land on a widget inside the grid, so ancestry is checked and not identity. A null
    // focus widget fails the check too and is reported as such.
    QVERIFY2(m_form->grid(0)->isAncestorOf(inGrid), inGrid ? inGrid->metaObject()->className() : "no focus");
    // Qt reports Shift+Tab as the Backtab key with Shift held, so the way back is sent in that
    // form.
    QCOMPARE(press(Qt::Key_Backtab, Qt::ShiftModifier), strip);
    QCOMPARE(press(Qt::Key_Backtab, Qt::ShiftModifier), m_form->schoolSearch()->field());
    QCOMPARE(press(Qt::Key_Backtab, Qt::ShiftModifier), m_form->tlRegions());
    // The visible scroll buttons sit inside the strip, and without this policy Tab could stop at
    // them on its way to the grid.
    for (QToolButton* b : scrollButtons)
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
}

void tst_frmMain::titleNamesTheRecordedSet_data()
{
    QTest::addColumn<TableResources::Set>("set");
    QTest::addColumn<QString>("title");
    QTest::newRow("synthetic") << TableResources::Set::Synthetic << kSyntheticTitle;
    QTest::newRow("real result files") << TableResources::Set::Real << kRealTitle;
    QTest::newRow("not recorded: not passed off as real") << TableResources::Set::Unrecorded << kSyntheticTitle;
}

void tst_frmMain::titleNamesTheRecordedSet()
{
    QFETCH(TableResources::Set, set);
    QFETCH(QString, title);
    // The form from init() was built on the embedded tables as they are, so it is replaced by one
    // that sees the row's set. The new form is not shown: the title must be right straight after
    // construction.
    m_form.reset();
    const RecordedAs resources(set);
    m_form = std::make_unique<TMainForm>(resources);
    QCOMPARE(m_form->windowTitle(), title);
}

void tst_frmMain::accessibleNamesRolesAndStates_data()
{
    // Rows are made before init() has built any form, so a row carries a function that finds the
    // object later and not a pointer to it.
    QTest::addColumn<Locate>("locate");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    // Compared as a whole list with the result of announcedStates(), so both an extra state and a
    // different order fail the row.
    QTest::addColumn<QStringList>("states");

#ifdef VERK_EMBEDDED_SYNTHETIC
    QTest::newRow("window") << Locate([](TMainForm& f) { return accessibleOf(&f); }) << QAccessible::Window
                            << kSyntheticTitle << QStringList{};
#endif
    QTest::newRow("toolbar") << Locate([](TMainForm& f) { return accessibleOf(f.bmBar1()); }) << QAccessible::ToolBar
                             << "Загальне" << QStringList{};
    QTest::newRow("export button") << Locate([](TMainForm& f) { return toolButton(f, f.acExcel()); })
                                   << QAccessible::Button << "Експорт в MS EXCEL" << QStringList{};
    QTest::newRow("About button, a picture only") << Locate([](TMainForm& f) { return toolButton(f, f.acAbout()); })
                                                  << QAccessible::Button << "Про нас..." << QStringList{};
    QTest::newRow("comparison toggle") << Locate([](TMainForm& f) { return toolButton(f, f.acCompare()); })
                                       << QAccessible::Button << "Порівняння" << QStringList{};
    // A hidden panel still has an accessible object; it has to say that it is invisible.
    QTest::newRow("comparison panel, hidden at start")
        << Locate([](TMainForm& f) { return accessibleOf(f.pnCompare()); }) << QAccessible::Table << "Порівняння"
        << QStringList{"invisible"};
    QTest::newRow("exit button") << Locate([](TMainForm& f) { return toolButton(f, f.acExit()); })
                                 << QAccessible::Button << "Вихід" << QStringList{};
    QTest::newRow("tree") << Locate([](TMainForm& f) { return accessibleOf(f.tlRegions()); }) << QAccessible::Tree
                          << "Території" << QStringList{"focused"};
    // Tree rows are not widgets, so the row is looked up among the tree's accessible children by
    // role and name. The tabs below are found in the same way.
    QTest::newRow("country node, focused and open") << Locate([](TMainForm& f) {
        return accessibleChild(accessibleOf(f.tlRegions()), QAccessible::TreeItem, QStringLiteral("УКРАЇНА"));
    }) << QAccessible::TreeItem << "УКРАЇНА" << QStringList{"focused", "expandable", "expanded"};
    QTest::newRow("region node, closed") << Locate([](TMainForm& f) {
        return accessibleChild(accessibleOf(f.tlRegions()), QAccessible::TreeItem,
                               QStringLiteral("Автономна Республіка Крим"));
    }) << QAccessible::TreeItem << "Автономна Республіка Крим"
                                         << QStringList{"expandable"};
    QTest::newRow("group box, the territory caption") << Locate([](TMainForm& f) { return accessibleOf(f.gb()); })
                                                      << QAccessible::Grouping << "УКРАЇНА" << QStringList{};
    // The keyboard focus is in the tree at the start, yet the current tab is expected to report
    // itself as focused. The last tab, which is not current, reports nothing.
    QTest::newRow("current tab") << Locate([](TMainForm& f) {
        return accessibleChild(accessibleOf(f.pcGrid()->tabBar()), QAccessible::PageTab, f.pcGrid()->tabText(0));
    }) << QAccessible::PageTab << SubjectCatalogue[0].tabCaption()
                                 << QStringList{"focused"};
    QTest::newRow("another tab") << Locate([](TMainForm& f) {
        return accessibleChild(accessibleOf(f.pcGrid()->tabBar()), QAccessible::PageTab,
                               f.pcGrid()->tabText(kSubjectCount - 1));
    }) << QAccessible::PageTab << SubjectCatalogue[kSubjectCount - 1].tabCaption()
                                 << QStringList{};
    // QSplitter numbers a handle by the widget to its right, and handle 0 is always hidden, so the
    // grip between tree and group box is number 1.
    QTest::newRow("splitter grip") << Locate([](TMainForm& f) { return accessibleOf(f.Splitter1()->handle(1)); })
                                   << QAccessible::Button << "Сховати дерево територій" << QStringList{};
}

void tst_frmMain::accessibleNamesRolesAndStates()
{
    QFETCH(Locate, locate);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QStringList, states);
    // The focused states expected in the rows depend on the window being active, so this comes
    // before the lookup.
    QApplication::setActiveWindow(m_form.get());
    QCoreApplication::processEvents();
    QAccessibleInterface* a = locate(*m_form);
    QVERIFY(a);
    QCOMPARE(a->role(), role);
    QCOMPARE(a->text(QAccessible::Name), name);
    QCOMPARE(announcedStates(a->state()), states);
}

void tst_frmMain::gripPressFoldsTheTree()
{
    TreeSplitter* splitter = m_form->Splitter1();
    QAccessibleInterface* grip = accessibleOf(splitter->handle(1));
    QAccessibleActionInterface* actions = grip->actionInterface();
    QVERIFY(actions);
    // The list must match exactly, so the grip offers a press and no second action that a reader
    // would have to announce.
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

    actions->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(splitter->isTreeCollapsed());
    // The name tells what the next press will do, so it changes with each press: "show" while the
    // tree is folded, "hide" while it is open.
    QCOMPARE(grip->text(QAccessible::Name), QStringLiteral("Показати дерево територій"));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!splitter->isTreeCollapsed());
    QCOMPARE(grip->text(QAccessible::Name), QStringLiteral("Сховати дерево територій"));
}

void tst_frmMain::readerPressReturnsBeforeTheAboutWindow()
{
    QAccessibleActionInterface* about = toolButton(*m_form, m_form->acAbout())->actionInterface();
    QVERIFY(about);
    QCOMPARE(about->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

    // Closes the About window once it is up, wherever the loop runs.
    bool shown = false;
    // A repeating timer also fires inside the event loop of a modal window, so it can close the
    // About window while the code that opened it is still waiting. Ticks before the window is up
    // find no TfrmAbout and do nothing.
    QTimer closer;
    connect(&closer, &QTimer::timeout, &closer, [&shown] {
        if (auto* window = qobject_cast<TfrmAbout*>(QApplication::activeModalWidget())) {
            shown = true;
            window->done(1);
        }
    });
    closer.start(10);

    // A reader's press returns at once and does not wait for the modal
    // window it opens; the window follows.
    about->doAction(QAccessibleActionInterface::pressAction());
    // No event loop has run in the test since the press. Had doAction() opened the window and
    // waited, the timer would have fired in that window's loop and set the flag before this line.
    // QTRY_VERIFY then runs the loop and lets the window appear.
    QVERIFY(!shown);
    QTRY_VERIFY(shown);
}

void tst_frmMain::focusTerritory(const QString& id)
{
    // The territory is chosen through its record and not by a mouse event. The record is looked up
    // by its ID among the visible ones, and the events are handled afterwards so that widgets
    // following the record are up to date when the test goes on.
    TMemTable& regions = DataM->mdRegions;
    QVERIFY(regions.setCurrentRecord(regions.findVisible(regions.fieldIndex(u"ID"), id)));
    QCoreApplication::processEvents();
}

QString tst_frmMain::runExport(const std::function<void(QFileDialog*)>& onDialog)
{
    QString message;
    bool dialogShown = false;
    // Queued before the command is triggered, because trigger() does not return until the dialog
    // is closed. The zero timer fires in the dialog's own loop, when the dialog is already on
    // screen.
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = m_form->SD();
        // Remembered here and checked after trigger(), since the dialog is closed by then.
        dialogShown = dialog->isVisible();
        // A message box the export may show opens inside the accepted dialog's handler.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<TfrmDoalog*>(QApplication::activeModalWidget())) {
                // The text is read before done() closes the box and lets the export's handler go
                // on.
                message = box->lbCaption()->text();
                box->done(1);
            }
        });
        // The inner timer must be queued before this call. Accepting the dialog can open a message
        // box from within onDialog, and that box would wait for ever if nothing were queued to
        // close it.
        onDialog(dialog);
        // A failed QCOMPARE inside onDialog returns early and may leave the dialog open; without
        // this, trigger() would never return.
        if (dialog->isVisible())
            dialog->reject();
    });
    m_form->acExcel()->trigger();
    // QVERIFY contains a plain return, which does not compile in a function returning a QString,
    // so it is wrapped in a lambda without a result.
    [&] { QVERIFY(dialogShown); }();
    return message;
}

void tst_frmMain::exportDialog_data()
{
    QTest::addColumn<QString>("territory");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::newRow("country") << "0000000000" << 2 << "Математика УКРАЇНА.xls";
    // The proposed name is the subject of the page, the territory with its region in front, and
    // the extension. Page 2 with this ID gives the subject "Математика", then "Київська область,
    // м.Біла Церква", then ".xls".
    QTest::newRow("district of a region") << "3210300000" << 2 << "Математика Київська область, м.Біла Церква.xls";
    // The territory's own period must not be taken for the start of an extension: ".Київ" stays
    // and ".xls" is still added.
    QTest::newRow("city with a period") << "8000000000" << 0 << "Українська мова та література м.Київ.xls";
}

void tst_frmMain::exportDialog()
{
    QFETCH(QString, territory);
    QFETCH(int, page);
    QFETCH(QString, name);
    focusTerritory(territory);
    m_form->pcGrid()->setCurrentIndex(page);
    const QString message = runExport([&](QFileDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Файл Excel"));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(dialog->nameFilters(),
                 (QStringList{QStringLiteral("Microsoft Excel 4.0 Worksheet (*.xls)"),
                              QStringLiteral("Книга Excel (*.xlsx)"), QStringLiteral("CSV UTF-8 (*.csv)"),
                              QStringLiteral("PDF (*.pdf)")}));
        // The first filter is preselected, and the default suffix below has to agree with it.
        // exportTypeChosenInTheDialog() uses positions in this list.
        QCOMPARE(dialog->selectedNameFilter(), dialog->nameFilters().constFirst());
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("xls"));
        // This is the object name of the name field in Qt's own file dialog. A native system
        // dialog has no such child, so the test relies on the Qt one being used.
        const QLineEdit* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        QCOMPARE(edit->text(), name);
        dialog->reject();
    });
    QVERIFY(message.isEmpty());
}

void tst_frmMain::exportFolderWhereTheUserMayWrite_data()
{
    QTest::addColumn<bool>("writable");
    QTest::newRow("program folder writable") << true;
    QTest::newRow("installed in a system folder") << false;
}

void tst_frmMain::exportFolderWhereTheUserMayWrite()
{
    QFETCH(bool, writable);
    QString asked;
    // Replaces the form's check of the folder, so both outcomes can be tested without changing
    // rights on disk, and records which folder was asked about.
    m_form->setFolderWritableCheck([&](const QString& folder) {
        asked = folder;
        return writable;
    });
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The fallback expected when the program folder is refused: the documents folder if it exists,
    // otherwise the home folder.
    const QString fallback = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    runExport([&](QFileDialog* dialog) {
        QCOMPARE(dialog->directory().absolutePath(),
                 QDir(writable ? QCoreApplication::applicationDirPath() : fallback).absolutePath());
        dialog->reject();
    });
    QCOMPARE(asked, QCoreApplication::applicationDirPath());
    QVERIFY(!asked.endsWith(QLatin1Char('/')));
}

void tst_frmMain::exportWritesTheActiveGrid()
{
    focusTerritory(QStringLiteral("3210300000"));  // м.Біла Церква
    m_form->pcGrid()->setCurrentIndex(2);
    QTemporaryDir folder;
    // Must equal the name the dialog proposes for this territory and page, since the test accepts
    // that name without typing one.
    const QString old = folder.filePath(QStringLiteral("Математика Київська область, м.Біла Церква.xls"));
    {
        QFile f(old);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("an older file");
    }
    const QString message = runExport([&](QFileDialog* dialog) {
        dialog->setDirectory(folder.path());
        // QFileDialog makes accept() protected, but it is public in QDialog. As it is virtual, the
        // file dialog's own version still runs through the cast.
        static_cast<QDialog*>(dialog)->accept();  // the proposed name, over the older file without a question
    });
    QVERIFY(message.isEmpty());
    QFile written(old);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The older file began with plain text, so these first bytes prove that its content was
    // replaced and not kept or added to.
    QVERIFY(written.readAll().startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")));
    // Hidden files are counted as well, so a temporary or backup file left beside the result would
    // fail the test.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void tst_frmMain::exportTypeChosenInTheDialog_data()
{
    // The type is a position in the dialog's filter list. Any typed extension gives way to it:
    // "report.txt" with type 1 is written as "report.xlsx", and "report" with type 2 gains ".csv".
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("xls") << 0 << "report.txt"
                         << "report.xls" << QByteArray::fromHex("D0CF11E0A1B11AE1");
    QTest::newRow("xlsx") << 1 << "report.txt"
                          << "report.xlsx" << QByteArray("PK\x03\x04");
    QTest::newRow("xlsx over a typed .xls") << 1 << "report.xls"
                                            << "report.xlsx" << QByteArray("PK\x03\x04");
    QTest::newRow("csv") << 2 << "report"
                         << "report.csv" << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("pdf") << 3 << "report.xls"
                         << "report.pdf" << QByteArray("%PDF-");
}

// The chosen type decides the format, and its extension replaces the name's.
void tst_frmMain::exportTypeChosenInTheDialog()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);
    focusTerritory(QStringLiteral("3210300000"));
    m_form->pcGrid()->setCurrentIndex(2);
    QTemporaryDir folder;
    const QString message = runExport([&](QFileDialog* dialog) {
        dialog->setDirectory(folder.path());
        dialog->selectFile(typed);
        const QString filter = dialog->nameFilters().value(type);
        dialog->selectNameFilter(filter);
        // selectNameFilter() changes the choice without sending this signal, so the form would not
        // hear of it.
        emit dialog->filterSelected(filter);  // as a choice in the dialog's list announces it
        // Takes the part after the last period, so "report.xlsx" gives "xlsx".
        QCOMPARE(dialog->defaultSuffix(), written.section(QLatin1Char('.'), -1));
        const QLineEdit* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        QCOMPARE(edit->text(), written);  // the name follows the type
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    QVERIFY(message.isEmpty());
    // Folders are listed too, and the list must match exactly: one entry, with the right name, and
    // nothing under the name as typed.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{written});
    QFile file(folder.filePath(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith(start));
}

void tst_frmMain::cancelledExportWritesNothing()
{
    QTemporaryDir folder;
    const QString message = runExport([&](QFileDialog* dialog) {
        dialog->setDirectory(folder.path());
        dialog->reject();
    });
    QVERIFY(message.isEmpty());
    QVERIFY(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// The user sees only the fixed text; the reason is in the export's log once
// its category is turned on, and nowhere while it is off.
void tst_frmMain::failedExportLogsItsReason()
{
    // A message handler is a plain function pointer, so the lambda cannot capture anything. A
    // static list can be reached without a capture, but it outlives the call and is therefore
    // cleared first.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (QByteArrayView(context.category) == "grid.export")
                logged << text;
        });
    QTemporaryDir folder;
    const QString name = QStringLiteral("Математика УКРАЇНА.xls");
    // A folder that already has the file's name makes the write fail.
    QVERIFY(QDir(folder.path()).mkdir(name));
    const auto failingExport = [&] {
        return runExport([&](QFileDialog* dialog) {
            dialog->setDirectory(folder.path());
            dialog->selectFile(name);
            static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
        });
    };
    m_form->pcGrid()->setCurrentIndex(2);
    QCOMPARE(failingExport(), TMainForm::kExportFailed);
    // The first failure ran with the category off and must have left nothing; the second, after
    // the rule below, must add exactly one entry.
    QVERIFY2(logged.isEmpty(), qPrintable(logged.join(u'|')));
    QLoggingCategory::setFilterRules(QStringLiteral("grid.export.info=true"));
    QCOMPARE(failingExport(), TMainForm::kExportFailed);
    // Rules and handler are global to the process, so both are put back before the checks that
    // follow, which would return at once on failure.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged.front().contains(folder.filePath(name)) && logged.front().contains(QStringLiteral("failed: ")),
             qPrintable(logged.front()));
    // The 8 is the length of "failed: ". If it starts at position 40, the text must be longer than
    // 48 characters, so an empty reason does not pass.
    QVERIFY(logged.front().size() > logged.front().indexOf(QStringLiteral("failed: ")) + 8);  // a reason follows
}

void tst_frmMain::failedExportShowsTheMessage()
{
    m_form->pcGrid()->setCurrentIndex(2);
    QTemporaryDir folder;
    const QString name = QStringLiteral("Математика УКРАЇНА.xls");
    QVERIFY(QDir(folder.path()).mkdir(name));  // a folder in the way of the name
    const QString message = runExport([&](QFileDialog* dialog) {
        dialog->setDirectory(folder.path());
        dialog->selectFile(name);
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);  // accept() would open the folder instead
    });
    QCOMPARE(message, TMainForm::kExportFailed);
    // The fixed text is 61 characters long with a single carriage return as its line break and no
    // line feed, so an editor or a conversion that changes line ends would be noticed.
    QCOMPARE(message.size(), 61);
    QCOMPARE(message.count(QChar(13)), 1);
    QVERIFY(!message.contains(QChar(10)));
    // The folder in the way must survive the failed export and not be replaced by a file.
    QVERIFY(QFileInfo(folder.filePath(name)).isDir());
    // The window stays usable: the grid paints again and a second export runs.
    QVERIFY(m_form->grid(2)->view().updatesEnabled());
    QVERIFY(m_form->acExcel()->isEnabled());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    const QString again = runExport([&](QFileDialog* dialog) {
        dialog->setDirectory(folder.path());
        dialog->selectFile(QStringLiteral("second.xls"));
        // No folder has this name, so accept() can be used here. The earlier failure must not keep
        // this export from writing its file.
        static_cast<QDialog*>(dialog)->accept();
    });
    QVERIFY(again.isEmpty());
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("second.xls"))).isFile());
}

// Makes a main() with a QApplication, which the widgets need. The generated file is included at
// the end because the Q_OBJECT class is defined in this source file and must be known first.
QTEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
