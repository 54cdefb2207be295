/*
 * Derives sort key lists and orders record indexes by the current keys. The list-building methods
 * return a new list and leave m_keys as it is, so a caller has to apply the result. sort first
 * resolves each key against the bound table, to a rank vector where one is available and otherwise
 * to a field, and then compares records key by key. sortedAlone and ledByGrouping put the grouping
 * columns first, which GridGroupStage relies on to find a group's records side by side.
 */
#include "pipeline/GridSortStage.h"

#include "core/GridCollation.h"
#include "source/GridRecordSource.h"
#include "TMemTable.h"

#include <algorithm>
#include <numeric>

namespace {

template <typename T>
int threeWay(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool contains(std::span<const int> columns, int column)
{
    return std::find(columns.begin(), columns.end(), column) != columns.end();
}

// One sort key resolved against the bound table.
struct ResolvedKey
{
    int field = TMemTable::kNoField;
    FieldType type = FieldType::Integer;
    int sign = 1;
    // Compared by rank when set: the rank of each load-order record, -1 for
    // none (a summary's, the table's own for a text, or ownRanks).
    const std::vector<int>* ranks = nullptr;
    std::vector<int> ownRanks;  // a lookup column: the rank of each record's text
};

}  // namespace

GridSortStage::GridSortStage()
    : m_collator(GridCollation::collator()), m_orderName(GridCollation::orderName(m_collator))
{}

std::optional<Qt::SortOrder> GridSortStage::orderOf(int column) const
{
    for (const GridSortKey& k : m_keys) {
        if (k.column == column)
            return k.order;
    }
    return std::nullopt;
}

// The index in m_keys is the priority: 0 is the key compared first.
int GridSortStage::priorityOf(int column) const
{
    for (int i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i].column == column)
            return i;
    }
    return -1;
}

QList<GridSortKey> GridSortStage::sortedAlone(std::span<const int> grouping, int column, Qt::SortOrder order) const
{
    QList<GridSortKey> keys;
    for (const int g : grouping) {
        // A grouping column keeps its place even when it is the one chosen; just its order
        // changes. With grouping 2, 5 and column 5 descending the result is 2, 5 descending; with
        // column 7 it is 2, 5, 7.
        const Qt::SortOrder own = g == column ? order : orderOf(g).value_or(Qt::AscendingOrder);
        keys.append({g, own});
    }
    if (!contains(grouping, column))
        keys.append({column, order});
    return keys;
}

QList<GridSortKey> GridSortStage::clicked(std::span<const int> grouping, int column, bool add) const
{
    const std::optional<Qt::SortOrder> current = orderOf(column);
    // An unsorted column compares unequal to ascending, so it starts ascending; after that the
    // order alternates and never returns to unsorted.
    const Qt::SortOrder next = current == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (!add)
        return sortedAlone(grouping, column, next);
    QList<GridSortKey> keys = m_keys;
    // A column already among the keys flips in place and keeps its priority; a new one goes last
    // and breaks ties of the keys before it.
    if (current) {
        for (GridSortKey& k : keys) {
            if (k.column == column)
                k.order = next;
        }
    } else {
        keys.append({column, Qt::AscendingOrder});
    }
    return keys;
}

QList<GridSortKey> GridSortStage::withoutNonGrouping(std::span<const int> grouping) const
{
    QList<GridSortKey> keys;
    for (const GridSortKey& k : m_keys) {
        if (contains(grouping, k.column))
            keys.append(k);
    }
    return keys;
}

QList<GridSortKey> GridSortStage::ledByGrouping(std::span<const int> grouping, const QList<GridSortKey>& keys) const
{
    auto orderIn = [](const QList<GridSortKey>& list, int column) -> std::optional<Qt::SortOrder> {
        for (const GridSortKey& k : list) {
            if (k.column == column)
                return k.order;
        }
        return std::nullopt;
    };
    QList<GridSortKey> led;
    // The order comes from the given keys, else from the current ones, else ascending. Grouping 3
    // with keys 7 ascending, 3 descending gives 3 descending, 7 ascending.
    for (const int g : grouping)
        led.append({g, orderIn(keys, g).value_or(orderOf(g).value_or(Qt::AscendingOrder))});
    for (const GridSortKey& k : keys) {
        if (!contains(grouping, k.column))
            led.append(k);
    }
    return led;
}

bool GridSortStage::sortsNonGrouping(std::span<const int> grouping) const
{
    return std::any_of(m_keys.begin(), m_keys.end(),
                       [&](const GridSortKey& k) { return !contains(grouping, k.column); });
}

