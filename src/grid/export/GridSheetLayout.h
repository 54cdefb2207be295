#pragma once

#include "XlsCellFormat.h"

#include <QRect>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class XlsSheet;

// A sheet laid out from the rectangles that the parts of a grid take on
// screen (header cells, data cells, group rows), in pixels. Every left and
// right edge of an item is a column boundary of the sheet and every top and
// bottom edge a row boundary; an item covers the sheet cells between its own
// edges, holds its value in the top-left one and its format in all of them,
// and is merged when it covers more than one. Cells that no item covers take
// the background format. Column widths and row heights follow the pixel
// distances between the edges; a row as high as the reference row keeps the
// sheet's default height.
//
// Below the items may stand a body: a grid's rows, each a cell in every body
// column or one cell across them all. A body cell covers the sheet cells an
// item of its rectangle would, laid out by position instead of a search of
// its edges: what a workbook of thousands of cells spends most on.
class GridSheetLayout final
{
public:
    struct Item
    {
        enum class Value : quint8
        {
            Blank,
            Text,
            Number
        };

        QRect rect;
        int format = 0;  // a number from addFormat(); 0 the workbook's default
        Value value = Value::Blank;
        QString text;
        double number = 0;
    };

    GridSheetLayout() = default;
    Q_DISABLE_COPY_MOVE(GridSheetLayout)

    // The number of `format`, 1 and up; equal formats share one.
    int addFormat(const XlsCellFormat& format);
    void setBackgroundFormat(const XlsCellFormat& format) { m_background = format; }
    // The pixel height of the row whose sheet rows keep the default height.
    void setReferenceRowHeight(int pixels) { m_referenceHeight = pixels; }

    // Items with an empty rectangle take no cell.
    void add(Item item);

    // A body cell: an item whose rectangle its column and row give.
    struct Cell
    {
        int format = 0;
        Item::Value value = Item::Value::Blank;
        QString text;
        double number = 0;
    };
    // The body's columns, left to right: the left edge and the width of each,
    // in pixels, none empty.
    void setBodyColumns(std::vector<std::pair<int, int>> columns) { m_bodyColumns = std::move(columns); }
    // Starts a body row from pixel `top` (below every item, and below the
    // row before), `height` high; its cells follow. With `across`, the row
    // has one cell over all the body columns; else one in each.
    void beginBodyRow(int top, int height, bool across);
    void addBodyCell(Cell cell) { m_bodyCells.push_back(std::move(cell)); }
    // Room for `items` in all, so that adding them never moves the others.
    void reserve(std::size_t items) { m_items.reserve(items); }
    void reserveBody(std::size_t rows, std::size_t cells)
    {
        m_bodyRows.reserve(rows);
        m_bodyCells.reserve(cells);
    }
    int itemCount() const { return static_cast<int>(m_items.size()); }

    // The sheet, its sizes in workbook units for a screen of `dotsPerInch`.
    // With `rowEdges`, also the rows' pixel edges, ascending: sheet row r
    // spans from edge r to edge r + 1.
    std::unique_ptr<XlsSheet> build(int dotsPerInch, std::vector<int>* rowEdges = nullptr) const;

private:
    struct BodyRow
    {
        int top = 0;
        int height = 0;
        bool across = false;
        std::size_t firstCell = 0;  // in m_bodyCells
    };

    void findEdges(std::vector<int>& xs, std::vector<int>& ys) const;
    // Places `cell` over the sheet cells from (top, left) to (bottom, right),
    // merged where they are more than one.
    static void place(XlsSheet& sheet, std::vector<bool>& covered, int top, int left, int bottom, int right, int format,
                      Item::Value value, const QString& text, double number);

    std::vector<XlsCellFormat> m_formats;
    std::optional<XlsCellFormat> m_background;
    std::vector<Item> m_items;
    std::vector<std::pair<int, int>> m_bodyColumns;
    std::vector<BodyRow> m_bodyRows;
    std::vector<Cell> m_bodyCells;
    int m_referenceHeight = -1;
};
