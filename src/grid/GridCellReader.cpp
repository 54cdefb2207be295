/*
 * Turns a record and a column into a typed cell, formats that cell for display, and orders texts.
 * The binding leads from column to field to table, and the display text builds on the same cell,
 * so both agree on what is blank.
 */
#include "GridCellReader.h"

#include "Decimal4.h"
#include "TMemTable.h"

GridCellReader::GridCellReader(QList<GridColumn> columns, Binding binding)
    : m_columns(std::move(columns)), m_binding(std::move(binding))
{
}

int GridCellReader::fieldOf(int column) const
{
    // A field list shorter than the column list is tolerated: the extra columns simply have no
    // field.
    if (column < 0 || static_cast<std::size_t>(column) >= m_binding.fieldOfColumn.size())
        return TMemTable::kNoField;
    return m_binding.fieldOfColumn[static_cast<std::size_t>(column)];
}

GridCell GridCellReader::cell(int record, int column) const
{
    GridCell c;
    if (column < 0 || column >= m_columns.size())
        return c;
    // Lookup columns are answered before the table and field checks, so they need no field of
    // their own.
    if (m_columns[column].lookup) {
        c.text = m_binding.lookupText ? m_binding.lookupText(column, record) : QStringView();
        c.blank = c.text.isEmpty();
        return c;
    }
    const TMemTable* table = m_binding.table;
    const int field = fieldOf(column);
    if (!table || field == TMemTable::kNoField)
        return c;
    if (field == TMemTable::kRecIdField) {
        c.blank = false;
        c.number = true;
        c.units = static_cast<std::int64_t>(TMemTable::recId(record)) * Decimal4::kUnitsPerOne;
        return c;
    }
    if (table->isNull(record, field))
        return c;
    switch (table->fields()[field].type) {
    case FieldType::Text:
        c.text = table->text(record, field);
        c.blank = c.text.isEmpty();
        break;
    case FieldType::Integer:
        c.blank = false;
        c.number = true;
        // Widened before multiplying, so the product is computed in 64 bits. An integer 7 becomes
        // 7 * kUnitsPerOne, on the same scale as a decimal's units.
        c.units = static_cast<std::int64_t>(table->integer(record, field)) * Decimal4::kUnitsPerOne;
        break;
    case FieldType::Decimal:
        c.blank = false;
        c.number = true;
        c.units = table->decimal(record, field).units();
        break;
    }
    return c;
}

QString GridCellReader::shownText(int record, int column) const
{
    const GridCell c = cell(record, column);
    if (c.blank)
        return {};
    if (!c.number)
        return c.text.toString();
    const TMemTable* table = m_binding.table;
    return m_columns[column].format.format(table->value(record, fieldOf(column)), m_binding.locale);
}

int GridCellReader::compareTexts(QStringView a, QStringView b) const
{
    const int same = a.compare(b, Qt::CaseInsensitive);
    if (same == 0)
        return 0;
    // The collator decides between texts that differ beyond case. If it is absent or calls them
    // equal, the case-insensitive result breaks the tie, so only texts such as "abc" and "ABC"
    // compare as 0.
    const int collated = m_binding.collator ? m_binding.collator->compare(a, b) : 0;
    return collated != 0 ? collated : same;
}
