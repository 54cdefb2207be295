#include "frmMain.h"

#include "AccessibleFactory.h"
#include "AfterFirstFrame.h"
#include "clAbout.h"
#include "ComparisonPanel.h"
#include "dm.h"
#include "DoalogForm.h"
#include "export/ExportGrid.h"
#include "export/ExportGridToXls.h"
#include "export/GridExportLog.h"
#include "export/GridPrintPreview.h"
#include "FolderDataSet.h"
#include "FolderReadProgress.h"
#include "Pictures.h"
#include "pipeline/GridTextRanker.h"
#include "SchoolEntry.h"
#include "SchoolLanding.h"
#include "SchoolSearchColumn.h"
#include "SchoolSearchIndex.h"
#include "SlantedTabBar.h"
#include "StartupTimeline.h"
#include "SubjectGrid.h"
#include "TableResources.h"
#include "TerritoryForest.h"
#include "TerritoryNode.h"
#include "TerritoryTree.h"
#include "texts/FileDialogFilter.h"
#include "texts/GridMessages.h"
#include "TreeSplitter.h"
#include "view/GridView.h"
#include "WindowCaption.h"
#include "XlsNames.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kToolBarHeight = 28;
constexpr int kTreeWidth = 273;

// A tab widget whose strip is always the slanted one.
class SubjectTabs final : public QTabWidget
{
public:
    explicit SubjectTabs(QWidget* parent) : QTabWidget(parent) { setTabBar(new SlantedTabBar(this)); }
};

// The dialog's types in its order, and the formats they write.
constexpr std::array<GridExportFormat, 4> kDialogFormats{GridExportFormat::Xls, GridExportFormat::Xlsx,
                                                         GridExportFormat::Csv, GridExportFormat::Pdf};

QStringList exportNameFilters()
{
    QStringList filters{FileDialogFilter::toQtFilter(QString::fromUtf16(ExportFilters[1]))};
    for (const char16_t* filter : ExportFiltersBeyondXls)
        filters << FileDialogFilter::toQtFilter(QString::fromUtf16(filter));
    return filters;
}

GridExportFormat exportFormatOf(const QFileDialog& dialog)
{
    const qsizetype chosen = exportNameFilters().indexOf(dialog.selectedNameFilter());
    return chosen > 0 ? kDialogFormats[static_cast<std::size_t>(chosen)] : GridExportFormat::Xls;
}

// No tables at all: the window built before a folder's tables arrive.
class NoTables final : public TableResources
{
public:
    std::optional<QByteArrayView> find(QAnyStringView) const override { return std::nullopt; }
};

}  // namespace

QFont TMainForm::windowFont()
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    return f;
}

const QString TMainForm::kExportFailed =
    QStringLiteral("Помилка збереження даних!") + QChar(13) + QStringLiteral("Можливо файл вже відкритий в Excel!");

const QString TMainForm::kPrintFailed = QStringLiteral("Помилка підготовки сторінок до друку!");

TMainForm::TMainForm(const TableResources& resources, QWidget* parent) : QMainWindow(parent), m_selection(*DataM, *this)
{
    setObjectName(QStringLiteral("MainForm"));
    // The grids' own errors (a filter file that cannot be opened or saved)
    // show in the program's message dialog.
    GridMessages::setErrorHandler([](QWidget*, const QString& text) { ShowError(text); });
    setWindowTitle(WindowCaption::ofBuiltIn(resources.recordedSet()));
    setWindowIcon(Pictures::windowIconSet());
    setFont(windowFont());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    // Until the frame is known, the client keeps at least the design size.
    setMinimumSize(kDesignClientSize);
    setContextMenuPolicy(Qt::NoContextMenu);  // no toolbar customisation menu

    StartupTimeline::mark("window set-up");
    createActions();
    StartupTimeline::mark("actions");
    createToolBar();
    StartupTimeline::mark("toolbar");
    m_folderWritable = [](const QString& folder) { return QFileInfo(folder).isWritable(); };
    setCentralWidget(createClientArea());
    StartupTimeline::mark("client area");
    centreRestoredGeometry();
    setWindowState(Qt::WindowMaximized);

    FormCreate(resources);
    StartupTimeline::mark("FormCreate");
}

