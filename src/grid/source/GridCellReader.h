#pragma once

#include "core/GridColumn.h"

#include <QCollator>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <cstdint>

class GridRecordSource;

// A cell of a record as the user meets it: blank or not, a number or a text.
struct GridCell
{
    bool blank = true;    // null, or an empty text
    bool number = false;  // `units` holds the value (ten-thousandths)
    std::int64_t units = 0;
    QStringView text;  // a text field's text, or a looked-up column's shown text
};

// Reads the cells of the bound table's records through the grid's record
// source, for the filters: a looked-up column gives the text it shows, other
// columns the field's value. It also gives a cell's shown text, and compares
// texts as the filters and the value lists do: by the collation, letter case
// ignored, where texts the collation holds equal but that differ otherwise
// than in case stay apart.
//
// It reads the source at each call, so it follows a re-binding; the source
// and the collator must outlive it.
class GridCellReader final
{
public:
    GridCellReader(const GridRecordSource& source, const QCollator& collator, QLocale locale);

    const QList<GridColumn>& columns() const;
    const GridRecordSource& source() const { return *m_source; }
    const QLocale& locale() const { return m_locale; }

    GridCell cell(int record, int column) const;
    // The text the grid shows in the cell.
    QString shownText(int record, int column) const;
    int compareTexts(QStringView a, QStringView b) const;

private:
    const GridRecordSource* m_source;  // not owned
    const QCollator* m_collator;       // not owned; case-insensitive
    QLocale m_locale;
};
