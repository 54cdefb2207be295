#pragma once

#include <QString>

#include <array>

class TDataM;
class TDataSource;
class TMemTable;

// One test subject: its tab, its two tables with their data sources and
// resources, the records each resource holds, and the names of the grid and
// the grid view that show it. Plain constant data; the tables and sources are
// members of the data module, reached through the member pointers.
struct Subject
{
    struct Level
    {
        TMemTable TDataM::*table;
        TDataSource TDataM::*source;
        const char* tableName;   // "mdUKR", "mdEng", "mdUKR_A"
        const char* sourceName;  // "dsUKR", "dsEng", "dsUKR_A"
        const char* resource;    // "MDUKR", "MDENG", "MDUKR_A"
        int records;             // what the embedded resource holds
    };

    const char* code;     // "UKR"
    const char* caption;  // the tab caption, UTF-8
    Level school;
    Level district;
    const char* grid;  // "gUKR"
    const char* view;  // "gUKRT"

    QString tabCaption() const { return QString::fromUtf8(caption); }
};

inline constexpr int kSubjectCount = 13;

// The subjects in tab order; a subject's index is the position of its tab and
// of its branch in the export.
extern const std::array<Subject, kSubjectCount> SubjectCatalogue;