TMainForm::TMainForm(FolderDataSet& dataSet, QWidget* parent) : TMainForm(NoTables(), parent)
{
    applyDataSet(dataSet);
    if (m_tlRegions->selectedCount() == 1)
        m_tlRegions->expandFocusedOneLevel();
}

TMainForm::~TMainForm() = default;

void TMainForm::createActions()
{
    m_acExcel = new QAction(DataM->IL.icon(1), QStringLiteral("Експорт в MS EXCEL"), this);
    m_acExcel->setObjectName(QStringLiteral("acExcel"));
    m_acExcel->setToolTip(QStringLiteral("Експорт в MS EXCEL"));
    m_acExcel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(m_acExcel, &QAction::triggered, this, &TMainForm::acExcelExecute);

    m_acOpen = new QAction(Pictures::openFolderSet(), QStringLiteral("Відкрити результати..."), this);
    m_acOpen->setObjectName(QStringLiteral("acOpen"));
    m_acOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m_acOpen->setToolTip(QStringLiteral("Відкрити результати... (Ctrl+O)"));
    connect(m_acOpen, &QAction::triggered, this, &TMainForm::acOpenExecute);

    m_acPrint = new QAction(Pictures::printerSet(), QStringLiteral("Друк..."), this);
    m_acPrint->setObjectName(QStringLiteral("acPrint"));
    m_acPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_acPrint->setToolTip(QStringLiteral("Друк... (Ctrl+P)"));
    connect(m_acPrint, &QAction::triggered, this, &TMainForm::acPrintExecute);

    m_acAbout = new QAction(DataM->IL.icon(2), QString(), this);
    m_acAbout->setObjectName(QStringLiteral("acAbout"));
    m_acAbout->setToolTip(QStringLiteral("Про нас..."));
    m_acAbout->setShortcut(QKeySequence(Qt::Key_F1));
    connect(m_acAbout, &QAction::triggered, this, &TMainForm::acAboutExecute);

    m_acExit = new QAction(DataM->IL.icon(0), QStringLiteral("Вихід"), this);
    m_acExit->setObjectName(QStringLiteral("acExit"));
    m_acExit->setToolTip(QStringLiteral("Вихід"));
    m_acExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(m_acExit, &QAction::triggered, this, &TMainForm::acExitExecute);

    // The splitter's grip without the mouse.
    m_acToggleTree = new QAction(this);
    m_acToggleTree->setObjectName(QStringLiteral("acToggleTree"));
    m_acToggleTree->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    addAction(m_acToggleTree);
    m_acCompare = new QAction(Pictures::comparisonIconSet(), QStringLiteral("Порівняння"), this);
    m_acCompare->setObjectName(QStringLiteral("acCompare"));
    m_acCompare->setToolTip(QStringLiteral("Порівняння"));
    m_acCompare->setCheckable(true);
    m_acCompare->setShortcut(Qt::Key_F3);
    addAction(m_acCompare);
    connect(m_acCompare, &QAction::toggled, this, &TMainForm::acCompareToggled);

    // Bound to F10 and on no toolbar; it has nothing to do in the viewer.
    m_acGenerate = new QAction(QStringLiteral("acGenerate"), this);
    m_acGenerate->setObjectName(QStringLiteral("acGenerate"));
    m_acGenerate->setShortcut(Qt::Key_F10);
    addAction(m_acGenerate);
}

