#pragma once

#include "core/GridBandCell.h"
#include "paint/GridCellStyle.h"
#include "paint/GridViewStyles.h"
#include "pipeline/GridDataController.h"
#include "view/GridMenuHost.h"
#include "view/GridModel.h"
#include "view/GridPaintContext.h"
#include "view/GridRowMeasure.h"

#include <QPointer>
#include <QTreeView>

#include <functional>
#include <optional>
#include <vector>

class GridColumnDrag;
class GridFooter;
class GridGroupByBox;
class GridHeaderView;
class GridIncrementalSearch;
class GridItemDelegate;
class GridPopupMenu;
class GridViewFilters;

// The banded view: the rows of its data controller under two header rows
// (bands over columns). Read-only; one whole row is focused at a time and no
// cell editor ever opens. The visible columns fill the view's width in
// proportion to their design widths and never go below their minimums (where
// the view is narrower than the minimums, a horizontal scroll bar appears);
// only resizable columns can be sized by the user, by their own edge or by
// the right edge of a resizable band, and nothing moves. A click on a column
// header sorts by it, Shift with the click adds it to the sort. Typing
// searches the incremental-search column (GridIncrementalSearch). Without
// rows the data area shows the registry's empty-data text.
//
// Grouping: the group-by box above the header (hidden at start) shows the
// grouping columns as chips; columns are dragged between the header and the
// box (GridColumnDrag), and a grouping column leaves the header. Group rows
// show "caption : value" across the row in the group style, with a +/−
// button; the button, a double-click, Left and Right, and + and − (while no
// search is typed) open and close a group. The controller holds which groups
// are open; the view mirrors it.
//
// Columns are named by the controller's column index in this class's
// interface; the header's sections leave the hidden keys out
// (sectionOfColumn maps one to the other).
class GridView final : public QTreeView, public GridPaintContext, public GridMenuHost
{
    Q_OBJECT

public:
    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;
    Q_DISABLE_COPY_MOVE(GridView)

    GridDataController& controller() override { return m_controller; }
    const GridDataController& controller() const { return m_controller; }
    GridModel& gridModel() { return m_model; }
    const GridModel& gridModel() const override { return m_model; }
    GridHeaderView& bandedHeader() const override { return *m_header; }
    GridGroupByBox& groupByBox() const override { return *m_groupBox; }
    GridFooter& footer() const override { return *m_footer; }
    QWidget& menuParent() override { return *this; }
    void connectRowMenus(GridPopupMenu& menus) override;
    GridItemDelegate& gridDelegate() const { return *m_delegate; }
    // The user's filter, its header buttons, drop-downs, dialog and panel.
    GridViewFilters& filters() const { return *m_filters; }
    int sectionOfColumn(int column) const { return m_model.sectionOfColumn(column); }

    void setStyles(const GridViewStyles& styles);
    const GridViewStyles& styles() const override { return m_styles; }
    // At most this many lines of wrapped text per row (1 by default).
    void setMaxLinesPerRow(int lines);
    int maxLinesPerRow() const override { return m_maxLines; }

    void setIncrementalSearchColumn(int column);  // -1: no search
    int incrementalSearchColumn() const override { return m_searchColumn; }
    const QString& searchText() const override;
    void clearSearch();

    // The focused display row; -1 when there is none.
    int focusedRow() const override;
    void setFocusedRow(int displayRow);

    // The columns shown, in their order on screen (grouping columns are not).
    QList<int> shownColumns() const;

    // Lays the rows out now, with what the view has queued for itself after
    // new rows (its scroll bars shown or hidden, the columns fitted again),
    // so that the next paint of a shown view is its only one. Whoever binds
    // the view anew calls it once the binding is complete.
    void finishPendingLayout();

    // --- grouping ---
    void setGroupByBoxVisible(bool visible) override;
    bool isGroupByBoxVisible() const override { return m_groupByBoxShown; }
    // Groups by `column` as the last level and shows the group-by box; false
    // when the column may not group.
    bool groupByColumn(int column) override;
    // The +/− button of a group row, in viewport coordinates; empty for a
    // data row or a row not on screen.
    QRect groupButtonRect(int displayRow) const;
    GridCellStyle groupRowStyle() const override;

    // --- footer ---
    // The footer row below the rows (hidden at start).
    void setFooterVisible(bool visible) override;
    bool isFooterVisible() const override { return m_footerShown; }

    // --- styles, as painted and as the export writes them ---
    // The position of a data row among the data rows shown (the first is 0;
    // group rows and rows inside collapsed groups are not counted); -1 for a
    // group row or a row not shown.
    int dataRowPosition(int displayRow) const override;
    // The style of a data cell by its data-row position and column.
    GridCellStyle cellStyle(int dataRowPosition, int column) const override;
    // The focused row's layer, a cell style of its own.
    GridCellStyle focusedCellStyle(int column) const override;

