#pragma once

#include <QList>
#include <QWidget>

class GridDataController;
class GridHeaderView;
class GridModel;
struct GridViewStyles;
class QAbstractScrollArea;
class QLabel;

// The footer row below a banded view's rows: one cell under each shown
// column, aligned with the header's sections and scrolling sideways with
// them, showing the column's footer summary as the grid formats it. A
// right-click on a cell asks for the footer menu of its column. Each cell is
// a label of its own, so a screen reader finds the footer (named after the
// registry's "Footer") and reads its cells as shown.
//
// Without the mouse: the footer is a Tab stop with one cell focused (drawn
// highlighted); Left and Right move between the cells shown, the
// context-menu key and Shift+F10 open the focused cell's footer menu.
class GridFooter final : public QWidget
{
    Q_OBJECT

public:
    // A child of `view`, below its rows; follows `header` and reads the
    // summaries of `controller`, in the rows' font of `styles`.
    GridFooter(QAbstractScrollArea& view, const GridDataController& controller, const GridModel& model,
               const GridHeaderView& header, const GridViewStyles& styles);
    Q_DISABLE_COPY_MOVE(GridFooter)

    // The text a column's cell shows; empty for a column not shown.
    QString cellText(int column) const;
    // The cell of a column, in footer coordinates; empty when not shown.
    QRect cellRect(int column) const;
    // The column whose cell holds `pos`; -1 for none.
    int columnAt(const QPoint& pos) const;

    // The column of the focused cell; -1 while no cell shows.
    int focusedColumn() const { return m_focusedColumn; }
    void setFocusedColumn(int column);
    // The focused cell while the footer has the focus, for a reader.
    QWidget* focusedCell() const;

    QSize sizeHint() const override;

    // Places and fills the cells again.
    void refresh();

signals:
    void cellMenuRequested(int column, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QLabel* cellOf(int column) const;
    // The columns whose cells show, left to right.
    QList<int> shownColumns() const;
    void moveFocus(int step);
    void markFocusedCell();

    QAbstractScrollArea& m_view;
    const GridDataController& m_controller;
    const GridModel& m_model;
    const GridHeaderView& m_header;
    const GridViewStyles& m_styles;
    QList<QLabel*> m_cells;  // per controller column; owned as children
    int m_focusedColumn = -1;
};
