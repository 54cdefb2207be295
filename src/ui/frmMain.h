#pragma once

#include "CaptionGroupBox.h"
#include "TerritorySelection.h"
#include "TerritorySelectionView.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <vector>

class ComparisonPanel;
class GridTextRanker;
class QAction;
class QFileDialog;
class QSplitter;
class QTabWidget;
class QToolBar;
class SubjectGrid;
class TableResources;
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
    // The comparison panel below the tabs, hidden at start; its toggle (F3).
    ComparisonPanel* pnCompare() const { return m_pnCompare; }
    QAction* acCompare() const { return m_acCompare; }
    // The export's save dialog, made when first asked for.
    QFileDialog* SD();

    // The window's font, which its grids inherit.
    static QFont windowFont();

    // The text shown when an export fails, whatever the cause.
    static const QString kExportFailed;

    // Whether the user may write into a folder: the export starts in the
    // program's folder only where that holds.
    using FolderWritable = std::function<bool(const QString& folder)>;
    void setFolderWritableCheck(FolderWritable check) { m_folderWritable = std::move(check); }

    // Places the restored window centred on its screen with the design's
    // client area.
    void centreRestoredGeometry();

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

    void updateMinimumFromFrame();
    void createActions();
    void createToolBar();
    QWidget* createClientArea();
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
    QAction* m_acGenerate = nullptr;
    QToolBar* m_bar = nullptr;
    TerritoryTree* m_tlRegions = nullptr;
    TreeSplitter* m_splitter = nullptr;
    CaptionGroupBox* m_gb = nullptr;
    QTabWidget* m_pcGrid = nullptr;
    std::array<SubjectGrid*, 13> m_grids{};
    QFileDialog* m_SD = nullptr;
    QAction* m_acCompare = nullptr;
    QSplitter* m_compareSplitter = nullptr;  // the tabs over the comparison panel
    ComparisonPanel* m_pnCompare = nullptr;
    GridTextRanker* m_nameRanks = nullptr;  // the school names' collation ranks, worked out once idle
    FolderWritable m_folderWritable;
    // Per showBusyCursor not yet restored, whether it set a cursor.
    std::vector<bool> m_busyCursorShown;
};
