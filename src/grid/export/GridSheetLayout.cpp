/*
 * Turns pixel rectangles into the rows, columns and merged cells of a sheet. findEdges() first
 * gathers the distinct edges of the items and the body in two ascending lists, whose gaps are the
 * sheet's columns and rows. build() then looks each rectangle up in these lists and place() writes
 * its value, format and merge. The lookups count on every edge being there, so both passes must
 * derive edges alike and skip the same empty body rows and columns.
 */
#include "export/GridSheetLayout.h"

#include "XlsSheet.h"
#include "XlsSizes.h"

#include <algorithm>

namespace {

// The index of `edge` in the ascending `edges`. Items come row by row and
// left to right, so the edge sought is most often the one last found or the
// next: `near` is tried first and then set to the answer.
int indexOf(const std::vector<int>& edges, int edge, int& near)
{
    // `near` must not be negative but may stand past the end, where an earlier search can leave
    // it; both tests check the size first. With edges 0, 50, 120 and `near` at 0, seeking 50 moves
    // `near` to 1 without a search.
    const auto at = static_cast<std::size_t>(near);
    if (at < edges.size() && edges[at] == edge)
        return near;
    if (at + 1 < edges.size() && edges[at + 1] == edge)
        return ++near;
    // For an edge that is not in the list this is the place to insert it, which addEdge() relies
    // on.
    near = static_cast<int>(std::lower_bound(edges.begin(), edges.end(), edge) - edges.begin());
    return near;
}

// Keeps `edges` ascending and distinct; `near` as for indexOf.
void addEdge(std::vector<int>& edges, int edge, int& near)
{
    // Appending a new largest edge here also ensures that the search below finds an index inside
    // the vector.
    if (edges.empty() || edges.back() < edge) {
        edges.push_back(edge);
        near = static_cast<int>(edges.size()) - 1;
        return;
    }
    const int at = indexOf(edges, edge, near);
    // Adding 50 to 0, 120 finds index 1, which holds 120, so 50 goes in before it and `near`
    // already points at it.
    if (edges[static_cast<std::size_t>(at)] != edge)
        edges.insert(edges.begin() + at, edge);
}

}  // namespace

int GridSheetLayout::addFormat(const XlsCellFormat& format)
{
    // Numbers are positions plus one, because 0 stands for the workbook's default format. Formats
    // are not removed, so a number stays valid.
    const auto found = std::find(m_formats.begin(), m_formats.end(), format);
    if (found != m_formats.end())
        return static_cast<int>(found - m_formats.begin()) + 1;
    m_formats.push_back(format);
    return static_cast<int>(m_formats.size());
}

void GridSheetLayout::add(Item item)
{
    // An empty rectangle would have two equal edges and so no sheet cell between them.
    if (item.rect.width() > 0 && item.rect.height() > 0)
        m_items.push_back(std::move(item));
}

void GridSheetLayout::beginBodyRow(int top, int height, bool across)
{
    // The row's cells start at the current end of m_bodyCells, so this call must come before the
    // row's addBodyCell() calls.
    m_bodyRows.push_back({top, height, across, m_bodyCells.size()});
}

void GridSheetLayout::findEdges(std::vector<int>& xs, std::vector<int>& ys) const
{
    int nearX = 0;
    int nearY = 0;
    const Item* last = nullptr;
    for (const Item& item : m_items) {
        addEdge(xs, item.rect.left(), nearX);
        // The sum is used instead of right(), which is one pixel less: neighbours then share one
        // edge, with no one-pixel column between them.
        addEdge(xs, item.rect.left() + item.rect.width(), nearX);
        // The cells of a row share their top and bottom edges.
        if (last && last->rect.top() == item.rect.top() && last->rect.height() == item.rect.height())
            continue;
        addEdge(ys, item.rect.top(), nearY);
        // The bottom is sought with a copy, so that `nearY` stays on the top edge, where the
        // search for the next item begins.
        int nearBottom = nearY;
        addEdge(ys, item.rect.top() + item.rect.height(), nearBottom);
        last = &item;
    }
    // Without body rows the body columns add no edges, which would otherwise split the sheet for
    // nothing.
    if (m_bodyRows.empty())
        return;
    for (const auto& [left, width] : m_bodyColumns) {
        if (width <= 0)
            continue;
        addEdge(xs, left, nearX);
        addEdge(xs, left + width, nearX);
    }
    for (const BodyRow& row : m_bodyRows) {
        if (row.height <= 0)
            continue;
        addEdge(ys, row.top, nearY);
        int nearBottom = nearY;
        addEdge(ys, row.top + row.height, nearBottom);
    }
}

void GridSheetLayout::place(XlsSheet& sheet, std::vector<bool>& covered, int top, int left, int bottom, int right,
                            int format, Item::Value value, const QString& text, double number)
{
    // The sheet's own counts set the limit: a rectangle that starts beyond them is dropped, and
    // one that crosses them is filled only up to the last cell.
    const int keptRows = sheet.rowCount();
    const int keptColumns = sheet.columnCount();
    if (top >= keptRows || left >= keptColumns)
        return;
    switch (value) {
    case Item::Value::Text: sheet.setText(top, left, text, format); break;
    case Item::Value::Number: sheet.setNumber(top, left, number, format); break;
    case Item::Value::Blank: sheet.setBlank(top, left, format); break;
    }
    for (int r = top; r <= std::min(bottom, keptRows - 1); ++r) {
        for (int c = left; c <= std::min(right, keptColumns - 1); ++c) {
            // The other cells take the format as blanks, so that fill and borders reach over the
            // whole merged area.
            if (r != top || c != left)
                sheet.setBlank(r, c, format);
            covered[static_cast<std::size_t>(r) * static_cast<std::size_t>(keptColumns) + static_cast<std::size_t>(c)] =
                true;
        }
    }
    if (bottom > top || right > left)
        sheet.merge({top, left, bottom, right});
}

