/*
 * Collects the distinct display texts of one column over the given records, leaving blank cells
 * out. The entry point checks the column index, then sends a column that compares as numbers down
 * a path ordered by numeric value, and any other column down a path ordered by the reader's text
 * comparison. Both paths sort before they drop neighbours that read the same, so the result is
 * ordered and free of repeats.
 */
#include "GridFilterValueList.h"

#include "Decimal4.h"
#include "GridFilterValue.h"
#include "TMemTable.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// Numbers: each distinct value once, in order, then each shown text once;
// rounding keeps the order, so equal texts stand together.
QStringList numberValues(const GridCellReader& cells, int column, std::span<const int> records)
{
    std::vector<std::int64_t> units;
    units.reserve(records.size());
    for (const int r : records) {
        const GridCell c = cells.cell(r, column);
        if (!c.blank && c.number)
            units.push_back(c.units);
    }
    // std::unique only drops equal neighbours, so the sort has to come first. Sorting units
    // instead of texts also puts 9 before 10.
    std::sort(units.begin(), units.end());
    units.erase(std::unique(units.begin(), units.end()), units.end());
    const GridColumn& definition = cells.columns()[column];
    // A column without a table or a field behind it counts as not integer and is formatted as a
    // Decimal4.
    const bool integers = cells.binding().table && cells.fieldOf(column) >= 0
                          && cells.binding().table->fields()[cells.fieldOf(column)].type == FieldType::Integer;
    QStringList shown;
    for (const std::int64_t u : units) {
        const Decimal4 d = Decimal4::fromUnits(u);
        const QVariant value = integers ? QVariant(static_cast<int>(u / Decimal4::kUnitsPerOne)) : QVariant::fromValue(d);
        QString text = definition.format.format(value, cells.binding().locale);
        // With a format of two decimals, 1.231 and 1.234 are separate units but both read 1.23, so
        // the second is dropped here.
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
        // A text cell is only viewed here; a string of its own is made further down, once the text
        // proves new.
        const QStringView text = c.number ? QStringView(shown) : c.text;
        if (seen.contains(text))
            continue;
        distinct.push_back(c.number ? std::move(shown) : text.toString());
        // The key must view the stored copy, because `shown` is gone after this pass of the loop.
        seen.insert(QStringView(distinct.back()), true);
    }
    // Being stable, the sort keeps texts that compare equal in the order they were met, so the
    // spelling found first is the one returned.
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
