#pragma once

#include "FieldDef.h"

#include <QList>

// The fields a result table declares, as the tests expect them: ID, ParentID,
// SCName, ScTypeID, C1Per … C10Per, C. The school-level tables hold names of
// up to 255 characters, the district-level streams of up to 100.
inline QList<FieldDef> resultFields(int nameSize = 255)
{
    QList<FieldDef> fields{FieldDef::text(QStringLiteral("ID"), 10), FieldDef::text(QStringLiteral("ParentID"), 10),
                           FieldDef::text(QStringLiteral("SCName"), nameSize),
                           FieldDef::integer(QStringLiteral("ScTypeID"))};
    for (int k = 1; k <= 10; ++k)
        fields.append(FieldDef::decimal(QStringLiteral("C%1Per").arg(k)));
    fields.append(FieldDef::integer(QStringLiteral("C")));
    return fields;
}