std::unique_ptr<XlsSheet> GridSheetLayout::build(int dotsPerInch, std::vector<int>* rowEdges) const
{
    std::vector<int> xs;
    std::vector<int> ys;
    findEdges(xs, ys);
    // Three edges bound two columns; with no edges the count is held at 0.
    const int columns = std::max(static_cast<int>(xs.size()) - 1, 0);
    const int rows = std::max(static_cast<int>(ys.size()) - 1, 0);

    auto sheet = std::make_unique<XlsSheet>(rows, columns);
    // Added in the order of m_formats, since the items hold numbers given by position there.
    for (const XlsCellFormat& format : m_formats)
        sheet->addFormat(format);

    // Which cells an item covers, to give the others the background format.
    const int keptRows = sheet->rowCount();
    const int keptColumns = sheet->columnCount();
    std::vector<bool> covered(static_cast<std::size_t>(keptRows) * static_cast<std::size_t>(keptColumns));
    int nearX = 0;
    int nearY = 0;
    const Item* last = nullptr;
    int top = 0;
    int bottom = 0;
    for (const Item& item : m_items) {
        // Found in the order the edges most often follow one another: an
        // item's right edge is the next one's left, its top the last one's;
        // the cells of a row share their top and bottom.
        const int left = indexOf(xs, item.rect.left(), nearX);
        // The right edge opens the next column, hence the - 1: with edges 0, 50, 120 an item from
        // 0 to 120 covers columns 0 to 1.
        const int right = indexOf(xs, item.rect.left() + item.rect.width(), nearX) - 1;
        if (!last || last->rect.top() != item.rect.top() || last->rect.height() != item.rect.height()) {
            top = indexOf(ys, item.rect.top(), nearY);
            int nearBottom = nearY;
            bottom = indexOf(ys, item.rect.top() + item.rect.height(), nearBottom) - 1;
            last = &item;
        }
        place(*sheet, covered, top, left, bottom, right, item.format, item.value, item.text, item.number);
    }

    // The body's columns as sheet columns, found once for all its rows; an
    // empty column takes no cell.
    std::vector<std::pair<int, int>> spans;
    spans.reserve(m_bodyColumns.size());
    for (const auto& [left, width] : m_bodyColumns) {
        if (width <= 0) {
            // The placeholder keeps `spans` parallel to the body columns, so that a cell's
            // position in its row still finds its own span.
            spans.emplace_back(-1, -1);
            continue;
        }
        const int first = indexOf(xs, left, nearX);
        spans.emplace_back(first, indexOf(xs, left + width, nearX) - 1);
    }
    const auto shown = [](const std::pair<int, int>& span) { return span.first >= 0; };
    const auto firstShown = std::find_if(spans.begin(), spans.end(), shown);
    const auto lastShown = std::find_if(spans.rbegin(), spans.rend(), shown);
    for (std::size_t r = 0; r < m_bodyRows.size(); ++r) {
        const BodyRow& row = m_bodyRows[r];
        // A row's cells end where the next row's begin, and the last row's at the end of the
        // vector.
        const std::size_t end = r + 1 < m_bodyRows.size() ? m_bodyRows[r + 1].firstCell : m_bodyCells.size();
        if (row.height <= 0 || firstShown == spans.end())
            continue;
        top = indexOf(ys, row.top, nearY);
        int nearBottom = nearY;
        bottom = indexOf(ys, row.top + row.height, nearBottom) - 1;
        for (std::size_t i = row.firstCell; i < end; ++i) {
            const Cell& cell = m_bodyCells[i];
            const std::size_t column = i - row.firstCell;
            if (row.across) {
                place(*sheet, covered, top, firstShown->first, bottom, lastShown->second, cell.format, cell.value,
                      cell.text, cell.number);
                // A row across all columns uses its first cell only.
                break;
            }
            if (column >= spans.size())
                break;
            if (spans[column].first >= 0)
                place(*sheet, covered, top, spans[column].first, bottom, spans[column].second, cell.format, cell.value,
                      cell.text, cell.number);
        }
    }

    // The background format is added only when some cell needs it, so a fully covered sheet does
    // not carry it.
    if (m_background && std::find(covered.begin(), covered.end(), false) != covered.end()) {
        const int background = sheet->addFormat(*m_background);
        for (int r = 0; r < keptRows; ++r)
            for (int c = 0; c < keptColumns; ++c)
                if (!covered[static_cast<std::size_t>(r) * static_cast<std::size_t>(keptColumns)
                             + static_cast<std::size_t>(c)])
                    sheet->setBlank(r, c, background);
    }

    for (int c = 0; c < keptColumns; ++c)
        sheet->setColumnWidth(c, XlsSizes::columnWidth(xs[c + 1] - xs[c], dotsPerInch));
    for (int r = 0; r < keptRows; ++r) {
        const int pixels = ys[r + 1] - ys[r];
        // The gap is positive, as the edges are distinct; the initial reference of -1 therefore
        // matches no row, and each row gets its own height.
        if (pixels != m_referenceHeight)
            sheet->setRowHeight(r, XlsSizes::rowHeight(pixels, dotsPerInch));
    }
    // Moved out only now, because the row heights above still read `ys`.
    if (rowEdges)
        *rowEdges = std::move(ys);
    return sheet;
}
