#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class GridDataController;
class GridGroupByBox;
class GridHeaderView;
class GridModel;
class QLabel;
class QMouseEvent;
class QWidget;

// Moves columns between a banded view's header and its group-by box with
// the mouse: a column caption dragged into the box groups by that column at
// the place it is dropped among the chips; a chip dragged within the box
// moves its level, and dragged onto the header ungroups its column. Dropped
// anywhere else, or with Escape, nothing changes. A column that may not
// group is refused: the box marks no place and the drop does nothing.
//
// The drag follows the plain mouse events of the header and of the box (the
// press grabs the mouse, so the moves and the release come to the widget
// pressed) and needs no QDrag; a caption of the dragged column follows the
// pointer. Column moving stays off: a drag never reorders the header.
class GridColumnDrag final : public QObject
{
    Q_OBJECT

public:
    // Watches `header` and `box` of `view`, and groups through `controller`.
    GridColumnDrag(QWidget& view, GridDataController& controller, const GridModel& model, GridHeaderView& header,
                   GridGroupByBox& box);
    Q_DISABLE_COPY_MOVE(GridColumnDrag)

    bool isDragging() const { return m_column >= 0 && m_dragging; }
    int draggedColumn() const { return isDragging() ? m_column : -1; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Source
    {
        Header,
        Box,
    };
    bool pressed(Source source, QMouseEvent* event);
    bool moved(QMouseEvent* event);
    bool released(QWidget* widget, QMouseEvent* event);
    void begin();
    void follow(const QPoint& globalPos);
    void drop(const QPoint& globalPos);
    void end();
    bool overBox(const QPoint& globalPos) const;
    bool overHeader(const QPoint& globalPos) const;
    // The grouping level a drop at `globalPos` on the box gives the column.
    int levelAt(const QPoint& globalPos) const;

    QWidget& m_view;
    GridDataController& m_controller;
    const GridModel& m_model;
    GridHeaderView& m_header;
    GridGroupByBox& m_box;
    Source m_source = Source::Header;
    int m_column = -1;  // the column pressed or dragged
    bool m_dragging = false;
    bool m_forwarding = false;  // sending the header its own release
    QPoint m_pressGlobal;
    QPointer<QLabel> m_ghost;
};
