/*
 * Turns items placed by pixel rectangles into a spreadsheet. Formats and items are gathered first;
 * build() then takes the distinct vertical and horizontal edges of the items, makes a column or
 * row between each two neighbouring edges, and puts every item in the cells it spans, merging them
 * where there are several. Cells that no item covers can take a background format.
 */
#include "GridSheetLayout.h"

#include "XlsSheet.h"
#include "XlsSizes.h"

#include <algorithm>

namespace {

// Keeps `edges` ascending and distinct. Items come row by row and share
// their columns' edges, so most edges are found or go at the end.
void addEdge(std::vector<int>& edges, int edge)
{
    if (edges.empty() || edges.back() < edge) {
        edges.push_back(edge);
        return;
    }
    // The edge is not above the last one here, so lower_bound() finds an element and `*at` is
    // valid.
    const auto at = std::lower_bound(edges.begin(), edges.end(), edge);
    if (*at != edge)
        edges.insert(at, edge);
}

// Expects an edge that is in the list. In 0, 50, 120 the edge 50 gives 1, the number of the column
// or row that starts there.
int indexOf(const std::vector<int>& edges, int edge)
{
    return static_cast<int>(std::lower_bound(edges.begin(), edges.end(), edge) - edges.begin());
}

}  // namespace

// Numbers start at 1 and equal formats share one: adding A, B, A returns 1, 2, 1.
int GridSheetLayout::addFormat(const XlsCellFormat& format)
{
    const auto found = std::find(m_formats.begin(), m_formats.end(), format);
    if (found != m_formats.end())
        return static_cast<int>(found - m_formats.begin()) + 1;
    m_formats.push_back(format);
    return static_cast<int>(m_formats.size());
}

void GridSheetLayout::add(Item item)
{
    // An item without area would span no column or row, and its last cell would come before its
    // first.
    if (item.rect.width() > 0 && item.rect.height() > 0)
        m_items.push_back(std::move(item));
}

std::unique_ptr<XlsSheet> GridSheetLayout::build(int dotsPerInch) const
{
    std::vector<int> xs;
    std::vector<int> ys;
    for (const Item& item : m_items) {
        addEdge(xs, item.rect.left());
        // Left plus width is the first pixel past the item, the same number as the left edge of a
        // neighbour touching it, so the two share one edge.
        addEdge(xs, item.rect.left() + item.rect.width());
        addEdge(ys, item.rect.top());
        addEdge(ys, item.rect.top() + item.rect.height());
    }
    const int columns = std::max(static_cast<int>(xs.size()) - 1, 0);
    const int rows = std::max(static_cast<int>(ys.size()) - 1, 0);

    auto sheet = std::make_unique<XlsSheet>(rows, columns);
    // Added in their stored order, so that the numbers the items hold fit the sheet's formats.
    for (const XlsCellFormat& format : m_formats)
        sheet->addFormat(format);

    // Which cells an item covers, to give the others the background format.
    const int keptRows = sheet->rowCount();
    // Everything below goes by the counts read back from the sheet, which may be lower than those
    // asked for.
    const int keptColumns = sheet->columnCount();
    std::vector<bool> covered(static_cast<std::size_t>(keptRows) * static_cast<std::size_t>(keptColumns));
    for (const Item& item : m_items) {
        const int top = indexOf(ys, item.rect.top());
        const int left = indexOf(xs, item.rect.left());
        // The far edge starts the next cell, hence the minus one: with edges 0, 50, 120, an item
        // from 0 to 120 runs from column 0 to 2 - 1 = 1.
        const int bottom = indexOf(ys, item.rect.top() + item.rect.height()) - 1;
        const int right = indexOf(xs, item.rect.left() + item.rect.width()) - 1;
        if (top >= keptRows || left >= keptColumns)
            continue;
        switch (item.value) {
        case Item::Value::Text:
            sheet->setText(top, left, item.text, item.format);
            break;
        case Item::Value::Number:
            sheet->setNumber(top, left, item.number, item.format);
            break;
        case Item::Value::Blank:
            sheet->setBlank(top, left, item.format);
            break;
        }
        for (int r = top; r <= std::min(bottom, keptRows - 1); ++r) {
            for (int c = left; c <= std::min(right, keptColumns - 1); ++c) {
                // The first cell already holds the value; the others get only the format.
                if (r != top || c != left)
                    sheet->setBlank(r, c, item.format);
                covered[static_cast<std::size_t>(r) * static_cast<std::size_t>(keptColumns)
                        + static_cast<std::size_t>(c)] = true;
            }
        }
        if (bottom > top || right > left)
            sheet->merge({top, left, bottom, right});
    }
    // The background format is added only when some cell will use it.
    if (m_background && std::find(covered.begin(), covered.end(), false) != covered.end()) {
        const int background = sheet->addFormat(*m_background);
        for (int r = 0; r < keptRows; ++r)
            for (int c = 0; c < keptColumns; ++c)
                if (!covered[static_cast<std::size_t>(r) * static_cast<std::size_t>(keptColumns)
                             + static_cast<std::size_t>(c)])
                    sheet->setBlank(r, c, background);
    }

    // There is one more edge than columns, so c + 1 stays in range.
    for (int c = 0; c < keptColumns; ++c)
        sheet->setColumnWidth(c, XlsSizes::columnWidth(xs[c + 1] - xs[c], dotsPerInch));
    for (int r = 0; r < keptRows; ++r) {
        const int pixels = ys[r + 1] - ys[r];
        // Rows of the reference height get no height of their own.
        if (pixels != m_referenceHeight)
            sheet->setRowHeight(r, XlsSizes::rowHeight(pixels, dotsPerInch));
    }
    return sheet;
}
