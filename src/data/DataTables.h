#pragma once

#include "FieldDef.h"

#include <QAnyStringView>
#include <QList>
#include <QStringView>

#include <vector>

class TDataM;
class TDataSource;
class TMemTable;

// The 28 tables of the data module as data: what each is called, where its
// records come from and which fields it declares. Needs no data module, so
// that tools can read the embedded tables without one.
namespace DataTables {

enum class Kind
{
    Territories,      // mdRegions
    SchoolTypes,      // mdSCType
    SchoolResults,    // one row per school
    DistrictResults,  // one row per district and school type
};

// The fields a table of that kind declares. Both result kinds declare the
// same list; every call returns the same shared list.
const QList<FieldDef>& declaredFields(Kind kind);

struct Entry
{
    const char* name;      // the table's own name, "mdRegions"
    const char* source;    // its data source, "dsRegions"
    const char* resource;  // the resource it loads from, "MDREGIONS"
    Kind kind;
    int records;  // what the embedded resource holds
    int subject;  // index in the SubjectCatalogue; -1 for the two lookup tables
    TMemTable TDataM::*table;
    TDataSource TDataM::*dataSource;
};

// mdRegions, mdSCType, the 13 school-level tables in catalogue order, then
// the 13 district-level tables in catalogue order: the order of loading.
const std::vector<Entry>& inLoadOrder();

// The entry whose table name or resource name is `name`, letter case ignored.
const Entry* find(QAnyStringView name);

}  // namespace DataTables