void GridSortStage::sort(const GridRecordSource& source, std::vector<int>& records,
                         std::span<const RankedKey> ranked) const
{
    const TMemTable* table = source.table();
    if (!table || m_keys.isEmpty() || records.size() < 2) {
        std::sort(records.begin(), records.end());  // without an order, load order
        return;
    }
    std::vector<ResolvedKey> keys;
    for (int index = 0; index < m_keys.size(); ++index) {
        const GridSortKey& k = m_keys[index];
        // Matched by position in m_keys, not by column. An entry without a rank vector is passed
        // over, and the key falls back to the column's own values.
        const auto rank =
            std::find_if(ranked.begin(), ranked.end(), [index](const RankedKey& r) { return r.keyIndex == index; });
        if (rank != ranked.end() && rank->rankOfRecord) {
            ResolvedKey key;
            // The direction is taken from the ranked entry here, not from the sort key.
            key.sign = rank->order == Qt::AscendingOrder ? 1 : -1;
            key.ranks = rank->rankOfRecord;
            keys.push_back(std::move(key));
            continue;
        }
        const int field = source.fieldOf(k.column);
        // A key without a field is dropped and the others decide; if none is left, the comparison
        // ends in load order.
        if (field == TMemTable::kNoField)
            continue;
        ResolvedKey key;
        key.field = field;
        key.type = field == TMemTable::kRecIdField ? FieldType::Integer : table->fields()[field].type;
        key.sign = k.order == Qt::AscendingOrder ? 1 : -1;
        if (source.isLookup(k.column)) {
            // A lookup column has a few texts: rank them once, compare ranks.
            const std::vector<QString>& texts = source.lookupTexts(k.column);
            // For the texts c, a, b the sorted indexes are 1, 2, 0, and inverting them gives the
            // ranks 2, 0, 1, so that a text index leads straight to its rank.
            std::vector<int> byText(texts.size());
            std::iota(byText.begin(), byText.end(), 0);
            std::sort(byText.begin(), byText.end(), [&](int x, int y) {
                return GridCollation::compare(m_collator, texts[static_cast<std::size_t>(x)],
                                              texts[static_cast<std::size_t>(y)])
                       < 0;
            });
            std::vector<int> rankOfText(texts.size());
            for (std::size_t i = 0; i < byText.size(); ++i)
                rankOfText[static_cast<std::size_t>(byText[i])] = static_cast<int>(i);
            // Sized for the whole table because the comparison indexes it by record, though just
            // the records being sorted are filled in. A record without a text keeps -1, below
            // every real rank, so it comes first when ascending and last when descending.
            key.ownRanks.assign(static_cast<std::size_t>(source.tableRecordCount()), -1);
            for (const int r : records) {
                const int t = source.lookupTextIndex(r, k.column);
                if (t >= 0)
                    key.ownRanks[static_cast<std::size_t>(r)] = rankOfText[static_cast<std::size_t>(t)];
            }
        } else if (key.type == FieldType::Text) {
            // Without ranks from the table the pointer stays null, and the comparison below
            // collates the texts directly.
            key.ranks = table->fieldRanks(field, m_orderName);  // worked out once for the whole table, if at all
        }
        keys.push_back(std::move(key));
    }
    // Set after the last push_back: a growing vector moves its elements, and a pointer to an
    // ownRanks taken earlier would be left dangling.
    for (ResolvedKey& key : keys) {
        if (!key.ownRanks.empty())
            key.ranks = &key.ownRanks;
    }
    auto compare = [&](int a, int b) {
        for (const ResolvedKey& k : keys) {
            int c = 0;
            if (k.ranks) {
                c = threeWay((*k.ranks)[static_cast<std::size_t>(a)],
                             (*k.ranks)[static_cast<std::size_t>(b)]);  // null first
            } else if (k.field == TMemTable::kRecIdField) {
                c = threeWay(a, b);
            } else {
                const bool nullA = table->isNull(a, k.field);
                const bool nullB = table->isNull(b, k.field);
                if (nullA || nullB) {
                    // If just a is null this compares false with true and gives -1, so a goes
                    // first; two nulls give 0 and leave it to the next key. The sign is applied
                    // later, so a descending key puts nulls last.
                    c = threeWay(!nullA, !nullB);  // nulls first
                } else {
                    switch (k.type) {
                    case FieldType::Text:
                        c = GridCollation::compare(m_collator, table->text(a, k.field), table->text(b, k.field));
                        break;
                    case FieldType::Integer:
                        c = threeWay(table->integer(a, k.field), table->integer(b, k.field));
                        break;
                    case FieldType::Decimal:
                        c = threeWay(table->decimal(a, k.field).units(), table->decimal(b, k.field).units());
                        break;
                    }
                }
            }
            // The sign turns the result round for descending keys: c of 1 with sign -1 gives -1,
            // so a goes before b.
            if (c != 0)
                return c * k.sign < 0;
        }
        // std::sort is not stable, so this last test is what makes the order definite; it also
        // gives false for a record compared with itself, as the sort requires.
        return a < b;  // equal records keep their load order
    };
    std::sort(records.begin(), records.end(), compare);
}
