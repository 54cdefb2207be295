/*
 * Builds the constant catalogue of subjects at compile time by joining two sources on the
 * subject's code. kSubjectRows supplies the order, captions, streams and record counts; kBindings
 * supplies the matching members of TDataM and the grid names. subjectOf() joins one row,
 * catalogueOf() does so for every row, and the result initialises SubjectCatalogue with no work
 * left for run time.
 */
#include "SubjectCatalogue.h"

#include "dm.h"
#include "SubjectRows.h"

#include <string_view>
#include <utility>

namespace {

// Where each subject's tables live in the data module, by the subject's code.
// The order, captions, streams and record counts come from the subjects' data
// file; this table only ties a code to the module's members.
struct Binding
{
    struct Members
    {
        // Pointers to members need no TDataM object, which lets the table be constexpr; whoever
        // uses them applies them to a data module.
        TMemTable TDataM::*table;
        TDataSource TDataM::*source;
        const char* tableName;
        const char* sourceName;
    };

    const char* code;
    Members school;
    Members district;
    const char* grid;
    const char* view;
};

// Entries are found by code, so their order here does not affect the catalogue's. The name strings
// repeat the member names exactly, including the mixed spelling of mdEng beside mdENG_A.
constexpr Binding kBindings[] = {
    {"UKR",
     {&TDataM::mdUKR, &TDataM::dsUKR, "mdUKR", "dsUKR"},
     {&TDataM::mdUKR_A, &TDataM::dsUKR_A, "mdUKR_A", "dsUKR_A"},
     "gUKR",
     "gUKRT"},
    {"UHT",
     {&TDataM::mdUHT, &TDataM::dsUHT, "mdUHT", "dsUHT"},
     {&TDataM::mdUHT_A, &TDataM::dsUHT_A, "mdUHT_A", "dsUHT_A"},
     "gUHT",
     "gUHTT"},
    {"MAT",
     {&TDataM::mdMAT, &TDataM::dsMAT, "mdMAT", "dsMAT"},
     {&TDataM::mdMAT_A, &TDataM::dsMAT_A, "mdMAT_A", "dsMAT_A"},
     "gMAT",
     "gMATT"},
    {"PHY",
     {&TDataM::mdPHY, &TDataM::dsPHY, "mdPHY", "dsPHY"},
     {&TDataM::mdPHY_A, &TDataM::dsPHY_A, "mdPHY_A", "dsPHY_A"},
     "gPHY",
     "gPHYT"},
    {"CHM",
     {&TDataM::mdCHM, &TDataM::dsCHM, "mdCHM", "dsCHM"},
     {&TDataM::mdCHM_A, &TDataM::dsCHM_A, "mdCHM_A", "dsCHM_A"},
     "gCHM",
     "gCHMT"},
    {"BIO",
     {&TDataM::mdBIO, &TDataM::dsBIO, "mdBIO", "dsBIO"},
     {&TDataM::mdBIO_A, &TDataM::dsBIO_A, "mdBIO_A", "dsBIO_A"},
     "gBIO",
     "gBIOT"},
    {"GEO",
     {&TDataM::mdGEO, &TDataM::dsGEO, "mdGEO", "dsGEO"},
     {&TDataM::mdGEO_A, &TDataM::dsGEO_A, "mdGEO_A", "dsGEO_A"},
     "gGEO",
     "gGEOT"},
    {"ENG",
     {&TDataM::mdEng, &TDataM::dsEng, "mdEng", "dsEng"},
     {&TDataM::mdENG_A, &TDataM::dsENG_A, "mdENG_A", "dsENG_A"},
     "gENG",
     "gENGT"},
    {"FRE",
     {&TDataM::mdFRE, &TDataM::dsFRE, "mdFRE", "dsFRE"},
     {&TDataM::mdFRE_A, &TDataM::dsFRE_A, "mdFRE_A", "dsFRE_A"},
     "gFRE",
     "gFRET"},
    {"GER",
     {&TDataM::mdGER, &TDataM::dsGER, "mdGER", "dsGER"},
     {&TDataM::mdGER_A, &TDataM::dsGER_A, "mdGER_A", "dsGER_A"},
     "gGER",
     "gGERT"},
    {"SPA",
     {&TDataM::mdSPA, &TDataM::dsSPA, "mdSPA", "dsSPA"},
     {&TDataM::mdSPA_A, &TDataM::dsSPA_A, "mdSPA_A", "dsSPA_A"},
     "gSPA",
     "gSPAT"},
    {"RUS",
     {&TDataM::mdRUS, &TDataM::dsRUS, "mdRUS", "dsRUS"},
     {&TDataM::mdRUS_A, &TDataM::dsRUS_A, "mdRUS_A", "dsRUS_A"},
     "gRUS",
     "gRUST"},
    {"WHT",
     {&TDataM::mdWHT, &TDataM::dsWHT, "mdWHT", "dsWHT"},
     {&TDataM::mdWHT_A, &TDataM::dsWHT_A, "mdWHT_A", "dsWHT_A"},
     "gWHT",
     "gWHTT"},
};

// Joins one level's members with its stream and record count; subjectOf() calls it once for the
// school level and once for the district level.
constexpr Subject::Level level(const Binding::Members& members, const char* stream, int records)
{
    return {members.table, members.source, members.tableName, members.sourceName, stream, records};
}

// A code the data module has no tables for stops the build here.
consteval Subject subjectOf(const SubjectRow& row)
{
    for (const Binding& b : kBindings) {
        // Wrapping the code in a string_view compares the characters; two plain char pointers
        // would compare addresses.
        if (std::string_view(b.code) == row.code)
            return {row.code,
                    row.caption,
                    level(b.school, row.schoolStream, row.schoolRecords),
                    level(b.district, row.districtStream, row.districtRecords),
                    b.grid,
                    b.view};
    }
    // A constant expression cannot reach a throw, so an unmatched code fails compilation and
    // nothing is ever thrown at run time.
    throw "the subjects' data file names a subject the data module has no tables for";
}

// Expands the pack 0, 1, 2 and so on into one subjectOf() call per index, so position i of the
// catalogue describes row i of kSubjectRows.
template <std::size_t... I>
consteval std::array<Subject, kSubjectCount> catalogueOf(std::index_sequence<I...>)
{
    // The outer braces are for std::array, the inner ones for the plain array inside it.
    return {{subjectOf(kSubjectRows[I])...}};
}

// The pack runs from 0 to kSubjectCount - 1, so equal sizes mean that no row is left out.
static_assert(kSubjectRows.size() == kSubjectCount, "the subjects' data file must list every subject once");

}  // namespace

// constinit guarantees initialisation before any dynamic initialiser runs, so static objects in
// other source files can read the catalogue from their constructors.
constinit const std::array<Subject, kSubjectCount> SubjectCatalogue =
    catalogueOf(std::make_index_sequence<kSubjectCount>());
