/*
 * Turns a record and a column into a typed cell that filters can compare, whether the column is a
 * lookup, the record id or a field of the table. Numbers all come out in ten-thousandths, so an
 * integer 3 and a decimal 3.0 both read as 30000. Texts are views and must not be kept beyond a
 * change of the records.
 */
#include "source/GridCellReader.h"

#include "Decimal4.h"
#include "source/GridRecordSource.h"
#include "TMemTable.h"

GridCellReader::GridCellReader(const GridRecordSource& source, const QCollator& collator, QLocale locale)
    : m_source(&source), m_collator(&collator), m_locale(std::move(locale))
{}

const QList<GridColumn>& GridCellReader::columns() const
{
    return m_source->columns();
}

GridCell GridCellReader::cell(int record, int column) const
{
    GridCell c;
    const TMemTable* table = m_source->table();
    // No table or an index out of range gives the default cell, which is blank.
    if (!table || column < 0 || column >= columns().size() || record < 0 || record >= table->recordCount())
        return c;
    if (m_source->isLookup(column)) {
        const int t = m_source->lookupTextIndex(record, column);
        // A negative index means there is no text to show, and the cell stays blank.
        if (t >= 0)
            c.text = m_source->lookupTexts(column)[static_cast<std::size_t>(t)];
        c.blank = c.text.isEmpty();
        return c;
    }
    const int field = m_source->fieldOf(column);
    // This and the record id are settled first, because neither is a field that the table calls
    // below could index.
    if (field == TMemTable::kNoField)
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
        // An empty text counts as blank, just like a null.
        c.blank = c.text.isEmpty();
        break;
    case FieldType::Integer:
        c.blank = false;
        c.number = true;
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
    return m_source->displayText(record, column, m_locale);
}

// Zero only for texts equal but for case. If the collation finds no difference between two others,
// the sign of the first comparison decides, so they stay apart and in a fixed order.
int GridCellReader::compareTexts(QStringView a, QStringView b) const
{
    const int same = a.compare(b, Qt::CaseInsensitive);
    if (same == 0)
        return 0;
    const int collated = m_collator->compare(a, b);
    return collated != 0 ? collated : same;
}
