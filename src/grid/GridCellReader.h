#pragma once

#include "GridColumn.h"

#include <QCollator>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <span>

class TMemTable;

// A cell of a record as the user meets it: blank or not, a number or a text.
struct GridCell
{
    bool blank = true;     // null, or an empty text
    bool number = false;   // `units` holds the value (ten-thousandths)
    std::int64_t units = 0;
    QStringView text;      // a text field's text, or a looked-up column's shown text
};

// Reads the cells of a bound table's records through the view's columns,
// for the filters: a looked-up column gives the text it shows, other
// columns the field's value. It also gives a cell's shown text and compares
// texts as the filters and the value lists do.
class GridCellReader final
{
public:
    // The text a looked-up column shows for a record.
    using LookupText = std::function<QStringView(int column, int record)>;

    struct Binding
    {
        const TMemTable* table = nullptr;     // not owned
        std::span<const int> fieldOfColumn;   // per column: its field in `table`, or TMemTable::kNoField
        LookupText lookupText;
        const QCollator* collator = nullptr;  // not owned; case-insensitive
        QLocale locale;                       // of the shown texts
    };

    GridCellReader(QList<GridColumn> columns, Binding binding);

    const QList<GridColumn>& columns() const { return m_columns; }
    const Binding& binding() const { return m_binding; }
    int fieldOf(int column) const;

    GridCell cell(int record, int column) const;
    // The text the grid shows in the cell.
    QString shownText(int record, int column) const;
    // By the collation, letter case ignored; texts the collation holds equal
    // but that differ otherwise stay apart, in code point order.
    int compareTexts(QStringView a, QStringView b) const;

private:
    QList<GridColumn> m_columns;  // shared, not copied
    Binding m_binding;
};
