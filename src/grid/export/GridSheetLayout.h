#pragma once

#include "XlsCellFormat.h"

#include <QRect>
#include <QString>

#include <memory>
#include <optional>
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
    // Room for `items` in all, so that adding them never moves the others.
    void reserve(std::size_t items) { m_items.reserve(items); }
    int itemCount() const { return static_cast<int>(m_items.size()); }

    // The sheet, its sizes in workbook units for a screen of `dotsPerInch`.
    // With `rowEdges`, also the rows' pixel edges, ascending: sheet row r
    // spans from edge r to edge r + 1.
    std::unique_ptr<XlsSheet> build(int dotsPerInch, std::vector<int>* rowEdges = nullptr) const;

private:
    void findEdges(std::vector<int>& xs, std::vector<int>& ys) const;

    std::vector<XlsCellFormat> m_formats;
    std::optional<XlsCellFormat> m_background;
    std::vector<Item> m_items;
    int m_referenceHeight = -1;
};
