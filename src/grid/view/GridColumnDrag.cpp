/*
 * Turns mouse events on the header's viewport and the group-by box into grouping changes.
 * pressed() notes a column and the press point, moved() starts the drag once the pointer has gone
 * far enough, and released() passes the final position to drop(), which calls the controller. An
 * m_column of -1 means there is nothing to drag; m_dragging tells a drag from a press that may
 * still be a click. end() resets both and may be called at any time.
 */
#include "view/GridColumnDrag.h"

#include "pipeline/GridDataController.h"
#include "view/GridGroupByBox.h"
#include "view/GridHeaderView.h"
#include "view/GridModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

namespace {

constexpr int kEdgeGrip = 4;  // a press this near a section's edge sizes the section instead

}  // namespace

GridColumnDrag::GridColumnDrag(QWidget& view, GridDataController& controller, const GridModel& model,
                               GridHeaderView& header, GridGroupByBox& box)
    : QObject(&view), m_view(view), m_controller(controller), m_model(model), m_header(header), m_box(box)
{
    // The header is a scroll area, so its mouse events arrive at the viewport and not at the
    // header itself.
    header.viewport()->installEventFilter(this);
    box.installEventFilter(this);
}

bool GridColumnDrag::eventFilter(QObject* watched, QEvent* event)
{
    // The release that released() sends passes through this filter too; the flag lets it reach the
    // header instead of being handled again.
    if (m_forwarding)
        return false;
    if (watched == qApp) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
            && isDragging()) {
            end();
            return true;
        }
        return false;
    }
    const bool fromHeader = watched == m_header.viewport();
    const bool fromBox = watched == &m_box;
    if (!fromHeader && !fromBox)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return pressed(fromHeader ? Source::Header : Source::Box, static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: return moved(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease: return released(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
    default: return false;
    }
}

bool GridColumnDrag::pressed(Source source, QMouseEvent* event)
{
    // Runs before the button test, so a press of any button drops what an earlier press left
    // behind.
    end();
    if (event->button() != Qt::LeftButton)
        return false;
    const QPoint pos = event->position().toPoint();
    if (source == Source::Header) {
        const GridHeaderView& header = m_header;
        if (header.inBandStrip(pos))
            return false;
        const int section = header.logicalIndexAt(pos);
        if (section < 0)
            return false;
        const int left = header.sectionViewportPosition(section);
        // For a section from 100 up to 180, presses at x 100 to 103 and 176 to 179 are left to
        // sizing.
        if (pos.x() - left < kEdgeGrip || left + header.sectionSize(section) - pos.x() <= kEdgeGrip)
            return false;
        if (header.filterButtonShown(section) && header.filterButtonRect(section).contains(pos))
            return false;  // the filter button opens its drop-down
        m_column = m_model.columnOfSection(section);
    } else {
        const int level = m_box.chipAt(pos);
        if (level < 0)
            return false;
        // Chips stand in grouping order, so a chip's level is also its index among the grouping
        // columns.
        m_column = m_controller.groupingColumns()[static_cast<std::size_t>(level)];
    }
    m_source = source;
    m_pressGlobal = event->globalPosition().toPoint();
    return false;  // the header and the box see the press as ever
}

bool GridColumnDrag::moved(QMouseEvent* event)
{
    if (m_column < 0 || !(event->buttons() & Qt::LeftButton))
        return false;
    const QPoint global = event->globalPosition().toPoint();
    if (!m_dragging) {
        // With a start distance of 10, a move of 6 across and 4 down begins the drag, while 5
        // across and 4 down does not.
        if ((global - m_pressGlobal).manhattanLength() < QApplication::startDragDistance())
            return false;
        begin();
    }
    follow(global);
    return true;
}

bool GridColumnDrag::released(QWidget* widget, QMouseEvent* event)
{
    // The press never became a drag, so the release goes on to the widget as an ordinary click.
    if (!isDragging()) {
        m_column = -1;
        return false;
    }
    drop(event->globalPosition().toPoint());
    // drop() has already run end(), which clears the column but leaves m_source as it was, so it
    // can still be read here.
    if (m_source == Source::Header) {
        // The header still holds its press: a release outside every section
        // ends it without the click that would sort.
        QMouseEvent outside(QEvent::MouseButtonRelease, QPointF(-1, -1), widget->mapToGlobal(QPointF(-1, -1)),
                            event->button(), event->buttons(), event->modifiers());
        m_forwarding = true;
        QCoreApplication::sendEvent(widget, &outside);
        m_forwarding = false;
    }
    return true;
}

void GridColumnDrag::begin()
{
    m_dragging = true;
    qApp->installEventFilter(this);  // for Escape
    QWidget* window = m_view.window();
    // As a child of the window, the caption can lie over both the header and the box. The guarded
    // pointer turns null if the window deletes it first.
    m_ghost = new QLabel(m_controller.column(m_column).caption, window);
    m_ghost->setObjectName(QStringLiteral("columnDragCaption"));
    m_ghost->setFrameShape(QFrame::Panel);
    m_ghost->setFrameShadow(QFrame::Raised);
    m_ghost->setAutoFillBackground(true);
    m_ghost->setBackgroundRole(QPalette::Button);
    m_ghost->setFont(m_header.captionFont());
    m_ghost->setMargin(3);
    m_ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Comes after the font and margin, since both change the size.
    m_ghost->adjustSize();
    m_ghost->show();
    m_ghost->raise();
}

void GridColumnDrag::follow(const QPoint& globalPos)
{
    GridGroupByBox& box = m_box;
    // Refusal shows only over the box; elsewhere the caption stays enabled and the mark is cleared
    // with -1.
    const bool refused = overBox(globalPos) && !m_controller.canGroupBy(m_column);
    box.setDropMark(overBox(globalPos) && !refused ? box.dropLevelAt(box.mapFromGlobal(globalPos)) : -1);
    if (m_ghost) {
        m_ghost->setEnabled(!refused);  // a refused column's caption greys
        m_ghost->move(m_ghost->parentWidget()->mapFromGlobal(globalPos) + QPoint(8, 8));
    }
}

int GridColumnDrag::levelAt(const QPoint& globalPos) const
{
    const GridGroupByBox& box = m_box;
    // With chips A, B, C, dragging A to mark 2 gives level 1, because A's own place before the
    // mark is taken out; dragging C to mark 0 keeps level 0.
    int level = box.dropLevelAt(box.mapFromGlobal(globalPos));
    const std::span<const int> grouping = m_controller.groupingColumns();
    const auto from = std::find(grouping.begin(), grouping.end(), m_column);
    if (from != grouping.end() && level > from - grouping.begin())
        --level;  // the chip leaves its own place first
    return level;
}

void GridColumnDrag::drop(const QPoint& globalPos)
{
    // Everything that depends on the drag is worked out before end(): levelAt() reads m_column,
    // which end() clears. The controller is called last, so whatever its change sets off finds no
    // drag in progress.
    const int column = m_column;
    const bool toBox = overBox(globalPos);
    const int level = toBox ? levelAt(globalPos) : -1;
    const bool toHeader = !toBox && overHeader(globalPos);
    end();
    GridDataController& controller = m_controller;
    // A header column dropped back on the header matches neither branch and changes nothing.
    if (toBox)
        controller.groupBy(column, level);  // refused when the column may not group
    else if (toHeader && m_source == Source::Box)
        controller.ungroup(column);
}

void GridColumnDrag::end()
{
    if (m_dragging)
        qApp->removeEventFilter(this);
    m_dragging = false;
    m_column = -1;
    m_box.setDropMark(-1);
    // Deleting null does nothing, so this holds without a drag too, and the guarded pointer is
    // null afterwards.
    delete m_ghost;
}

bool GridColumnDrag::overBox(const QPoint& globalPos) const
{
    const GridGroupByBox& box = m_box;
    // A hidden box takes no drops, even at a position inside its rectangle.
    return box.isVisible() && box.rect().contains(box.mapFromGlobal(globalPos));
}

bool GridColumnDrag::overHeader(const QPoint& globalPos) const
{
    const GridHeaderView& header = m_header;
    return header.isVisible() && header.rect().contains(header.mapFromGlobal(globalPos));
}
