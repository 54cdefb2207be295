#pragma once

#include "core/GridStyle.h"

#include <QWidget>

class GridDataController;

// The strip above a banded view's header that shows its grouping: one chip
// per grouping column, outermost first, each with the column's caption and
// the direction of its groups; while nothing groups, the registry's hint to
// drag a column header here. A click on a chip turns its groups' order
// round; a right-click asks for the chip's menu (chipMenuRequested). The
// view's column drag (GridColumnDrag) moves chips and columns in and out and
// has the box show where a dragged column would go.
class GridGroupByBox final : public QWidget
{
    Q_OBJECT

public:
    GridGroupByBox(GridDataController& controller, QWidget* parent);
    Q_DISABLE_COPY_MOVE(GridGroupByBox)

    // The chips' font and text colour: the column headers'.
    void setChipStyle(const GridStyle& style);

    // The chip of each grouping level, in box coordinates.
    QRect chipRect(int level) const;
    // The level whose chip holds `pos`; -1 for none.
    int chipAt(const QPoint& pos) const;
    // Where a column dropped at `pos` would go among the levels (0 before the
    // first chip, the level count after the last).
    int dropLevelAt(const QPoint& pos) const;
    // Marks the place a dragged column would go; -1 removes the mark.
    void setDropMark(int level);
    int dropMark() const { return m_dropMark; }

    QString hintText() const;

    // Without the mouse: while it groups, the box is a Tab stop with one chip
    // focused; Left and Right move between the chips, Space and Enter turn
    // the focused chip's groups round, the context-menu key opens its menu.
    int focusedLevel() const { return m_focusedLevel; }
    void setFocusedLevel(int level);
    // What a reader hears for a chip: its column's caption and direction.
    QString chipReading(int level) const;
    int chipCount() const;
    void pressChip(int level);
    void requestChipMenu(int level);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void chipMenuRequested(int column, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QFont chipFont() const;
    int chipHeight() const;
    void groupingChanged();

    GridDataController& m_controller;
    GridStyle m_chipStyle;
    int m_dropMark = -1;
    int m_pressedLevel = -1;  // a chip pressed and not yet released
    int m_focusedLevel = 0;
};