void TMainForm::createToolBar()
{
    AccessibleFactory::install();  // before the toolbar makes its buttons
    m_bar = new QToolBar(QStringLiteral("Загальне"), this);
    m_bar->setObjectName(QStringLiteral("bmBar1"));
    m_bar->setMovable(false);
    m_bar->setFloatable(false);
    m_bar->setAllowedAreas(Qt::TopToolBarArea);
    m_bar->toggleViewAction()->setVisible(false);
    m_bar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_bar->setIconSize(QSize(16, 16));
    m_bar->setFixedHeight(kToolBarHeight);
    m_bar->setFont(QApplication::font("QMenu"));
    m_bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The first group's commands show their captions beside their pictures.
    for (QAction* action : {m_acExcel, m_acOpen, m_acPrint}) {
        m_bar->addAction(action);
        if (auto* button = qobject_cast<QToolButton*>(m_bar->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    m_bar->addSeparator();
    m_bar->addAction(m_acCompare);
    m_bar->addSeparator();
    m_bar->addAction(m_acAbout);
    auto* spacer = new QWidget(m_bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_bar->addWidget(spacer);  // keeps Exit at the right end
    m_bar->addAction(m_acExit);
    // A reader names each button by its caption (the hint where the button
    // shows none of its own: About's hint is its name) and hears its key as
    // the description. The hints stay as they are: a tool button would
    // otherwise add the key to them.
    for (QAction* action : {m_acExcel, m_acOpen, m_acPrint, m_acCompare, m_acAbout, m_acExit}) {
        if (QWidget* button = m_bar->widgetForAction(action)) {
            button->setAccessibleName(action->text().isEmpty() ? action->toolTip() : action->text());
            button->setAccessibleDescription(action->shortcut().toString(QKeySequence::NativeText));
        }
    }
    addToolBar(Qt::TopToolBarArea, m_bar);
}

QWidget* TMainForm::createClientArea()
{
    m_splitter = new TreeSplitter(this);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));

    m_tlRegions = new TerritoryTree(m_splitter);
    m_tlRegions->setObjectName(QStringLiteral("tlRegions"));
    m_tlRegions->setAccessibleName(QStringLiteral("Території"));
    m_tlRegions->setMinimumWidth(TreeSplitter::kTreeMinimum);
    m_tlRegions->setStyles(DataM->SR.sSelect, DataM->SR.sIncSearch);
    connect(m_tlRegions, &TerritoryTree::focusedNodeChanged, this, &TMainForm::tlRegionsFocusedNodeChanged);

    m_gb = new CaptionGroupBox(m_splitter);
    m_gb->setObjectName(QStringLiteral("gb"));
    m_gb->setFlat(false);
    m_gb->setFont(QApplication::font());  // the caption keeps the toolkit's font
    auto* layout = new QVBoxLayout(m_gb);
    layout->setContentsMargins(2, 2, 2, 2);
    m_compareSplitter = new QSplitter(Qt::Vertical, m_gb);
    m_compareSplitter->setObjectName(QStringLiteral("spCompare"));
    m_compareSplitter->setChildrenCollapsible(false);
    layout->addWidget(m_compareSplitter);
    m_pcGrid = new SubjectTabs(m_compareSplitter);
    m_pcGrid->setObjectName(QStringLiteral("pcGrid"));
    m_pcGrid->setFont(font());
    m_compareSplitter->addWidget(m_pcGrid);
    StartupTimeline::mark("tree, tabs");

    for (int s = 0; s < kSubjectCount; ++s) {
        const Subject& subject = SubjectCatalogue[static_cast<std::size_t>(s)];
        auto* grid = new SubjectGrid(DataM->SR, &DataM->dsSCType, SubjectGrid::nameGroupableFor(s), m_pcGrid);
        grid->setSubjectCode(QString::fromLatin1(subject.code));
        grid->setAccessibleName(subject.tabCaption());
        m_grids[static_cast<std::size_t>(s)] = grid;
        m_pcGrid->addTab(grid, subject.tabCaption());
    }
    m_pcGrid->setCurrentIndex(0);
    StartupTimeline::mark("13 grids");
    // After the grids, so that the panel's Tab stop follows theirs.
    m_pnCompare = new ComparisonPanel(*DataM, *m_pcGrid, m_compareSplitter);
    m_pnCompare->setFont(font());
    m_pnCompare->hide();
    m_compareSplitter->addWidget(m_pnCompare);
    StartupTimeline::mark("comparison panel");

    m_splitter->addWidget(createSchoolSearch());
    StartupTimeline::mark("school search");
    m_splitter->addWidget(m_gb);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({kTreeWidth, kDesignClientSize.width() - kTreeWidth - TreeSplitter::kHandleWidth});
    setTabOrder(m_tlRegions, m_schoolSearch->field());
    setTabOrder(m_schoolSearch->field(), m_pcGrid);
    m_tlRegions->setFocus();
    connect(m_acToggleTree, &QAction::triggered, m_splitter, &TreeSplitter::toggleTree);
    connect(m_splitter, &TreeSplitter::treeCollapsedChanged, this, &TMainForm::treeCollapsedChanged);
    return m_splitter;
}

SchoolSearchColumn* TMainForm::createSchoolSearch()
{
    m_schoolIndex = new SchoolSearchIndex(*DataM, this);
    connect(this, &TMainForm::dataSetChanged, m_schoolIndex, &SchoolSearchIndex::rebuild);  // a set opened
    m_schoolSearch = new SchoolSearchColumn(*m_schoolIndex, m_tlRegions, m_splitter);
    m_schoolSearch->setObjectName(QStringLiteral("pnTerritories"));
    m_schoolSearch->setStyles(DataM->SR.sSelect, DataM->SR.sIncSearch);
    addAction(m_schoolSearch->findAction());
    connect(m_schoolSearch, &SchoolSearchColumn::revealRequested, this, [this] {
        if (m_splitter->isTreeCollapsed())
            m_splitter->toggleTree();
    });
    m_schoolLanding = std::make_unique<SchoolLanding>(*m_tlRegions, *m_pcGrid, [this](int s) { return grid(s); });
    connect(m_schoolSearch, &SchoolSearchColumn::schoolChosen, this,
            [this](const SchoolEntry& school) { m_schoolLanding->land(school); });
    return m_schoolSearch;
}

void TMainForm::FormCreate(const TableResources& resources)
{
    m_tlRegions->setDataSource(&DataM->dsRegions);
    StartupTimeline::mark("tree bound");
    DataM->loadAllTables(resources);
    StartupTimeline::mark("tables loaded");
    if (m_tlRegions->selectedCount() == 1)
        m_tlRegions->expandFocusedOneLevel();
    StartupTimeline::mark("tree expanded");
    m_schoolIndex->setHeld(true);
    m_schoolIndex->rebuild();  // copied a table a turn once released, then built on a thread

    m_nameRanks = new GridTextRanker(this);
    // What the first frame does not show waits for it.
    AfterFirstFrame::run(*this, [this] {
        m_schoolSearch->addClearButton();
        m_schoolIndex->setHeld(false);
        if (m_nameRanks->isDone())  // not begun already by a data set opened at start
            rankNamesWhenIdle();
        // The hidden tabs' views, so that the first visit to a tab costs no more than the next.
        for (SubjectGrid* g : m_grids)
            g->view();
    });
}

void TMainForm::rankNamesWhenIdle()
{
    // Every grid sorts by name; once idle, names are ranked for all of them.
    std::vector<GridTextRanker::Target> names;
    for (int s = 0; s < kSubjectCount; ++s) {
        for (TMemTable* table : {&DataM->schoolTable(s), &DataM->districtTable(s)})
            names.push_back({table, table->fieldIndex(u"SCName")});
    }
    m_nameRanks->rankWhenIdle(std::move(names));
}

void TMainForm::acOpenExecute()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Відкрити результати"), QString(),
                                                             QFileDialog::DontUseNativeDialog);
    if (!folder.isEmpty())
        openDataSet(folder);
}

