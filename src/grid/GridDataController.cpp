#include "GridDataController.h"

#include "TDataSource.h"
#include "TMemTable.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace {

// The user's locale for comparing texts; the data is Ukrainian, so a C or
// POSIX locale (which would order by code point and put є і ї ґ after я)
// stands for Ukrainian.
QLocale collationLocale()
{
    const QLocale user;
    if (user.language() == QLocale::C)
        return QLocale(QLocale::Ukrainian, QLocale::Ukraine);
    return user;
}

template<typename T>
int threeWay(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

GridDataController::GridDataController(QObject* parent) : QObject(parent), m_collator(collationLocale())
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

GridDataController::~GridDataController()
{
    for (const auto& c : m_sourceConnections)
        disconnect(c);
    for (const auto& c : m_lookupConnections)
        disconnect(c);
}

void GridDataController::setBands(QList<GridBand> bands)
{
    m_bands = std::move(bands);
    emit bandsChanged();
}

void GridDataController::setBandCaption(int band, const QString& caption)
{
    if (band < 0 || band >= m_bands.size() || m_bands[band].caption == caption)
        return;
    m_bands[band].caption = caption;
    emit bandsChanged();
}

void GridDataController::setColumns(QList<GridColumn> columns)
{
    emit rowsAboutToBeReset();
    m_columns = std::move(columns);
    m_sortKeys.clear();
    m_defaultSort.clear();
    m_userSorted = false;
    for (const auto& c : m_lookupConnections)
        disconnect(c);
    m_lookupConnections.clear();
    for (const GridColumn& column : std::as_const(m_columns)) {
        if (column.lookup && column.lookup->source) {
            // A change of the lookup table changes the texts shown.
            m_lookupConnections.push_back(
                connect(column.lookup->source, &TDataSource::refreshed, this, &GridDataController::rebuild));
        }
    }
    m_rows.clear();
    m_topLevel.clear();
    m_boundTable = nullptr;
    emit rowsReset();
    emit columnsChanged();
    rebuild();
}

int GridDataController::columnOfField(QStringView fieldName) const
{
    for (int c = 0; c < m_columns.size(); ++c) {
        if (fieldName.compare(m_columns[c].fieldName, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

TMemTable* GridDataController::dataSet() const
{
    return m_source ? m_source->DataSet() : nullptr;
}

void GridDataController::setDataSource(TDataSource* source)
{
    if (source == m_source)
        return;
    for (const auto& c : m_sourceConnections)
        disconnect(c);
    m_sourceConnections.clear();
    m_source = source;
    if (source) {
        m_sourceConnections.push_back(connect(source, &TDataSource::refreshed, this, &GridDataController::rebuild));
        m_sourceConnections.push_back(
            connect(source, &TDataSource::dataSetChanged, this, &GridDataController::followDataSet));
        m_sourceConnections.push_back(connect(source, &QObject::destroyed, this, [this] {
            m_source = nullptr;
            followDataSet();
        }));
    }
    followDataSet();
}

void GridDataController::followDataSet()
{
    if (!m_userSorted && m_sortKeys != m_defaultSort) {
        m_sortKeys = m_defaultSort;
        emit sortingChanged();
    }
    const TMemTable* table = dataSet();
    if (table && table->ControlsDisabled()) {
        // The table's last EnableControls refreshes it: one rebuild then.
        if (!m_rows.empty()) {
            emit rowsAboutToBeReset();
            m_rows.clear();
            m_topLevel.clear();
            m_rowOfRecord.clear();
            emit rowsReset();
        }
        return;
    }
    rebuild();
}

void GridDataController::resolveFields()
{
    TMemTable* table = dataSet();
    m_boundTable = table;
    m_fieldOfColumn.assign(m_columns.size(), TMemTable::kNoField);
    if (!table)
        return;
    for (int c = 0; c < m_columns.size(); ++c)
        m_fieldOfColumn[static_cast<std::size_t>(c)] = table->fieldIndex(m_columns[c].fieldName);
}

void GridDataController::resolveLookups()
{
    m_lookups.clear();
    const TMemTable* table = dataSet();
    if (!table)
        return;
    for (int c = 0; c < m_columns.size(); ++c) {
        const GridColumn& column = m_columns[c];
        if (!column.lookup)
            continue;
        Lookup lookup;
        lookup.column = c;
        lookup.keyField = m_fieldOfColumn[static_cast<std::size_t>(c)];
        lookup.textOfRecord.assign(static_cast<std::size_t>(table->recordCount()), -1);
        const TMemTable* source = column.lookup->source ? column.lookup->source->DataSet() : nullptr;
        if (source && lookup.keyField != TMemTable::kNoField) {
            // The lookup table is small: its texts once, then one hash probe per row.
            const int key = source->fieldIndex(column.lookup->keyField);
            const int result = source->fieldIndex(column.lookup->resultField);
            QHash<QString, int> textOfKey;
            if (key != TMemTable::kNoField && result != TMemTable::kNoField) {
                for (const int r : source->visibleRecords()) {
                    const QVariant k = source->value(r, key);
                    if (k.isNull())
                        continue;
                    const QString ks = k.toString();
                    if (textOfKey.contains(ks))
                        continue;  // the first visible record wins, as a lookup finds it
                    textOfKey.insert(ks, static_cast<int>(lookup.texts.size()));
                    lookup.texts.push_back(source->value(r, result).toString());
                }
            }
            for (const int r : table->visibleRecords()) {
                const QVariant k = table->value(r, lookup.keyField);
                if (!k.isNull())
                    lookup.textOfRecord[static_cast<std::size_t>(r)] = textOfKey.value(k.toString(), -1);
            }
        }
        m_lookups.push_back(std::move(lookup));
    }
}

const GridDataController::Lookup* GridDataController::lookupOf(int column) const
{
    for (const Lookup& l : m_lookups) {
        if (l.column == column)
            return &l;
    }
    return nullptr;
}

QStringView GridDataController::lookupText(const Lookup& lookup, int record) const
{
    if (record < 0 || static_cast<std::size_t>(record) >= lookup.textOfRecord.size())
        return {};
    const int t = lookup.textOfRecord[static_cast<std::size_t>(record)];
    return t < 0 ? QStringView() : QStringView(lookup.texts[static_cast<std::size_t>(t)]);
}

void GridDataController::rebuild()
{
    emit rowsAboutToBeReset();
    resolveFields();
    resolveLookups();
    m_rows.clear();
    if (const TMemTable* table = dataSet(); table && table->Active()) {
        const std::vector<int>& visible = table->visibleRecords();
        m_rows.resize(visible.size());
        for (std::size_t i = 0; i < visible.size(); ++i)
            m_rows[i].record = visible[i];
    }
    sortRows();
    indexRows();
    emit rowsReset();
}

void GridDataController::resort()
{
    emit rowsAboutToBeReset();
    sortRows();
    indexRows();
    emit rowsReset();
}

void GridDataController::sortRows()
{
    const TMemTable* table = m_boundTable;
    if (!table || m_sortKeys.isEmpty() || m_rows.size() < 2) {
        // Without a sort order the rows stand in load order.
        std::sort(m_rows.begin(), m_rows.end(), [](const GridRow& a, const GridRow& b) { return a.record < b.record; });
        return;
    }
    const std::size_t n = m_rows.size();
    // A lookup column compares by the rank of its few texts, found once; texts
    // compare directly (cheaper here than building a collation key per row).
    struct Key
    {
        int field;
        FieldType type;
        int sign;
        std::vector<int> rank;                    // per row position, for a lookup column
    };
    std::vector<Key> keys;
    for (const GridSortKey& k : std::as_const(m_sortKeys)) {
        if (k.column < 0 || k.column >= columnCount())
            continue;
        const int field = m_fieldOfColumn[static_cast<std::size_t>(k.column)];
        if (field == TMemTable::kNoField)
            continue;
        Key key{field, field == TMemTable::kRecIdField ? FieldType::Integer : table->fields()[field].type,
                k.order == Qt::AscendingOrder ? 1 : -1, {}};
        if (const Lookup* lookup = lookupOf(k.column)) {
            std::vector<int> byText(lookup->texts.size());
            std::iota(byText.begin(), byText.end(), 0);
            std::sort(byText.begin(), byText.end(), [&](int x, int y) {
                return m_collator.compare(lookup->texts[static_cast<std::size_t>(x)], lookup->texts[static_cast<std::size_t>(y)]) < 0;
            });
            std::vector<int> rankOfText(lookup->texts.size());
            for (std::size_t i = 0; i < byText.size(); ++i) {
                const bool same = i > 0
                                  && m_collator.compare(lookup->texts[static_cast<std::size_t>(byText[i])],
                                                        lookup->texts[static_cast<std::size_t>(byText[i - 1])]) == 0;
                rankOfText[static_cast<std::size_t>(byText[i])] =
                    same ? rankOfText[static_cast<std::size_t>(byText[i - 1])] : static_cast<int>(i);
            }
            key.rank.reserve(n);
            for (const GridRow& row : m_rows) {
                const int t = lookup->textOfRecord[static_cast<std::size_t>(row.record)];
                key.rank.push_back(t < 0 ? -1 : rankOfText[static_cast<std::size_t>(t)]);  // no text first
            }
        }
        keys.push_back(std::move(key));
    }
    auto compare = [&](int a, int b) {
        const int ra = m_rows[static_cast<std::size_t>(a)].record;
        const int rb = m_rows[static_cast<std::size_t>(b)].record;
        for (const Key& k : keys) {
            int c = 0;
            if (!k.rank.empty()) {
                c = threeWay(k.rank[static_cast<std::size_t>(a)], k.rank[static_cast<std::size_t>(b)]);
            } else if (k.field == TMemTable::kRecIdField) {
                c = threeWay(ra, rb);
            } else {
                const bool nullA = table->isNull(ra, k.field);
                const bool nullB = table->isNull(rb, k.field);
                if (nullA || nullB) {
                    c = threeWay(!nullA, !nullB);  // nulls first
                } else {
                    switch (k.type) {
                    case FieldType::Text:
                        c = m_collator.compare(table->text(ra, k.field), table->text(rb, k.field));
                        break;
                    case FieldType::Integer:
                        c = threeWay(table->integer(ra, k.field), table->integer(rb, k.field));
                        break;
                    case FieldType::Decimal:
                        c = threeWay(table->decimal(ra, k.field).units(), table->decimal(rb, k.field).units());
                        break;
                    }
                }
            }
            if (c != 0)
                return c * k.sign < 0;
        }
        return ra < rb;  // equal rows keep their load order
    };
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), compare);
    std::vector<GridRow> sorted;
    sorted.reserve(n);
    for (const int i : order)
        sorted.push_back(m_rows[static_cast<std::size_t>(i)]);
    m_rows = std::move(sorted);
}

void GridDataController::indexRows()
{
    m_topLevel.resize(m_rows.size());
    std::iota(m_topLevel.begin(), m_topLevel.end(), 0);
    const TMemTable* table = m_boundTable;
    m_rowOfRecord.assign(table ? static_cast<std::size_t>(table->recordCount()) : 0, -1);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        GridRow& r = m_rows[i];
        r.kind = GridRowKind::Data;
        r.level = 0;
        r.parent = -1;
        r.indexInParent = static_cast<int>(i);
        if (r.record >= 0 && static_cast<std::size_t>(r.record) < m_rowOfRecord.size())
            m_rowOfRecord[static_cast<std::size_t>(r.record)] = static_cast<int>(i);
    }
}

std::span<const int> GridDataController::children(int parentRow) const
{
    if (parentRow < 0)
        return m_topLevel;
    return {};
}

int GridDataController::rowOfRecord(int record) const
{
    if (record < 0 || static_cast<std::size_t>(record) >= m_rowOfRecord.size())
        return -1;
    return m_rowOfRecord[static_cast<std::size_t>(record)];
}

QVariant GridDataController::value(int displayRow, int column) const
{
    if (displayRow < 0 || displayRow >= rowCount() || column < 0 || column >= columnCount() || !m_boundTable)
        return {};
    const GridRow& r = row(displayRow);
    if (r.kind != GridRowKind::Data)
        return {};
    return m_boundTable->value(r.record, m_fieldOfColumn[static_cast<std::size_t>(column)]);
}

QString GridDataController::displayText(int displayRow, int column) const
{
    return displayText(displayRow, column, QLocale());
}

QString GridDataController::displayText(int displayRow, int column, const QLocale& locale) const
{
    if (displayRow < 0 || displayRow >= rowCount() || column < 0 || column >= columnCount())
        return {};
    if (const Lookup* lookup = lookupOf(column))
        return lookupText(*lookup, row(displayRow).record).toString();
    return m_columns[column].format.format(value(displayRow, column), locale);
}

void GridDataController::setDefaultSort(QList<GridSortKey> keys)
{
    m_defaultSort = std::move(keys);
    if (!m_userSorted)
        applySortKeys(m_defaultSort, false);
}

void GridDataController::applySortKeys(QList<GridSortKey> keys, bool byUser)
{
    m_userSorted = m_userSorted || byUser;
    if (keys == m_sortKeys)
        return;
    m_sortKeys = std::move(keys);
    emit sortingChanged();
    resort();
}

void GridDataController::sortByColumn(int column, bool addToSort)
{
    if (column < 0 || column >= columnCount() || !m_columns[column].sortable)
        return;
    QList<GridSortKey> keys = m_sortKeys;
    const auto it = std::find_if(keys.begin(), keys.end(), [column](const GridSortKey& k) { return k.column == column; });
    const bool sorted = it != keys.end();
    const Qt::SortOrder next = sorted && it->order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (addToSort) {
        if (sorted)
            it->order = next;
        else
            keys.append({column, Qt::AscendingOrder});
    } else {
        keys = {{column, next}};
    }
    applySortKeys(std::move(keys), true);
}

void GridDataController::setSortKeys(QList<GridSortKey> keys)
{
    applySortKeys(std::move(keys), true);
}

void GridDataController::clearSorting()
{
    applySortKeys({}, true);
}

std::optional<Qt::SortOrder> GridDataController::sortOrderOf(int column) const
{
    for (const GridSortKey& k : m_sortKeys) {
        if (k.column == column)
            return k.order;
    }
    return std::nullopt;
}

int GridDataController::sortPriorityOf(int column) const
{
    for (int i = 0; i < m_sortKeys.size(); ++i) {
        if (m_sortKeys[i].column == column)
            return i;
    }
    return -1;
}
