/*
 * Reports a footer label as static text that can take focus, asking the footer at each query
 * whether this label is its focused cell.
 */
#include "view/GridFooterCellAccessible.h"

#include "view/GridFooter.h"

#include <QLabel>

GridFooterCellAccessible::GridFooterCellAccessible(QLabel* cell, const GridFooter& footer)
    : QAccessibleWidget(cell, QAccessible::StaticText), m_footer(footer)
{}

QAccessible::State GridFooterCellAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = true;
    s.focused = m_footer.focusedCell() == widget();
    return s;
}
