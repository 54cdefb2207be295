#pragma once

#include "core/GridColumn.h"

#include <QList>
#include <QStringView>

// How a user names a column in text (a filter's text form, a program's
// command-line options): by its caption or by its field name, letter case ignored. A
// caption as written wins over one that differs in letter case, and either
// over a field name. The hidden key columns are never named.
namespace GridColumnNames {

struct Found
{
    int column = -1;         // -1 when no column answers to the name
    bool hiddenKey = false;  // the name is a hidden key column's
};

Found find(const QList<GridColumn>& columns, QStringView name);

}  // namespace GridColumnNames
