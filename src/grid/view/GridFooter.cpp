/*
 * Keeps a row of labels below a scrolling grid view in step with the header's sections and the
 * controller's summaries. Controller signals, section resizes, horizontal scrolling and the
 * footer's own resizes all end in refresh(), which adds missing labels, fills and places them,
 * then repairs the focused column. Labels are indexed by controller column, while movement by
 * keyboard follows the header's visual order through shownColumns(). Arrow keys, clicks and
 * incoming focus meet in setFocusedColumn(), which redraws the highlight and tells a screen
 * reader.
 */
#include "view/GridFooter.h"

#include "paint/GridViewStyles.h"
#include "pipeline/GridDataController.h"
#include "texts/GridTextRegistry.h"
#include "view/GridHeaderView.h"
#include "view/GridMenuKey.h"
#include "view/GridModel.h"
#include "view/GridSummaryReading.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int kMargin = 3;  // inside a cell, left and right of its text

}  // namespace

// View, controller, model, header and styles are held by reference, so they must outlive the
// footer.
GridFooter::GridFooter(QAbstractScrollArea& view, const GridDataController& controller, const GridModel& model,
                       const GridHeaderView& header, const GridViewStyles& styles)
    : QWidget(&view), m_view(view), m_controller(controller), m_model(model), m_header(header), m_styles(styles)
{
    setAccessibleName(GridTextRegistry::text(GridText::HeaderMenuFooter));
    setFocusPolicy(Qt::StrongFocus);
    const GridDataController& c = controller;
    // The cells hold copies of text and geometry, so a change of data, columns, widths or scroll
    // offset has to run refresh() again. Without the scroll bar's signal the cells would stay put
    // while the sections move.
    connect(&c, &GridDataController::summariesChanged, this, &GridFooter::refresh);
    connect(&c, &GridDataController::rowsReset, this, &GridFooter::refresh);
    connect(&c, &GridDataController::rowsReordered, this, &GridFooter::refresh);
    connect(&c, &GridDataController::columnsChanged, this, &GridFooter::refresh);
    connect(&c, &GridDataController::columnChanged, this, &GridFooter::refresh);
    connect(&c, &GridDataController::columnVisibilityChanged, this, &GridFooter::refresh);
    connect(&c, &GridDataController::groupingChanged, this, &GridFooter::refresh);
    connect(&header, &QHeaderView::sectionResized, this, &GridFooter::refresh);
    connect(view.horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridFooter::refresh);
}

QSize GridFooter::sizeHint() const
{
    const QFont font = m_styles.even.font.value_or(m_view.font());
    // A font 16 pixels high gives 16 + 2 * 3 + 2 = 24.
    return QSize(200, QFontMetrics(font).height() + 2 * kMargin + 2);
}

QLabel* GridFooter::cellOf(int column) const
{
    // Null for -1 and for a column that has no label yet, so callers test the result before using
    // it.
    return column >= 0 && column < m_cells.size() ? m_cells[column] : nullptr;
}

QRect GridFooter::cellRect(int column) const
{
    const QLabel* cell = cellOf(column);
    // isHidden() rather than isVisible(): a cell counts as shown even while the footer itself is
    // not on screen.
    return cell && !cell->isHidden() ? cell->geometry() : QRect();
}

QString GridFooter::cellText(int column) const
{
    const QLabel* cell = cellOf(column);
    return cell && !cell->isHidden() ? cell->text() : QString();
}

int GridFooter::columnAt(const QPoint& pos) const
{
    for (int c = 0; c < m_cells.size(); ++c) {
        if (!m_cells[c]->isHidden() && m_cells[c]->geometry().contains(pos))
            return c;
    }
    return -1;
}

