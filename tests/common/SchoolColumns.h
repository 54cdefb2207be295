#pragma once

#include "GridColumn.h"
#include "GridDisplayFormat.h"

#include <QList>

#include <initializer_list>

class TDataSource;

namespace GridFixtures {

// The columns a school results table shows in the grid tests, in this order:
// a hidden key, the name, the type (its name looked up in `types`, its
// number where `types` is null), the participants and the first percentage,
// in the bands 0, 0, 0, 1 and 2. Each test sets the widths and the rest it
// needs over these.
enum SchoolColumn
{
    SchoolKey,
    SchoolName,
    SchoolType,
    SchoolParticipants,
    SchoolFirstPercent,
};

inline QList<GridColumn> schoolColumns(TDataSource* types)
{
    QList<GridColumn> columns(5);
    columns[SchoolKey].fieldName = QStringLiteral("ID");
    columns[SchoolKey].hiddenKey = true;
    columns[SchoolKey].visible = false;
    columns[SchoolName].caption = QStringLiteral("Назва");
    columns[SchoolName].fieldName = QStringLiteral("SCName");
    columns[SchoolType].caption = QStringLiteral("Тип");
    columns[SchoolType].fieldName = QStringLiteral("ScTypeID");
    if (types)
        columns[SchoolType].lookup = GridLookup{types, QStringLiteral("TypeID"), QStringLiteral("TypeName")};
    columns[SchoolParticipants].caption = QStringLiteral("взяли участь");
    columns[SchoolParticipants].fieldName = QStringLiteral("C");
    columns[SchoolParticipants].band = 1;
    columns[SchoolParticipants].format = GridDisplayFormat::fromMask(u"0");
    columns[SchoolFirstPercent].caption = QStringLiteral("від 100 до 123.5");
    columns[SchoolFirstPercent].fieldName = QStringLiteral("C1Per");
    columns[SchoolFirstPercent].band = 2;
    columns[SchoolFirstPercent].format = GridDisplayFormat::fromMask(u",0.00");
    return columns;
}

// The same without the hidden key, for the tests that number from the name.
inline QList<GridColumn> schoolColumnsWithoutKey(TDataSource* types)
{
    return schoolColumns(types).mid(SchoolName);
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