bool TMainForm::openDataSet(const QString& folder)
{
    // One read at a time: the window stays usable while it runs.
    m_acOpen->setEnabled(false);
    std::unique_ptr<FolderDataSet> dataSet;
    datagen::InputError refusal;
    const FolderReadProgress::Outcome outcome = FolderReadProgress::run(this, folder, dataSet, refusal);
    m_acOpen->setEnabled(true);
    if (outcome == FolderReadProgress::Outcome::Refused)
        ShowError(refusal.toUkrainianString());
    if (outcome != FolderReadProgress::Outcome::Read)
        return false;
    applyDataSet(*dataSet);
    return true;
}

void TMainForm::applyDataSet(FolderDataSet& dataSet)
{
    const QString focusedId = NVL(DataM->mdRegions.FieldValue(u"ID"), QString());
    // Nothing may point into the old records once they are replaced: the
    // grids are bound to nothing and the name ranking drops its texts.
    m_nameRanks->rankWhenIdle({});
    for (int s = 0; s < kSubjectCount; ++s)
        detachView(s);
    DataM->takeTables(std::move(dataSet.records()));
    // The tree has been rebuilt if the territories differ; the focus goes
    // back to the same territory, or to the country where the set lacks it.
    const TerritoryNode* node = m_tlRegions->nodes().findById(focusedId);
    if (!node)
        node = m_tlRegions->nodes().findById(u"0000000000");
    const int changesBefore = m_focusChanges;
    if (node)
        m_tlRegions->setFocusedNode(node);
    // The focus stayed on the node the rebuild chose, before the result
    // tables were all replaced: the views are bound to the new set now.
    if (m_focusChanges == changesBefore && node)
        tlRegionsFocusedNodeChanged(m_tlRegions, node, node);
    setWindowTitle(WindowCaption::ofFolder(dataSet));
    rankNamesWhenIdle();
    emit dataSetChanged();
}

