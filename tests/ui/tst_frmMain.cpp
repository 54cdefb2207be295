#include "SlantedTabBar.h"
#include "SubjectGrid.h"
#include "TableResources.h"
#include "TerritoryNode.h"
#include "TerritoryTree.h"
#include "TreeSplitter.h"
#include "dm.h"
#include "frmMain.h"

#include <QAction>
#include <QGroupBox>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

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
    void treeIsFirstAndFocused();

private:
    std::unique_ptr<TDataM> m_data;
    std::unique_ptr<TMainForm> m_form;
};

void tst_frmMain::init()
{
    m_data = std::make_unique<TDataM>();
    m_form = std::make_unique<TMainForm>(TableResources::embedded());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void tst_frmMain::cleanup()
{
    m_form.reset();
    m_data.reset();
}

void tst_frmMain::opensAtTheCountry()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Результати ВЕРК 2012"));
    QVERIFY(m_form->windowState() & Qt::WindowMaximized);
    QCOMPARE(m_form->gb()->title(), QStringLiteral("УКРАЇНА"));
    const TerritoryNode* focused = m_form->tlRegions()->focusedNode();
    QVERIFY(focused);
    QCOMPARE(focused->name, QStringLiteral("УКРАЇНА"));
    QVERIFY(m_form->tlRegions()->isNodeExpanded(focused));
    QVERIFY(!m_form->tlRegions()->isNodeExpanded(focused->children.front()));
    for (int s = 0; s < kSubjectCount; ++s) {
        QCOMPARE(m_form->grid(s)->band0Caption(), QStringLiteral("Район/Місто"));
        QVERIFY(!m_form->grid(s)->dataSource());
    }
    QVERIFY(!m_form->acExcel()->isEnabled());
    QVERIFY(m_form->acAbout()->isEnabled());
}

void tst_frmMain::smallestSizeIsThe800By600Frame()
{
    const QSize frame = m_form->frameGeometry().size() - m_form->geometry().size();
    QCOMPARE(m_form->minimumSize() + frame, TMainForm::kMinimumOuterSize);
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
    QVERIFY((m_form->geometry().center() - screenCentre).manhattanLength() <= 2);
}

void tst_frmMain::toolbarOrderAndHints()
{
    QToolBar* bar = m_form->bmBar1();
    QVERIFY(!bar->isMovable());
    QVERIFY(!bar->isFloatable());
    QVERIFY(!bar->toggleViewAction()->isVisible());
    QCOMPARE(bar->contextMenuPolicy(), Qt::PreventContextMenu);
    QCOMPARE(m_form->contextMenuPolicy(), Qt::NoContextMenu);

    const QList<QAction*> actions = bar->actions();
    QCOMPARE(actions.size(), 5);
    QCOMPARE(actions[0], m_form->acExcel());
    QVERIFY(actions[1]->isSeparator());
    QCOMPARE(actions[2], m_form->acAbout());
    QCOMPARE(actions[4], m_form->acExit());

    struct Expected
    {
        QAction* action;
        const char* hint;
        Qt::ToolButtonStyle style;
    };
    const Expected expected[] = {
        {m_form->acExcel(), "Експорт в MS EXCEL", Qt::ToolButtonTextBesideIcon},
        {m_form->acAbout(), "Про нас...", Qt::ToolButtonIconOnly},
        {m_form->acExit(), "Вихід", Qt::ToolButtonIconOnly},
    };
    for (const Expected& e : expected) {
        QCOMPARE(e.action->toolTip(), QString::fromUtf8(e.hint));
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
        QCoreApplication::processEvents();
        const QWidget* exit = bar->widgetForAction(m_form->acExit());
        QVERIFY2(bar->width() - exit->geometry().right() < 12, qPrintable(QString::number(width)));
    }
}

void tst_frmMain::exitClosesWithoutAQuestion()
{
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
    const int former = splitter->sizes()[0];

    splitter->toggleTree();
    QVERIFY(splitter->isTreeCollapsed());
    QCOMPARE(splitter->sizes()[0], 0);
    QCOMPARE(m_form->gb()->width(), splitter->width() - splitter->handleWidth());

    splitter->toggleTree();
    QVERIFY(!splitter->isTreeCollapsed());
    QCOMPARE(splitter->sizes()[0], former);

    // Dragging keeps at least 30 pixels of tree.
    splitter->setSizes({5, splitter->width() - 5});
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
    const QPolygon outline = bar->tabOutline(0);
    QCOMPARE(outline.size(), 4);
    const int top = outline[2].x() - outline[1].x();
    const int bottom = outline[3].x() - outline[0].x();
    QVERIFY(bottom > top);  // a trapezoid, wider at its base
    QCOMPARE(bar->height(), SlantedTabBar::kStripHeight);
}

void tst_frmMain::treeIsFirstAndFocused()
{
    QApplication::setActiveWindow(m_form.get());
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), m_form->tlRegions());
    QTest::keyClick(m_form->tlRegions(), Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    QVERIFY(next == m_form->pcGrid() || m_form->pcGrid()->isAncestorOf(next));
}

QTEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
