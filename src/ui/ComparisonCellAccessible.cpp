/*
 * Answers for a single cell of the table by asking the panel afresh each time: its text comes from
 * the panel's captions, series and numbers, its place from the panel's chart layout. The cell
 * stores only its position, where -1 marks a header, and reaches the table and its sibling headers
 * through the panel's accessible interface.
 */
#include "ComparisonCellAccessible.h"

#include "ComparisonAccessible.h"
#include "ComparisonPanel.h"

ComparisonCellAccessible::ComparisonCellAccessible(ComparisonPanel* panel, int row, int column)
    : m_panel(panel), m_row(row), m_column(column)
{}

bool ComparisonCellAccessible::isValid() const
{
    // Column headers pass the row test at -1 even with no series. With two series, rows -1 to 1
    // are valid, and a cell left from a longer set is not.
    return m_panel && m_row < m_panel->series().size() && m_column < ComparisonPanel::kColumns;
}

ComparisonAccessible* ComparisonCellAccessible::tableInterface() const
{
    // The cast relies on the panel's interface being a ComparisonAccessible, so its factory must
    // be installed before the panel's interface is first asked for.
    return m_panel ? static_cast<ComparisonAccessible*>(QAccessible::queryAccessibleInterface(m_panel.data()))
                   : nullptr;
}

QAccessibleInterface* ComparisonCellAccessible::parent() const
{
    return tableInterface();
}

QString ComparisonCellAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return {};
    if (m_row < 0)
        return m_panel->columnCaption(m_column);
    if (m_column < 0)
        return m_panel->series()[m_row].name;
    return m_panel->cellText(m_row, m_column);
}

QRect ComparisonCellAccessible::rect() const
{
    if (!isValid())
        return {};
    // Column 0 has no bar: its header takes the chart caption's place and its numbers the legend
    // text's. Later columns are one ahead of the bands, so column 3 is band 2.
    const ComparisonChartLayout layout = m_panel->chartLayout();
    QRect local;
    if (m_row < 0)
        local = m_column == 0 ? layout.captionRect() : layout.bandCaptionRect(m_column - 1);
    else if (m_column < 0)
        local = layout.swatchRect(m_row).united(layout.legendTextRect(m_row));
    else
        local = m_column == 0 ? layout.legendTextRect(m_row) : layout.barRect(m_row, m_column - 1);
    // The layout is in the panel's coordinates, while accessibility wants the screen's; only the
    // corner needs moving.
    return QRect(m_panel->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role ComparisonCellAccessible::role() const
{
    if (m_row < 0)
        return QAccessible::ColumnHeader;
    return m_column < 0 ? QAccessible::RowHeader : QAccessible::Cell;
}

QAccessible::State ComparisonCellAccessible::state() const
{
    QAccessible::State s;
    s.readOnly = true;
    // Tested apart from isValid(), so that a cell whose panel is destroyed can still be asked for
    // its state.
    s.invisible = !m_panel || !m_panel->isVisible();
    return s;
}

void* ComparisonCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

QList<QAccessibleInterface*> ComparisonCellAccessible::columnHeaderCells() const
{
    ComparisonAccessible* table = tableInterface();
    // Headers have no headers of their own. The number at row 2, column 3 is given the header at
    // (-1, 3), which the table makes now if nobody asked for it before.
    return table && m_row >= 0 && m_column >= 0 ? QList{table->cellInterface(-1, m_column)}
                                                : QList<QAccessibleInterface*>{};
}

QList<QAccessibleInterface*> ComparisonCellAccessible::rowHeaderCells() const
{
    ComparisonAccessible* table = tableInterface();
    return table && m_row >= 0 && m_column >= 0 ? QList{table->cellInterface(m_row, -1)}
                                                : QList<QAccessibleInterface*>{};
}
