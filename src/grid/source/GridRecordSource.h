#pragma once

#include "core/GridColumn.h"
#include "source/GridCellNumber.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <vector>

class TMemTable;

// The first stage of the grid's pipeline: the visible records of the bound
// table, read through the grid's columns. It resolves each column's field in
// the table and a lookup column's texts once per binding, so that the later
// stages (filter, sort, groups, summaries) and the painting read a cell by
// record and column without searching.
//
// Records are load-order indexes of the bound table. The columns are the
// controller's; they must outlive this object and be resolved again when they
// change shape.
class GridRecordSource final
{
public:
    GridRecordSource() = default;
    Q_DISABLE_COPY_MOVE(GridRecordSource)

    // Resolves the columns' fields and lookup texts against `table` (none for
    // a detached grid).
    void resolve(const TMemTable* table, const QList<GridColumn>& columns);
    const TMemTable* table() const { return m_table; }
    const QList<GridColumn>& columns() const { return *m_columns; }

    // The records the table's own filter keeps, in load order; none without
    // an open table.
    std::vector<int> visibleRecords() const;
    int tableRecordCount() const;

    // The column's field in the table: an index, TMemTable::kRecIdField, or
    // TMemTable::kNoField when the table lacks it.
    int fieldOf(int column) const;
    bool isLookup(int column) const { return lookupOf(column) != nullptr; }
    // Whether a column shows numbers of its own: an integer or decimal field
    // of the bound table (or the record id), not looked up.
    bool isNumberColumn(int column) const;

    // The raw value: null, QString, int or Decimal4; a lookup column's key.
    QVariant value(int record, int column) const;
    // The number of a number column's cell (see isNumberColumn); none for a
    // null cell and for any other column.
    GridCellNumber number(int record, int column) const;
    // What the cell shows: the formatted value, or a lookup column's text.
    QString displayText(int record, int column, const QLocale& locale) const;

    // A lookup column's distinct texts, and the index of a record's text
    // among them (-1 for none); for comparing by rank instead of by text.
    const std::vector<QString>& lookupTexts(int column) const;
    int lookupTextIndex(int record, int column) const;

private:
    struct Lookup
    {
        int column = -1;
        std::vector<QString> texts;
        // The records visible at the binding, ascending, and the index into
        // texts of each (-1 for none): as large as what the grid can show.
        std::vector<int> records;
        std::vector<int> textOfRecord;
    };
    const Lookup* lookupOf(int column) const;
    void resolveLookup(int column, const GridLookup& lookup);

    const TMemTable* m_table = nullptr;
    const QList<GridColumn>* m_columns = &m_noColumns;
    QList<GridColumn> m_noColumns;
    std::vector<int> m_fieldOfColumn;
    std::vector<Lookup> m_lookups;
};
