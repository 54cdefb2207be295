#pragma once

#include "core/GridColumn.h"
#include "core/GridDisplayFormat.h"

#include <QList>

#include <initializer_list>

class TDataSource;

namespace GridFixtures {

// The columns a school results table shows in the grid tests, in this order:
// a hidden key, the name, the type (its name looked up in `types`, its
// number where `types` is null), the participants and the first percentage,
// in the bands 0, 0, 0, 1 and 2. Each test sets the widths and the rest it
// needs over these.
//
// Their indexes as the tests name them: a test that appends a second
// percentage has it at Keyed::SecondPercent. A test brings in the set its
// columns follow with a using-directive.
namespace Keyed {
enum Column
{
    Key,
    Name,
    Type,
    Participants,
    FirstPercent,
    SecondPercent,
};
}  // namespace Keyed

// The indexes of schoolColumnsWithoutKey().
namespace Unkeyed {
enum Column
{
    Name,
    Type,
    Participants,
    FirstPercent,
};
}  // namespace Unkeyed

inline QList<GridColumn> schoolColumns(TDataSource* types)
{
    QList<GridColumn> columns(5);
    columns[Keyed::Key].fieldName = QStringLiteral("ID");
    columns[Keyed::Key].hiddenKey = true;
    columns[Keyed::Key].visible = false;
    columns[Keyed::Name].caption = QStringLiteral("Назва");
    columns[Keyed::Name].fieldName = QStringLiteral("SCName");
    columns[Keyed::Type].caption = QStringLiteral("Тип");
    columns[Keyed::Type].fieldName = QStringLiteral("ScTypeID");
    if (types)
        columns[Keyed::Type].lookup = GridLookup{types, QStringLiteral("TypeID"), QStringLiteral("TypeName")};
    columns[Keyed::Participants].caption = QStringLiteral("взяли участь");
    columns[Keyed::Participants].fieldName = QStringLiteral("C");
    columns[Keyed::Participants].band = 1;
    columns[Keyed::Participants].format = GridDisplayFormat::fromMask(u"0");
    columns[Keyed::FirstPercent].caption = QStringLiteral("від 100 до 123.5");
    columns[Keyed::FirstPercent].fieldName = QStringLiteral("C1Per");
    columns[Keyed::FirstPercent].band = 2;
    columns[Keyed::FirstPercent].format = GridDisplayFormat::fromMask(u",0.00");
    return columns;
}

// The same without the hidden key, for the tests that number from the name.
inline QList<GridColumn> schoolColumnsWithoutKey(TDataSource* types)
{
    return schoolColumns(types).mid(Keyed::Name);
}

// Fixes the widths of the first columns, each column's least width with it,
// so that the layout the test looks at is its own and not the view's fit.
inline void setWidths(QList<GridColumn>& columns, std::initializer_list<int> widths)
{
    qsizetype i = 0;
    for (const int width : widths) {
        columns[i].width = width;
        columns[i].minWidth = width;
        ++i;
    }
}

}  // namespace GridFixtures
