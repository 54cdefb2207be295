/*
 * Stores the cells in one vector, row after row, sized once by the constructor after the limits
 * are applied. The setters find their cell through cellAt() and ignore places outside the
 * rectangle, while cell() throws for them. Cells refer to formats by number, so addFormat() must
 * come before the setter that uses its result. Merging only marks cells and records the range;
 * contents stay as they are.
 */
#include "XlsSheet.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

XlsSheet::XlsSheet(int rowCount, int columnCount)
    : m_rowCount(std::clamp(rowCount, 0, kMaxRows)), m_columnCount(std::clamp(columnCount, 0, kMaxColumns)),
      m_cells(static_cast<std::size_t>(m_rowCount) * static_cast<std::size_t>(m_columnCount)),
      m_columnWidths(static_cast<std::size_t>(m_columnCount), kDefaultColumnWidth)
{}

// The number is the position in m_formats plus one, which leaves 0 for the default format. The
// search is linear, and numbers stay valid because formats are never removed.
int XlsSheet::addFormat(const XlsCellFormat& format)
{
    const auto found = std::find(m_formats.begin(), m_formats.end(), format);
    if (found != m_formats.end())
        return static_cast<int>(found - m_formats.begin()) + 1;
    // Keeps every number within the 16 bits that a cell's format is stored in.
    if (m_formats.size() >= 0xFFFE)
        throw std::length_error("too many cell formats in one sheet");
    m_formats.push_back(format);
    return static_cast<int>(m_formats.size());
}

bool XlsSheet::contains(int row, int column) const
{
    return row >= 0 && row < m_rowCount && column >= 0 && column < m_columnCount;
}

XlsCell* XlsSheet::cellAt(int row, int column)
{
    if (!contains(row, column))
        return nullptr;
    // With 5 columns, row 2 and column 3 give element 13. The multiplication is done in size_t, as
    // in the constructor.
    return &m_cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columnCount)
                    + static_cast<std::size_t>(column)];
}

const XlsCell& XlsSheet::cell(int row, int column) const
{
    if (!contains(row, column))
        throw std::out_of_range("cell outside the sheet");
    return m_cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columnCount)
                   + static_cast<std::size_t>(column)];
}

// Equality with the size is allowed because numbers start at 1; 0 passes even when no format was
// added.
quint16 XlsSheet::checkedFormat(int format) const
{
    if (format < 0 || format > static_cast<int>(m_formats.size()))
        throw std::out_of_range("cell format not added to the sheet");
    return static_cast<quint16>(format);
}

void XlsSheet::setText(int row, int column, const QString& text, int format)
{
    XlsCell* target = cellAt(row, column);
    if (!target)
        return;
    // Checked before anything else changes, so a wrong format number throws and leaves the cell as
    // it was. Outside the sheet the setter has already returned, and the number is not checked.
    target->format = checkedFormat(format);
    target->number = 0;
    target->text = text;
    target->text.remove(QLatin1Char('\r'));
    // Decided after the carriage returns are gone, so a text of nothing else becomes blank but
    // keeps its format.
    target->kind = target->text.isEmpty() ? XlsCell::Kind::Blank : XlsCell::Kind::Text;
}

void XlsSheet::setNumber(int row, int column, double value, int format)
{
    XlsCell* target = cellAt(row, column);
    if (!target)
        return;
    target->format = checkedFormat(format);
    target->text.clear();
    // The number is zeroed for a blank cell so that no infinity or NaN stays in it.
    target->number = std::isfinite(value) ? value : 0;
    target->kind = std::isfinite(value) ? XlsCell::Kind::Number : XlsCell::Kind::Blank;
}

void XlsSheet::setBlank(int row, int column, int format)
{
    XlsCell* target = cellAt(row, column);
    if (!target)
        return;
    target->format = checkedFormat(format);
    target->text.clear();
    target->number = 0;
    target->kind = XlsCell::Kind::Blank;
}

bool XlsSheet::merge(const XlsRange& range)
{
    // In a sheet of 10 rows and 5 columns, rows 8 to 20 of column 4 become rows 8 to 9 and can
    // merge; rows 9 to 20 become a single cell and are refused.
    const XlsRange cut{std::max(range.firstRow, 0), std::max(range.firstColumn, 0),
                       std::min(range.lastRow, m_rowCount - 1), std::min(range.lastColumn, m_columnCount - 1)};
    if (cut.firstRow > cut.lastRow || cut.firstColumn > cut.lastColumn)
        return false;
    if (cut.firstRow == cut.lastRow && cut.firstColumn == cut.lastColumn)
        return false;
    // All cells are tested before the first is marked, so a refused range leaves no marks behind.
    for (int row = cut.firstRow; row <= cut.lastRow; ++row)
        for (int column = cut.firstColumn; column <= cut.lastColumn; ++column)
            if (cellAt(row, column)->merged)
                return false;
    for (int row = cut.firstRow; row <= cut.lastRow; ++row)
        for (int column = cut.firstColumn; column <= cut.lastColumn; ++column)
            cellAt(row, column)->merged = true;
    m_merged.push_back(cut);
    return true;
}

void XlsSheet::setColumnWidth(int column, int width256)
{
    if (column >= 0 && column < m_columnCount)
        m_columnWidths[static_cast<std::size_t>(column)] =
            static_cast<quint16>(std::clamp<int>(width256, 0, kMaxColumnWidth));
}

quint16 XlsSheet::columnWidth(int column) const
{
    return m_columnWidths.at(static_cast<std::size_t>(column));
}

void XlsSheet::setRowHeight(int row, int twips)
{
    if (row >= 0 && row < m_rowCount)
        m_rowHeights.insert(row, static_cast<quint16>(std::clamp<int>(twips, 0, kMaxRowHeight)));
}

// Nothing means the row has no height of its own, which differs from a stored height of 0.
std::optional<quint16> XlsSheet::rowHeight(int row) const
{
    const auto found = m_rowHeights.constFind(row);
    if (found == m_rowHeights.constEnd())
        return std::nullopt;
    return *found;
}
