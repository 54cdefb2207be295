#pragma once

#include <array>

namespace datagen {

// The 13 subjects in tab order, with the record counts their school-level and
// district-level tables hold.
struct SubjectTarget
{
    const char* code;          // result file <code>.tsv
    const char* schoolStream;  // resource names
    const char* districtStream;
    int schools;
    int districtRows;
};

inline constexpr std::array<SubjectTarget, 13> kSubjects = {{
    {"UKR", "MDUKR", "MDUKR_A", 11962, 1632},
    {"UHT", "MDUHT", "MDUHT_A", 11654, 1621},
    {"MAT", "MDMAT", "MDMAT_A", 11672, 1620},
    {"PHY", "MDPHY", "MDPHY_A", 9325, 1572},
    {"CHM", "MDCHM", "MDCHM_A", 8739, 1574},
    {"BIO", "MDBIO", "MDBIO_A", 11377, 1618},
    {"GEO", "MDGEO", "MDGEO_A", 10017, 1596},
    {"ENG", "MDENG", "MDENG_A", 8290, 1582},
    {"FRE", "MDFRE", "MDFRE_A", 361, 262},
    {"GER", "MDGER", "MDGER_A", 1186, 662},
    {"SPA", "MDSPA", "MDSPA_A", 74, 66},
    {"RUS", "MDRUS", "MDRUS_A", 2462, 872},
    {"WHT", "MDWHT", "MDWHT_A", 3714, 1225},
}};

inline constexpr int kBands = 10;
// The largest district-level participant count over all subjects.
inline constexpr int kLargestDistrictCount = 1258;
inline constexpr int kMaxSchoolsPerDistrict = 49;

}  // namespace datagen
