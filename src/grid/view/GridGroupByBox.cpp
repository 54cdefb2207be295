/*
 * Paints a controller's grouping columns as a row of chips and turns mouse, keyboard and drag
 * positions into grouping levels. The chips are not stored: chipRect() works out their places from
 * the controller's current grouping and captions, and painting, hit tests and drop marks all go
 * through it. What the box does keep are levels, namely the pressed, focused and marked ones, and
 * groupingChanged() resets or clamps them when the grouping changes. Reversing a group's order
 * goes to the controller, whose signals then bring the repaint.
 */
#include "view/GridGroupByBox.h"

#include "pipeline/GridDataController.h"
#include "texts/GridTextRegistry.h"
#include "view/GridMenuKey.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace {

constexpr int kMargin = 6;       // around the chips
constexpr int kChipPadding = 6;  // left and right of a chip's caption
constexpr int kArrowWidth = 8;   // the groups' direction, right of the caption
constexpr int kArrowGap = 4;     // between the caption and the arrow
constexpr int kChipGap = 10;     // between two chips, where the connector runs

}  // namespace

GridGroupByBox::GridGroupByBox(GridDataController& controller, QWidget* parent)
    : QWidget(parent), m_controller(controller)
{
    setAutoFillBackground(false);
    // paintEvent() fills the whole rectangle, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);  // a Tab stop only while there are chips
    connect(&controller, &GridDataController::groupingChanged, this, &GridGroupByBox::groupingChanged);
    // A new sort order changes just the arrows, not the chips' places or number, so a repaint is
    // enough.
    connect(&controller, &GridDataController::sortingChanged, this, qOverload<>(&QWidget::update));
    connect(&controller, &GridDataController::columnsChanged, this, &GridGroupByBox::groupingChanged);
}