void TMainForm::centreRestoredGeometry()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect r(QPoint(0, 0), kDesignClientSize.expandedTo(minimumSize()));
    r.moveCenter(screen->availableGeometry().center());
    setGeometry(r);
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    updateMinimumFromFrame();
}

void TMainForm::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    updateMinimumFromFrame();  // a window manager reports its frame late
}

void TMainForm::updateMinimumFromFrame()
{
    // Once shown, the outer size may not go below 800 x 600, frame included.
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const QSize frame(outer.width() - inner.width(), outer.height() - inner.height());
    const QSize minimum = kMinimumOuterSize - frame;
    if (minimumSize() != minimum)
        setMinimumSize(minimum);
}

void TMainForm::tlRegionsFocusedNodeChanged(TerritoryTree*, const TerritoryNode*, const TerritoryNode* AFocusedNode)
{
    ++m_focusChanges;
    m_selection.focusedNodeChanged(AFocusedNode ? std::optional<int>(AFocusedNode->depth) : std::nullopt);
    // The window owns this step, not the grid: only the window knows when the
    // last grid is bound anew. A grid is detached and bound in turn, and one
    // laying itself out at each of its resets would lay out the empty state
    // too.
    if (SubjectGrid* shown = grid(m_pcGrid->currentIndex()))
        shown->view().finishPendingLayout();
}

QString TMainForm::exportFolder() const
{
    // An installed program lives in a folder its users may not write to.
    const QString program = QDir::cleanPath(QCoreApplication::applicationDirPath());
    if (m_folderWritable && m_folderWritable(program))
        return program;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QFileDialog* TMainForm::SD()
{
    // Made on first use: a file dialog builds its icons and starts watching
    // the file system as it is made, which would cost the start-up more than
    // the window's own widgets.
    if (!m_SD) {
        m_SD = new QFileDialog(this, QStringLiteral("Файл Excel"));
        m_SD->setObjectName(QStringLiteral("SD"));
        m_SD->setAcceptMode(QFileDialog::AcceptSave);
        m_SD->setOption(QFileDialog::DontConfirmOverwrite);
        m_SD->setDefaultSuffix(QString::fromUtf16(ExportExtensions[1]));
        // The name in the dialog follows the chosen type.
        connect(m_SD, &QFileDialog::filterSelected, m_SD, [dialog = m_SD] {
            const QString extension = GridExportFormats::extension(exportFormatOf(*dialog));
            dialog->setDefaultSuffix(extension);
            if (const QStringList typed = dialog->selectedFiles(); !typed.isEmpty())
                dialog->selectFile(QFileInfo(XlsNames::withExtension(typed.constFirst(), extension)).fileName());
        });
    }
    return m_SD;
}

void TMainForm::acExcelExecute()
{
    const QString extension = QString::fromUtf16(ExportExtensions[1]);
    QFileDialog* dialog = SD();
    dialog->setDirectory(exportFolder());
    const QStringList filters = exportNameFilters();
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.constFirst());
    dialog->setDefaultSuffix(extension);
    // The extension is appended: a territory caption with a period in it
    // ("м.Київ") would otherwise lose what follows that period.
    dialog->selectFile(
        QStringLiteral("%1 %2.%3").arg(m_pcGrid->tabText(m_pcGrid->currentIndex()), m_gb->title(), extension));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    const QString fileName = dialog->selectedFiles().constFirst();
    try {
        const int page = m_pcGrid->currentIndex();
        const GridExportFormat format = exportFormatOf(*dialog);
        if (page >= 0 && page < kSubjectCount && format == GridExportFormat::Xls)
            ExportGridToXls(fileName, grid(page), /*Expand=*/true, /*SaveAll=*/true, /*UseNativeFormat=*/true,
                            extension);
        else if (page >= 0 && page < kSubjectCount)
            ExportGrid(fileName, grid(page), format, true, true, true, printTitle());
    } catch (const std::exception& error) {
        // The user reads the fixed text; the reason goes to the export's log.
        qCInfo(lcGridExport).noquote() << "export to" << fileName << "failed:" << error.what();
        ShowError(kExportFailed);
    } catch (...) {
        qCInfo(lcGridExport).noquote() << "export to" << fileName << "failed";
        ShowError(kExportFailed);
    }
}

