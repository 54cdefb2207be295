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

    QSize sizeHint() const override;

    // Places and fills the cells again.
    void refresh();

signals:
    void cellMenuRequested(int column, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* cellOf(int column) const;

    QAbstractScrollArea& m_view;
    const GridDataController& m_controller;
    const GridModel& m_model;
    const GridHeaderView& m_header;
    const GridViewStyles& m_styles;
    QList<QLabel*> m_cells;  // per controller column; owned as children
};