void GridGroupByBox::setChipStyle(const GridStyle& style)
{
    m_chipStyle = style;
    // sizeHint() depends on the chips' font, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void GridGroupByBox::groupingChanged()
{
    // A level may now stand for another column, so a press begun before the change must not count
    // as a click on it.
    m_pressedLevel = -1;
    m_dropMark = -1;
    // With three chips and the last focused (level 2), dropping to one chip gives clamp(2, 0, 0) =
    // 0. With no chips the level is also 0, and the inner max() keeps the upper bound from falling
    // below the lower one.
    m_focusedLevel = std::clamp(m_focusedLevel, 0, std::max(chipCount() - 1, 0));
    setFocusPolicy(chipCount() > 0 ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

int GridGroupByBox::chipCount() const
{
    return static_cast<int>(m_controller.groupingColumns().size());
}

QString GridGroupByBox::chipReading(int level) const
{
    if (level < 0 || level >= chipCount())
        return {};
    const int column = m_controller.groupingColumns()[static_cast<std::size_t>(level)];
    const auto order = m_controller.sortOrderOf(column);
    // A column without a sort order is read as ascending, since an empty order does not equal
    // DescendingOrder.
    const GridText reading =
        order == Qt::DescendingOrder ? GridText::ReaderChipDescending : GridText::ReaderChipAscending;
    return GridTextRegistry::text(reading).arg(m_controller.column(column).caption);
}

void GridGroupByBox::setFocusedLevel(int level)
{
    // Left on the first chip and Right on the last arrive here as -1 and chipCount(), and are
    // dropped, so the focus does not wrap.
    if (level < 0 || level >= chipCount())
        return;
    m_focusedLevel = level;
    update();
    if (hasFocus() && QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        // The child index is the level, the same numbering GridGroupByBoxAccessible uses for its
        // children.
        focus.setChild(level);
        QAccessible::updateAccessibility(&focus);
    }
}

void GridGroupByBox::pressChip(int level)
{
    if (level >= 0 && level < chipCount())
        m_controller.reverseGroupOrder(m_controller.groupingColumns()[static_cast<std::size_t>(level)]);
}

void GridGroupByBox::requestChipMenu(int level)
{
    if (level < 0 || level >= chipCount())
        return;
    // Asked for at the chip's lower left corner, so the menu opens under the chip instead of at
    // the pointer.
    emit chipMenuRequested(m_controller.groupingColumns()[static_cast<std::size_t>(level)],
                           mapToGlobal(chipRect(level).bottomLeft()));
}

void GridGroupByBox::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    setFocusedLevel(m_focusedLevel);  // tells a reader which chip
}

void GridGroupByBox::keyPressEvent(QKeyEvent* event)
{
    if (GridMenuKey::isMenuRequest(*event)) {
        requestChipMenu(m_focusedLevel);
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left: setFocusedLevel(m_focusedLevel - 1); break;
    case Qt::Key_Right: setFocusedLevel(m_focusedLevel + 1); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: pressChip(m_focusedLevel); break;
    // Other keys return before accept() below, so the base class can leave them to the parent.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

QFont GridGroupByBox::chipFont() const
{
    return m_chipStyle.font.value_or(font());
}

int GridGroupByBox::chipHeight() const
{
    return QFontMetrics(chipFont()).height() + 8;
}

QSize GridGroupByBox::sizeHint() const
{
    // The hint is drawn in the box's own font and the chips in theirs, so the larger of the two
    // decides. The height is the same with and without chips, and the header below does not jump.
    const int textHeight = std::max(chipHeight(), fontMetrics().height());
    return QSize(200, textHeight + 2 * kMargin);
}

QString GridGroupByBox::hintText() const
{
    return GridTextRegistry::text(GridText::GroupByBoxHint);
}

QRect GridGroupByBox::chipRect(int level) const
{
    const std::span<const int> grouping = m_controller.groupingColumns();
    // This check is also what ends the loop below, which has no condition of its own and stops on
    // reaching `level`.
    if (level < 0 || static_cast<std::size_t>(level) >= grouping.size())
        return {};
    const QFontMetrics fm(chipFont());
    int x = kMargin;
    for (int l = 0;; ++l) {
        const QString caption = m_controller.column(grouping[static_cast<std::size_t>(l)]).caption;
        // A caption 40 wide makes a chip of 40 + 2 * 6 + 4 + 8 = 64, at x = 6 to 69. The next chip
        // starts at 6 + 64 + 10 = 80.
        const int width = fm.horizontalAdvance(caption) + 2 * kChipPadding + kArrowGap + kArrowWidth;
        if (l == level)
            return QRect(x, kMargin, width, chipHeight());
        x += width + kChipGap;
    }
}

int GridGroupByBox::chipAt(const QPoint& pos) const
{
    const int levels = static_cast<int>(m_controller.groupingColumns().size());
    for (int l = 0; l < levels; ++l) {
        if (chipRect(l).contains(pos))
            return l;
    }
    return -1;
}

int GridGroupByBox::dropLevelAt(const QPoint& pos) const
{
    const int levels = static_cast<int>(m_controller.groupingColumns().size());
    for (int l = 0; l < levels; ++l) {
        // A chip's middle divides "before it" from "after it"; y plays no part. With chips at 6 to
        // 69 and 80 to 133 the middles are 37 and 106, so x = 30 gives level 0, x = 50 level 1 and
        // x = 120 level 2.
        if (pos.x() < chipRect(l).center().x())
            return l;
    }
    return levels;
}

void GridGroupByBox::setDropMark(int level)
{
    // Spares a repaint when the mark is set again to the place it already has.
    if (level == m_dropMark)
        return;
    m_dropMark = level;
    update();
}

void GridGroupByBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    const std::span<const int> grouping = m_controller.groupingColumns();
    const QColor chipText = m_chipStyle.textColor.value_or(palette().color(QPalette::ButtonText));
    // The hint comes before setFont(), so it appears in the box's own font, as sizeHint() reckons
    // with.
    if (grouping.empty()) {
        painter.setPen(palette().color(QPalette::BrightText));
        painter.drawText(rect().adjusted(kMargin, 0, -kMargin, 0), Qt::AlignLeft | Qt::AlignVCenter, hintText());
    }
    painter.setFont(chipFont());
    for (int l = 0; l < static_cast<int>(grouping.size()); ++l) {
        const int column = grouping[static_cast<std::size_t>(l)];
        const QRect chip = chipRect(l);
        if (l > 0) {
            // A connector from the level above, as the levels nest.
            const QRect above = chipRect(l - 1);
            painter.setPen(palette().color(QPalette::Dark));
            painter.drawLine(above.right() + 1, chip.center().y(), chip.left() - 1, chip.center().y());
        }
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = chip;
        option.position = QStyleOptionHeader::OnlyOneSection;
        style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, this);
        painter.setPen(chipText);
        // Leaves out the arrow's room as chipRect() added it: in a chip from 6 to 69 the caption
        // has 12 to 51 and the arrow 56 to 63.
        painter.drawText(chip.adjusted(kChipPadding, 0, -kChipPadding - kArrowGap - kArrowWidth, 0), Qt::AlignCenter,
                         m_controller.column(column).caption);
        if (hasFocus() && l == m_focusedLevel) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = chip.adjusted(2, 2, -2, -2);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
        if (const auto order = m_controller.sortOrderOf(column)) {
            QStyleOptionHeader arrow = option;
            arrow.sortIndicator =
                *order == Qt::AscendingOrder ? QStyleOptionHeader::SortUp : QStyleOptionHeader::SortDown;
            arrow.rect = QRect(chip.right() - kChipPadding - kArrowWidth + 1, chip.center().y() - kArrowWidth / 2,
                               kArrowWidth, kArrowWidth);
            style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &arrow, &painter, this);
        }
    }
    if (m_dropMark >= 0) {
        // Two arrowheads at the gap the column would drop into.
        const int levels = static_cast<int>(grouping.size());
        // Without chips the mark stands in the left margin. Otherwise it stands in the middle of a
        // gap: for chips at 6 to 69 and 80 to 133, level 1 gives 80 - 5 = 75, and level 2, past
        // the last chip, gives 133 + 5 = 138.
        int x = kMargin / 2;
        if (levels > 0)
            x = m_dropMark < levels ? chipRect(m_dropMark).left() - kChipGap / 2
                                    : chipRect(levels - 1).right() + kChipGap / 2;
        const int top = kMargin - 2;
        const int bottom = kMargin + chipHeight() + 1;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xCC, 0, 0));
        painter.drawPolygon(QPolygon({QPoint(x - 4, top - 4), QPoint(x + 4, top - 4), QPoint(x, top)}));
        painter.drawPolygon(QPolygon({QPoint(x - 4, bottom + 4), QPoint(x + 4, bottom + 4), QPoint(x, bottom)}));
        painter.fillRect(QRect(x - 1, top, 2, bottom - top), QColor(0xCC, 0, 0));
    }
}

void GridGroupByBox::mousePressEvent(QMouseEvent* event)
{
    // Nothing happens yet; the click counts on release. Any other button clears a press still
    // pending.
    m_pressedLevel = event->button() == Qt::LeftButton ? chipAt(event->position().toPoint()) : -1;
    event->accept();
}

void GridGroupByBox::mouseReleaseEvent(QMouseEvent* event)
{
    const int level = m_pressedLevel;
    m_pressedLevel = -1;
    // The release must fall on the chip that was pressed, so sliding off it cancels the click. The
    // match also shows that the level still exists before it is used as an index.
    if (level >= 0 && event->button() == Qt::LeftButton && chipAt(event->position().toPoint()) == level)
        m_controller.reverseGroupOrder(m_controller.groupingColumns()[static_cast<std::size_t>(level)]);
    event->accept();
}

void GridGroupByBox::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard) {
        requestChipMenu(m_focusedLevel);
        event->accept();
        return;
    }
    const int level = chipAt(event->pos());
    if (level < 0)
        return;
    emit chipMenuRequested(m_controller.groupingColumns()[static_cast<std::size_t>(level)], event->globalPos());
    event->accept();
}