void GridFooter::refresh()
{
    const GridDataController& c = m_controller;
    // Labels are added but not taken away. When columns become fewer, the test against
    // columnCount() below hides the surplus labels and keeps c.column() from being asked for a
    // column that is gone.
    while (m_cells.size() < c.columnCount()) {
        auto* cell = new QLabel(this);
        cell->setFrameShape(QFrame::Panel);
        cell->setFrameShadow(QFrame::Sunken);
        // The panel's frame takes the remaining pixel, so the text starts kMargin pixels in.
        cell->setMargin(kMargin - 1);
        m_cells.append(cell);
    }
    const QFont font = m_styles.even.font.value_or(m_view.font());
    const GridHeaderView& header = m_header;
    for (int column = 0; column < m_cells.size(); ++column) {
        QLabel* cell = m_cells[column];
        const int section = m_model.sectionOfColumn(column);
        const bool shown = column < c.columnCount() && section >= 0 && !header.isSectionHidden(section);
        cell->setVisible(shown);
        if (!shown)
            continue;
        cell->setFont(font);
        cell->setAlignment((c.column(column).alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
        const QString text = c.summaryText(c.footerValue(column), column);
        cell->setText(text);
        cell->setAccessibleName(gridSummaryReading(c, column, c.footerSummary(column), text));
        // Viewport positions include the scroll offset, so a section scrolled off to the left
        // gives its cell a negative x.
        cell->setGeometry(header.sectionViewportPosition(section), 0, header.sectionSize(section), height());
    }
    // When the focused column is no longer shown, the leftmost shown one takes over, or -1 if
    // there is none. The member is set directly here, so a reader gets no focus event from a
    // refresh.
    const QList<int> shown = shownColumns();
    if (!shown.contains(m_focusedColumn))
        m_focusedColumn = shown.isEmpty() ? -1 : shown.first();
    markFocusedCell();
}

QList<int> GridFooter::shownColumns() const
{
    QList<int> shown;
    for (int column = 0; column < m_cells.size(); ++column) {
        if (!m_cells[column]->isHidden())
            shown.append(column);
    }
    const GridHeaderView& header = m_header;
    // Collected by column number, then sorted by place in the header. With sections displayed as
    // columns 2, 0, 1 the list is 2, 0, 1, so Right from column 0 leads to column 1.
    std::sort(shown.begin(), shown.end(), [&](int a, int b) {
        return header.visualIndex(m_model.sectionOfColumn(a)) < header.visualIndex(m_model.sectionOfColumn(b));
    });
    return shown;
}

QWidget* GridFooter::focusedCell() const
{
    return hasFocus() ? cellOf(m_focusedColumn) : nullptr;
}

void GridFooter::setFocusedColumn(int column)
{
    // This also turns away the -1 of columnAt(), so a click beside the cells leaves the focused
    // cell as it was.
    if (!shownColumns().contains(column))
        return;
    m_focusedColumn = column;
    markFocusedCell();
    if (QWidget* cell = focusedCell(); cell && QAccessible::isActive()) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void GridFooter::moveFocus(int step)
{
    const QList<int> shown = shownColumns();
    const qsizetype at = shown.indexOf(m_focusedColumn);
    // There is no wrapping: a step past either end changes nothing, and neither does a focused
    // column of -1, which indexOf() does not find.
    if (at >= 0 && at + step >= 0 && at + step < shown.size())
        setFocusedColumn(shown[at + step]);
}

// The focused cell shows in the selection's colours while the footer has the
// focus.
void GridFooter::markFocusedCell()
{
    for (int column = 0; column < m_cells.size(); ++column) {
        QLabel* cell = m_cells[column];
        const bool focused = column == m_focusedColumn && hasFocus();
        // Without auto-fill a label lets the background from the footer's paintEvent() show
        // through.
        cell->setAutoFillBackground(focused);
        cell->setBackgroundRole(focused ? QPalette::Highlight : QPalette::Button);
        cell->setForegroundRole(focused ? QPalette::HighlightedText : QPalette::ButtonText);
    }
}

void GridFooter::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        moveFocus(event->key() == Qt::Key_Left ? -1 : 1);
        event->accept();
        return;
    }
    if (GridMenuKey::isMenuRequest(*event)) {
        GridMenuKey::requestMenu(*this, cellRect(m_focusedColumn).center());
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GridFooter::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    setFocusedColumn(columnAt(event->position().toPoint()));
}

void GridFooter::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    setFocusedColumn(m_focusedColumn);  // tells a reader which cell
}

void GridFooter::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // m_focusedColumn is kept, so the same cell is focused when the focus comes back.
    markFocusedCell();
}

void GridFooter::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The cells are as high as the footer, so a new height means placing them again.
    refresh();
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
}

void GridFooter::contextMenuEvent(QContextMenuEvent* event)
{
    const bool byKey = event->reason() == QContextMenuEvent::Keyboard;
    const int column = byKey ? m_focusedColumn : columnAt(event->pos());
    if (column < 0)
        return;
    const QRect cell = cellRect(column);
    // From the keyboard there is no useful pointer position, so the menu is asked for at the
    // focused cell's lower left corner.
    emit cellMenuRequested(column, byKey ? mapToGlobal(cell.bottomLeft()) : event->globalPos());
    event->accept();
}
