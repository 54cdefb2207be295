#pragma once

#include "GridCellFormats.h"

#include <QLocale>
#include <QModelIndex>
#include <QRect>
#include <QString>
#include <QVariant>

#include <vector>

class GridView;

// What the export reads of a banded view, and the two things it does to it
// (expanding a group row, holding back repaints): header geometry in
// unscrolled coordinates, rows in view order, the look of each cell as the
// grid draws it, and the values. Geometry is in pixels, x from the left edge
// of the first column, y from the top of the header.
class GridExportView final
{
public:
    explicit GridExportView(GridView& view);
    Q_DISABLE_COPY_MOVE(GridExportView)

    GridView& view() const { return m_view; }

    // Reads the columns on screen again: after a change of the view.
    void refresh();

    // --- header ---
    const std::vector<int>& visibleColumns() const { return m_columns; }  // in screen order
    int headerHeight() const;
    // The height of the column header row; rows of that height keep the
    // workbook's default height.
    int columnHeaderHeight() const;
    QRect columnHeaderRect(int column) const;
    QRect bandRect(int column) const;  // empty when the column stands in no band
    QString columnCaption(int column) const;
    QString bandCaption(int column) const;
    GridCellFormats::Look columnHeaderLook(int column) const;
    GridCellFormats::Look bandLook() const;

    // --- rows, in view order; a collapsed group hides its rows ---
    QModelIndex firstRow() const;
    QModelIndex rowBelow(const QModelIndex& row) const;
    bool isGroupRow(const QModelIndex& row) const;
    void expand(const QModelIndex& row);
    bool isSelected(const QModelIndex& row) const;
    bool hasSelection() const;
    int rowHeight(const QModelIndex& row) const;

    // The look of a data cell at `position` among the data rows exported
    // (the first is 0), whatever the focus: the focused row's own look is
    // never exported.
    GridCellFormats::Look cellLook(int position, int column) const;
    GridCellFormats::Look groupLook(const QModelIndex& row) const;
    GridCellFormats::Look backgroundLook() const;
    QColor gridLineColor() const;

    QString groupText(const QModelIndex& row) const;
    QString displayText(const QModelIndex& row, int column) const;
    // The value the cell holds (null, a text or a number) where it shows a
    // value of its own; a lookup column shows a text and gives null here.
    QVariant numericValue(const QModelIndex& row, int column) const;

private:
    int firstVisibleColumn() const { return m_columns.empty() ? 0 : m_columns.front(); }

    GridView& m_view;
    std::vector<int> m_columns;
    QLocale m_locale;
};
