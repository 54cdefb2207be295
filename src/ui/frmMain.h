#pragma once

#include "CaptionGroupBox.h"
#include "TerritorySelection.h"
#include "TerritorySelectionView.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class ComparisonPanel;
class GridTextRanker;
class QAction;
class QFileDialog;
class QSplitter;
class QTabWidget;
class QToolBar;
class SchoolLanding;
class SchoolSearchColumn;
class SchoolSearchIndex;
class SubjectGrid;
class TableResources;
class FolderDataSet;
struct TerritoryNode;
class TerritoryTree;
class TreeSplitter;

// The save-dialog filters ("description|pattern") and default extensions of
// the export kinds, entry by entry; the export to Excel uses entry 1.
inline constexpr std::array<const char16_t*, 6> ExportFilters{
    u"HTML File (*.htm; *.html)|*.htm", u"Microsoft Excel 4.0 Worksheet (*.xls)|*.xls",
    u"DAT File (*.dat)|*.dat",          u"XML File (*.xml)|*.xml",
    u"INI File (*.ini)|*.ini",          u"Всі файли (*.*)|*.*|Файли DBF|*.dbf",
};
inline constexpr std::array<const char16_t*, 6> ExportExtensions{u"htm", u"xls", u"dat", u"xml", u"ini", u"*"};

// The types the export's dialog offers after entry 1 of the tables above:
// today's workbook, CSV and the printed pages as PDF. Each type's extension replaces the name's.
inline constexpr std::array<const char16_t*, 3> ExportFiltersBeyondXls{
    u"Книга Excel (*.xlsx)|*.xlsx", u"CSV UTF-8 (*.csv)|*.csv", u"PDF (*.pdf)|*.pdf"};

// The main window: the toolbar, the territory tree beside its splitter, and
// the group box with a tab per subject, each holding that subject's grid.
// Its creation loads every table (FormCreate); closing it ends the program.
class TMainForm final : public QMainWindow, private TerritorySelectionView
{
    Q_OBJECT

public:
    static constexpr QSize kDesignClientSize{792, 566};
    static constexpr QSize kMinimumOuterSize{800, 600};

    // Builds the window and runs FormCreate over `resources`; throws what
    // loading throws, and the window is then not usable.
    explicit TMainForm(const TableResources& resources, QWidget* parent = nullptr);
    // Builds the window over the tables of a data folder (their records are
    // taken over), titled after the folder.
    explicit TMainForm(FolderDataSet& dataSet, QWidget* parent = nullptr);
    ~TMainForm() override;
    Q_DISABLE_COPY_MOVE(TMainForm)

    TerritoryTree* tlRegions() const { return m_tlRegions; }
    TreeSplitter* Splitter1() const { return m_splitter; }
    CaptionGroupBox* gb() const { return m_gb; }
    QTabWidget* pcGrid() const { return m_pcGrid; }
    QToolBar* bmBar1() const { return m_bar; }
    SubjectGrid* grid(int subject) const { return m_grids[static_cast<std::size_t>(subject)]; }
    QAction* acExcel() const { return m_acExcel; }
    QAction* acAbout() const { return m_acAbout; }
    QAction* acExit() const { return m_acExit; }
    // Ctrl+Shift+T: folds the tree away and brings it back, as the grip does.
    QAction* acToggleTree() const { return m_acToggleTree; }
    QAction* acOpen() const { return m_acOpen; }
    // Ctrl+P: the print preview of the active tab's grid.
    QAction* acPrint() const { return m_acPrint; }
    // The title line of the active grid's printed pages.
    QString printTitle() const;
    // The school search over the tree, and its index (rebuild() it for a new data set).
    SchoolSearchColumn* schoolSearch() const { return m_schoolSearch; }
    SchoolSearchIndex* schoolIndex() const { return m_schoolIndex; }
    // The comparison panel below the tabs, hidden at start; its toggle (F3).
    ComparisonPanel* pnCompare() const { return m_pnCompare; }
    QAction* acCompare() const { return m_acCompare; }
    // The export's save dialog, made when first asked for.
    QFileDialog* SD();

    // The window's font, which its grids inherit.
    static QFont windowFont();

    // The text shown when an export fails, whatever the cause.
    static const QString kExportFailed;
    // The text shown when the pages cannot be made for printing.
    static const QString kPrintFailed;

    // Whether the user may write into a folder: the export starts in the
    // program's folder only where that holds.
    using FolderWritable = std::function<bool(const QString& folder)>;
    void setFolderWritableCheck(FolderWritable check) { m_folderWritable = std::move(check); }

    // Places the restored window centred on its screen with the design's
    // client area.
    void centreRestoredGeometry();

    // Shows the results of a folder of result files or table streams in
    // place of the set shown, as "Відкрити результати..." does after its
    // folder dialog: true when the set was replaced; false, with the set
    // shown unchanged, when it was refused (the message dialog says why) or
    // the user cancelled.
    bool openDataSet(const QString& folder);

signals:
    // Another set of tables is shown: every table's records were replaced.
    void dataSetChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void FormCreate(const TableResources& resources);
    void tlRegionsFocusedNodeChanged(TerritoryTree* Sender, const TerritoryNode* APrevFocusedNode,
                                     const TerritoryNode* AFocusedNode);
    void acExcelExecute();
    QString exportFolder() const;
    void acAboutExecute();
    void acExitExecute();
    void treeCollapsedChanged(bool collapsed);
    void acOpenExecute();
    void acPrintExecute();
    // Takes over the set's records, keeping the focused territory where the
    // new set has it, and the grids' sorts, groups and filters.
    void applyDataSet(FolderDataSet& dataSet);
    void rankNamesWhenIdle();

    void updateMinimumFromFrame();
    void createActions();
    void createToolBar();
    QWidget* createClientArea();
    SchoolSearchColumn* createSchoolSearch();
    void acCompareToggled(bool shown);

    // TerritorySelectionView
    void setTerritoryCaption(const QString& caption) override;
    void setBand0Caption(int subject, const QString& caption) override;
    void bindView(int subject, TDataSource& source) override;
    void detachView(int subject) override;
    void showBusyCursor() override;
    void restoreCursor() override;

    TerritorySelection m_selection;
    QAction* m_acExcel = nullptr;
    QAction* m_acAbout = nullptr;
    QAction* m_acExit = nullptr;
    QAction* m_acOpen = nullptr;
    QAction* m_acPrint = nullptr;
    int m_focusChanges = 0;  // territory focus changes handled so far
    QAction* m_acGenerate = nullptr;
    QAction* m_acToggleTree = nullptr;
    QToolBar* m_bar = nullptr;
    TerritoryTree* m_tlRegions = nullptr;
    TreeSplitter* m_splitter = nullptr;
    CaptionGroupBox* m_gb = nullptr;
    QTabWidget* m_pcGrid = nullptr;
    std::array<SubjectGrid*, 13> m_grids{};
    QFileDialog* m_SD = nullptr;
    SchoolSearchIndex* m_schoolIndex = nullptr;
    SchoolSearchColumn* m_schoolSearch = nullptr;
    std::unique_ptr<SchoolLanding> m_schoolLanding;
    QAction* m_acCompare = nullptr;
    QSplitter* m_compareSplitter = nullptr;  // the tabs over the comparison panel
    ComparisonPanel* m_pnCompare = nullptr;
    GridTextRanker* m_nameRanks = nullptr;  // the school names' collation ranks, worked out once idle
    FolderWritable m_folderWritable;
    // Per showBusyCursor not yet restored, whether it set a cursor.
    std::vector<bool> m_busyCursorShown;
};