void TMainForm::acCompareToggled(bool shown)
{
    m_pnCompare->setVisible(shown);
    if (shown && m_compareSplitter->sizes().value(1) < m_pnCompare->minimumSizeHint().height()) {
        // First shown: two fifths of the height, the tabs keep the rest.
        const int height = m_compareSplitter->height();
        const int panel = std::max(m_pnCompare->minimumSizeHint().height(), height * 2 / 5);
        m_compareSplitter->setSizes({height - panel, panel});
    }
}

QString TMainForm::printTitle() const
{
    return WindowCaption::printTitle(m_pcGrid->tabText(m_pcGrid->currentIndex()), m_gb->title(), windowTitle());
}

void TMainForm::acPrintExecute()
{
    SubjectGrid* shown = grid(m_pcGrid->currentIndex());
    if (!shown)
        return;
    try {
        const GridPrintDocument document = PrintDocumentOf(shown, printTitle());
        GridPrintPreview preview(document, this);
        preview.exec();
    } catch (const std::exception& error) {
        qCInfo(lcGridExport).noquote() << "printing failed:" << error.what();
        ShowError(kPrintFailed);
    }
}

void TMainForm::acAboutExecute()
{
    TfrmAbout::View();
}

void TMainForm::acExitExecute()
{
    close();
}

void TMainForm::treeCollapsedChanged(bool collapsed)
{
    // A hidden tree must not keep the keys: typing would change the
    // territory unseen. Tab passes it and the search field above it by while
    // they are folded away (Ctrl+F unfolds them).
    const Qt::FocusPolicy reachable = collapsed ? Qt::NoFocus : Qt::StrongFocus;
    m_tlRegions->setFocusPolicy(reachable);
    m_schoolSearch->field()->setFocusPolicy(reachable);
    if (!collapsed) {
        m_tlRegions->setFocus(Qt::OtherFocusReason);
    } else if (m_tlRegions->hasFocus() || m_schoolSearch->field()->hasFocus()) {
        if (SubjectGrid* shown = grid(m_pcGrid->currentIndex()))
            shown->view().setFocus(Qt::OtherFocusReason);
    }
}

void TMainForm::setTerritoryCaption(const QString& caption)
{
    m_gb->setTitle(caption);
    // Unnamed, the tabs would read the box's first caption for ever.
    m_pcGrid->setAccessibleName(caption);
}

void TMainForm::setBand0Caption(int subject, const QString& caption)
{
    grid(subject)->setBand0Caption(caption);
}

void TMainForm::bindView(int subject, TDataSource& source)
{
    grid(subject)->bind(&source);
}

void TMainForm::detachView(int subject)
{
    grid(subject)->detach();
}

void TMainForm::showBusyCursor()
{
    // Before the window is first on screen the start-up's own cursor is up:
    // another shape would only be read from the cursor theme and dropped.
    const bool show = isVisible();
    m_busyCursorShown.push_back(show);
    if (show)
        QApplication::setOverrideCursor(Qt::BusyCursor);
}

void TMainForm::restoreCursor()
{
    if (m_busyCursorShown.empty())
        return;
    const bool shown = m_busyCursorShown.back();
    m_busyCursorShown.pop_back();
    if (shown)
        QApplication::restoreOverrideCursor();
}
