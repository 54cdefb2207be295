#pragma once

#include "XlsCell.h"
#include "XlsCellFormat.h"
#include "XlsRange.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// One worksheet held in memory: a rectangle of cells, every one present with
// its format, the merged ranges, a width for every column and the heights of
// the rows that need their own. The rectangle is cut at the format's limits
// (256 columns, 65,536 rows); whatever lies beyond it is dropped silently.
class XlsSheet final
{
public:
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;
    static constexpr quint16 kDefaultColumnWidth = 2340;  // 1/256 of a character
    static constexpr quint16 kMaxColumnWidth = 255 * 256;
    static constexpr quint16 kMaxRowHeight = 8192;  // twips, 409.5 pt

    XlsSheet(int rowCount, int columnCount);

    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }

    // The number of `format` in this sheet, 1 and up; equal formats share one.
    int addFormat(const XlsCellFormat& format);
    const std::vector<XlsCellFormat>& formats() const { return m_formats; }

    // Carriage returns are dropped; a text left empty makes a blank cell.
    void setText(int row, int column, const QString& text, int format = 0);
    // A number that is not finite has no value in a workbook: a blank cell.
    void setNumber(int row, int column, double value, int format = 0);
    void setBlank(int row, int column, int format = 0);
    const XlsCell& cell(int row, int column) const;

    // Cut at the rectangle. Returns false, adding nothing, when what is left
    // is a single cell or nothing, or when it overlaps a range already merged.
    bool merge(const XlsRange& range);
    const std::vector<XlsRange>& mergedRanges() const { return m_merged; }

    void setColumnWidth(int column, int width256);
    quint16 columnWidth(int column) const;
    void setRowHeight(int row, int twips);
    std::optional<quint16> rowHeight(int row) const;
    const QHash<int, quint16>& rowHeights() const { return m_rowHeights; }

private:
    bool contains(int row, int column) const;
    XlsCell* cellAt(int row, int column);
    quint16 checkedFormat(int format) const;

    int m_rowCount = 0;
    int m_columnCount = 0;
    std::vector<XlsCell> m_cells;  // row by row
    std::vector<XlsCellFormat> m_formats;
    std::vector<XlsRange> m_merged;
    std::vector<quint16> m_columnWidths;
    QHash<int, quint16> m_rowHeights;
};
