/*
 * Answers questions about cells, by record and column, over a bound table. A call to resolve fixes
 * each column's field and takes a snapshot of the texts of each lookup column; the readers then
 * reach a cell through fieldOf or lookupOf. Other values are read from the table at each call, so
 * changed keys, lookup rows or visible records reach a lookup column's text only after another
 * resolve.
 */
#include "source/GridRecordSource.h"

#include "TDataSource.h"
#include "TMemTable.h"

#include <QHash>

#include <algorithm>

void GridRecordSource::resolve(const TMemTable* table, const QList<GridColumn>& columns)
{
    m_table = table;
    m_columns = &columns;
    // Sized even without a table, so each column then answers kNoField, and with the lookups
    // cleared none counts as a lookup column.
    m_fieldOfColumn.assign(static_cast<std::size_t>(columns.size()), TMemTable::kNoField);
    m_lookups.clear();
    if (!table)
        return;
    for (int c = 0; c < columns.size(); ++c) {
        // Must be stored before resolveLookup runs, which reads the key field back through
        // fieldOf.
        m_fieldOfColumn[static_cast<std::size_t>(c)] = table->fieldIndex(columns[c].fieldName);
        if (columns[c].lookup)
            resolveLookup(c, *columns[c].lookup);
    }
}

void GridRecordSource::resolveLookup(int column, const GridLookup& def)
{
    Lookup lookup;
    lookup.column = column;
    lookup.records = m_table->visibleRecords();
    if (!std::is_sorted(lookup.records.begin(), lookup.records.end()))
        std::sort(lookup.records.begin(), lookup.records.end());
    lookup.textOfRecord.assign(lookup.records.size(), -1);
    const int keyField = fieldOf(column);
    const TMemTable* source = def.source ? def.source->DataSet() : nullptr;
    // Without a source or key field each record keeps -1, yet the lookup is still stored below:
    // the column stays a lookup column and shows blanks, not raw keys.
    if (source && keyField != TMemTable::kNoField) {
        // The lookup table is small: its texts once, then one hash probe per row.
        const int key = source->fieldIndex(def.keyField);
        const int result = source->fieldIndex(def.resultField);
        QHash<QString, int> textOfKey;
        if (key != TMemTable::kNoField && result != TMemTable::kNoField) {
            for (const int r : source->visibleRecords()) {
                const QVariant k = source->value(r, key);
                if (k.isNull())
                    continue;
                // Keys meet as text, so an integer 7 in one table matches a text "7" in the other.
                const QString ks = k.toString();
                if (textOfKey.contains(ks))
                    continue;  // the first visible record wins, as a lookup finds it
                // The index is taken before the push, so it equals the place the text gets: 0 for
                // the first key, 1 for the second.
                textOfKey.insert(ks, static_cast<int>(lookup.texts.size()));
                lookup.texts.push_back(source->value(r, result).toString());
            }
        }
        for (std::size_t i = 0; i < lookup.records.size(); ++i) {
            const QVariant k = m_table->value(lookup.records[i], keyField);
            if (!k.isNull())
                lookup.textOfRecord[i] = textOfKey.value(k.toString(), -1);
        }
    }
    m_lookups.push_back(std::move(lookup));
}

std::vector<int> GridRecordSource::visibleRecords() const
{
    if (!m_table || !m_table->Active())
        return {};
    return m_table->visibleRecords();
}

int GridRecordSource::tableRecordCount() const
{
    return m_table ? m_table->recordCount() : 0;
}

int GridRecordSource::fieldOf(int column) const
{
    if (column < 0 || static_cast<std::size_t>(column) >= m_fieldOfColumn.size())
        return TMemTable::kNoField;
    return m_fieldOfColumn[static_cast<std::size_t>(column)];
}

const GridRecordSource::Lookup* GridRecordSource::lookupOf(int column) const
{
    for (const Lookup& l : m_lookups) {
        if (l.column == column)
            return &l;
    }
    return nullptr;
}

QVariant GridRecordSource::value(int record, int column) const
{
    const int field = fieldOf(column);
    if (!m_table || field == TMemTable::kNoField || record < 0 || record >= m_table->recordCount())
        return {};
    return m_table->value(record, field);
}

GridCellNumber GridRecordSource::number(int record, int column) const
{
    const int field = fieldOf(column);
    // A lookup column gives no number even when its key is an integer; value() still returns that
    // key.
    if (!m_table || field == TMemTable::kNoField || record < 0 || record >= m_table->recordCount() || isLookup(column))
        return {};
    // Answered before the field is used as an index into fields(), where the record id has no
    // entry.
    if (field == TMemTable::kRecIdField)
        return GridCellNumber::ofInteger(m_table->recId(record));
    if (m_table->isNull(record, field))
        return {};
    switch (m_table->fields()[field].type) {
    case FieldType::Integer: return GridCellNumber::ofInteger(m_table->integer(record, field));
    case FieldType::Decimal: return GridCellNumber::ofDecimal(m_table->decimal(record, field));
    case FieldType::Text: break;
    }
    return {};
}

const std::vector<QString>& GridRecordSource::lookupTexts(int column) const
{
    // Static, so the returned reference outlives the call; a reference to a real lookup's texts
    // lasts only until the next resolve.
    static const std::vector<QString> none;
    const Lookup* lookup = lookupOf(column);
    return lookup ? lookup->texts : none;
}

int GridRecordSource::lookupTextIndex(int record, int column) const
{
    const Lookup* lookup = lookupOf(column);
    if (!lookup)
        return -1;
    // Relies on the ascending order made in resolveLookup. With records 2, 5, 9, record 5 is found
    // at offset 1 and reads textOfRecord[1]; record 6 lands on 9, differs, and gives -1.
    const auto it = std::lower_bound(lookup->records.begin(), lookup->records.end(), record);
    if (it == lookup->records.end() || *it != record)
        return -1;
    return lookup->textOfRecord[static_cast<std::size_t>(it - lookup->records.begin())];
}

QString GridRecordSource::displayText(int record, int column, const QLocale& locale) const
{
    // Before the first resolve m_columns points at the empty m_noColumns, so this check also
    // covers an unbound object.
    if (column < 0 || column >= m_columns->size())
        return {};
    if (const Lookup* lookup = lookupOf(column)) {
        const int t = lookupTextIndex(record, column);
        return t < 0 ? QString() : lookup->texts[static_cast<std::size_t>(t)];
    }
    // A text field shows as it is held, without a round trip through a QVariant.
    const int field = fieldOf(column);
    if (m_table && field >= 0 && m_table->fields()[field].type == FieldType::Text && record >= 0
        && record < m_table->recordCount())
        return m_table->isNull(record, field) ? QString() : m_table->text(record, field).toString();
    return (*m_columns)[column].format.format(value(record, column), locale);
}

bool GridRecordSource::isNumberColumn(int column) const
{
    if (!m_table || isLookup(column))
        return false;
    const int field = fieldOf(column);
    if (field == TMemTable::kRecIdField)
        return true;
    return field != TMemTable::kNoField && m_table->fields()[field].type != FieldType::Text;
}