    // --- geometry, in unscrolled coordinates ---
    QList<GridBandCell> bandCells() const;
    // The caption cell of a shown column below the band strip; empty when
    // the column is not shown.
    QRect columnHeaderRect(int column) const;
    int headerHeight() const;
    // The pixel height of a display row at the columns' current widths,
    // whether or not it is on screen.
    int rowPixelHeight(int displayRow) const;
    GridRowMeasure rowMeasure() const;
    // The same as rowPixelHeight, by `measure`, the texts of its wrapping
    // cells given by `textOf` (by the controller's column) rather than read
    // again: a caller that holds them, the export, measures a row at a
    // fraction of the cost.
    int rowPixelHeight(const GridRowMeasure& measure, int displayRow,
                       const std::function<QString(int column)>& textOf) const;
    // The width a cell's text may take: its column's, less the indentation
    // of the rows inside groups in the first column shown.
    int cellWidth(int displayRow, int section) const override;

    // The focused row as the clipboard gets it (Ctrl+C): the captions of the
    // visible columns on one line, the row's texts on the next, separated by
    // tabs; a group row gives its text. Empty when no row is focused.
    QString focusedRowText() const;
    void copyFocusedRow() const;

    // The text the data area shows instead of rows; empty while rows show.
    QString emptyDataText() const;

    // Sets the column widths for the view's current width; a hidden view
    // sets them when it shows.
    void fitColumns();
    // The width a column needs for its widest cell text on one line, over
    // all data rows in the rows' font, or for its caption too; never below
    // its minimum.
    int bestFitWidth(int column, bool withCaption) const;
    // Gives a resizable column its best-fit width with its caption, as if the
    // user had sized it (the view may scroll).
    void bestFit(int column) override;
    // Fits every shown column to its cell texts (captions keep wrapping) and
    // takes those widths as the new shares of the fill: each column at least
    // its best fit while they fit, else in proportion to them above the
    // minimums; a view too narrow for the minimums scrolls at the minimums.
    void bestFitAllColumns() override;

    void keyboardSearch(const QString& search) override;

signals:
    void focusedRowChanged(int displayRow);
    void groupByBoxVisibilityChanged(bool visible);
    void footerVisibilityChanged(bool visible);
    // A right-click on a cell of a group footer, and on a group row.
    void groupFooterMenuRequested(int column, const QPoint& globalPos);
    void groupRowMenuRequested(int displayRow, const QPoint& globalPos);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void updateGeometries() override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void rowsAboutToBeReset();
    void modelWasReset();
    void rowsReordered();
    void applyColumns();
    void columnVisibilityChanged(int column);
    void groupingChanged();
    void applyColumnHiding();
    void applyExpansion();
    void expansionChanged(int displayRow, bool expanded);
    void viewExpanded(const QModelIndex& index, bool expanded);
    bool toggleGroupAt(const QPoint& pos);
    void drawGroupFooter(QPainter* painter, const QRect& rect, int displayRow) const;
    // A group row's or group footer's style, or the focused row's over it.
    GridCellStyle focusedOr(int displayRow, const GridCellStyle& style) const;
    void sectionResized(int logicalIndex, int oldSize, int newSize);
    void headerClicked(int logicalIndex);
    void headerGeometryChanged();
    bool searchFor(const QString& upperPrefix);
    int firstVisibleSection() const;
    void forgetPositions() { m_positions.clear(); }
    // Whether the geometry work waits for the view to show: a hidden view
    // (a tab not yet opened) would measure and fit for a size it does not have.
    bool deferredWhileHidden();
    // The Tab order of the view's own stops: the chips, the rows, the footer,
    // the filter panel's controls.
    void orderTabStops();

    GridDataController m_controller;
    GridModel m_model;
    GridHeaderView* m_header;         // owned by the view
    GridItemDelegate* m_delegate;     // owned by the view
    GridIncrementalSearch* m_search;  // owned by the view
    GridViewFilters* m_filters;       // owned by the view
    GridGroupByBox* m_groupBox;       // owned by the view
    GridColumnDrag* m_columnDrag;     // owned by the view
    GridFooter* m_footer;             // owned by the view
    bool m_groupByBoxShown = false;
    bool m_footerShown = false;
    bool m_inGeometries = false;
    bool m_geometryDeferred = false;  // fitting or geometry skipped while hidden
    bool m_mirroring = false;         // applying the controller's open groups to the view
    GridViewStyles m_styles;
    int m_maxLines = 1;

    int m_searchColumn = -1;

    std::vector<std::optional<int>> m_userWidths;  // per section: a width the user set
    bool m_fitting = false;
    int m_sectionCount = -1;

    // Data-row positions per display row, worked out when first asked for.
    mutable std::vector<int> m_positions;

    // The record focused before a rebuild, to focus it again after.
    QPointer<TMemTable> m_focusTable;
    int m_focusRecord = -1;
};
