#pragma once

#include "SubjectCatalogue.h"

#include <QString>

#include <array>

// One school as the search lists it. No record carries a school key: a school
// is its district, its name and its type, whatever the number of subjects it
// took part in.
struct SchoolEntry
{
    QString name;
    QString districtId;    // its district or city, a level-2 territory code
    QString districtName;  // that territory's name; the code where the territory table lacks it
    QString regionName;    // the name of the district's region, likewise
    int type = 0;          // ScTypeID
    QString typeName;      // the type's name; the number where the type table lacks it
    // Its record in each subject's school-level table, by catalogue index;
    // -1 where it has none.
    std::array<int, kSubjectCount> records{};
};
