#include "filter/GridFilterValueList.h"

#include "filter/GridFilterValue.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// Numbers: each distinct value once, in order, shown as one of its records
// shows it; rounding keeps the order, so equal texts stand together.
QStringList numberValues(const GridCellReader& cells, int column, std::span<const int> records)
{
    std::vector<std::pair<std::int64_t, int>> values;  // value, a record showing it
    values.reserve(records.size());
    for (const int r : records) {
        const GridCell c = cells.cell(r, column);
        if (!c.blank && c.number)
            values.emplace_back(c.units, r);
    }
    std::sort(values.begin(), values.end());
    values.erase(
        std::unique(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        values.end());
    QStringList shown;
    for (const auto& [units, record] : values) {
        QString text = cells.shownText(record, column);
        if (shown.isEmpty() || shown.constLast() != text)
            shown.append(std::move(text));
    }
    return shown;
}

QStringList textValues(const GridCellReader& cells, int column, std::span<const int> records)
{
    // The same text once (cheap), then the order, then one of each case-blind text.
    // The keys view the strings kept in `distinct`, whose buffers never move.
    QHash<QStringView, bool> seen;
    std::vector<QString> distinct;
    for (const int r : records) {
        const GridCell c = cells.cell(r, column);
        if (c.blank)
            continue;
        QString shown = c.number ? cells.shownText(r, column) : QString();
        const QStringView text = c.number ? QStringView(shown) : c.text;
        if (seen.contains(text))
            continue;
        distinct.push_back(c.number ? std::move(shown) : text.toString());
        seen.insert(QStringView(distinct.back()), true);
    }
    std::stable_sort(distinct.begin(), distinct.end(),
                     [&](const QString& a, const QString& b) { return cells.compareTexts(a, b) < 0; });
    QStringList shown;
    for (QString& s : distinct) {
        if (shown.isEmpty() || cells.compareTexts(shown.constLast(), s) != 0)
            shown.append(std::move(s));
    }
    return shown;
}

}  // namespace

namespace GridFilterValueList {

QStringList values(const GridCellReader& cells, int column, std::span<const int> records)
{
    if (column < 0 || column >= cells.columns().size())
        return {};
    if (GridFilterValue::comparesNumbers(cells.columns()[column], GridFilterOperator::Equal))
        return numberValues(cells, column, records);
    return textValues(cells, column, records);
}

}  // namespace GridFilterValueList
