#pragma once

#include "GridDataController.h"
#include "GridModel.h"
#include "GridViewStyles.h"

#include <QPointer>
#include <QTreeView>

#include <optional>
#include <vector>

class GridHeaderView;
class GridItemDelegate;

// The banded view: the rows of its data controller under two header rows
// (bands over columns). Read-only; one whole row is focused at a time and no
// cell editor ever opens. The visible columns fill the view's width in
// proportion to their design widths and never go below their minimums (where
// the view is narrower than the minimums, a horizontal scroll bar appears);
// only resizable columns can be sized by the user, and nothing moves. A click
// on a column header sorts by it, Shift with the click adds it to the sort.
// Typing searches the incremental-search column: the typed characters are
// appended, the search runs from the focused row onward, then backward,
// letter case ignored, and the matched beginning is drawn in its own colour.
// Without rows the data area shows the registry's empty-data text.
class GridView final : public QTreeView
{
    Q_OBJECT

public:
    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;
    Q_DISABLE_COPY_MOVE(GridView)

    GridDataController& controller() { return m_controller; }
    const GridDataController& controller() const { return m_controller; }
    GridModel& gridModel() { return m_model; }
    const GridModel& gridModel() const { return m_model; }
    GridHeaderView& bandedHeader() const { return *m_header; }
    GridItemDelegate& gridDelegate() const { return *m_delegate; }

    void setStyles(const GridViewStyles& styles);
    const GridViewStyles& styles() const { return m_styles; }

    void setIncrementalSearchColumn(int column);
    int incrementalSearchColumn() const { return m_searchColumn; }
    const QString& searchText() const { return m_searchText; }
    void clearSearch();

    // The focused display row; -1 when there is none.
    int focusedRow() const;
    void setFocusedRow(int displayRow);

    // The focused row as the clipboard gets it (Ctrl+C): the captions of the
    // visible columns on one line, the row's texts on the next, separated by
    // tabs. Empty when no row is focused.
    QString focusedRowText() const;
    void copyFocusedRow() const;

    // The text the data area shows instead of rows; empty while rows show.
    QString emptyDataText() const;

    // Sets the column widths for the view's current width.
    void fitColumns();

    void keyboardSearch(const QString& search) override;

signals:
    void focusedRowChanged(int displayRow);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void rowsAboutToBeReset();
    void modelWasReset();
    void applyColumns();
    void sectionResized(int logicalIndex, int oldSize, int newSize);
    void headerClicked(int logicalIndex);
    void headerGeometryChanged();
    int findByPrefix(const QString& prefix, int from) const;
    void focusForSearch(int displayRow);
    int firstVisibleColumn() const;

    GridDataController m_controller;
    GridModel m_model;
    GridHeaderView* m_header;      // owned by the view
    GridItemDelegate* m_delegate;  // owned by the view
    GridViewStyles m_styles;

    int m_searchColumn = -1;
    QString m_searchText;
    bool m_searching = false;

    std::vector<std::optional<int>> m_userWidths;  // per column: a width the user set
    bool m_fitting = false;
    int m_columnCount = -1;

    // The record focused before a rebuild, to focus it again after.
    QPointer<TMemTable> m_focusTable;
    int m_focusRecord = -1;
};
