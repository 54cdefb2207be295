#include "SubjectCatalogue.h"

#include "dm.h"

namespace {

// Resource names are the table names in upper case; they are spelled out so
// that the catalogue reads as the list of what the executable carries.
constexpr Subject::Level level(TMemTable TDataM::*table, TDataSource TDataM::*source, const char* tableName,
                               const char* sourceName, const char* resource, int records)
{
    return {table, source, tableName, sourceName, resource, records};
}

}  // namespace

constinit const std::array<Subject, kSubjectCount> SubjectCatalogue = {{
    {"UKR", "Українська мова та література",
     level(&TDataM::mdUKR, &TDataM::dsUKR, "mdUKR", "dsUKR", "MDUKR", 11962),
     level(&TDataM::mdUKR_A, &TDataM::dsUKR_A, "mdUKR_A", "dsUKR_A", "MDUKR_A", 1632), "gUKR", "gUKRT"},
    {"UHT", "Історія України",
     level(&TDataM::mdUHT, &TDataM::dsUHT, "mdUHT", "dsUHT", "MDUHT", 11654),
     level(&TDataM::mdUHT_A, &TDataM::dsUHT_A, "mdUHT_A", "dsUHT_A", "MDUHT_A", 1621), "gUHT", "gUHTT"},
    {"MAT", "Математика",
     level(&TDataM::mdMAT, &TDataM::dsMAT, "mdMAT", "dsMAT", "MDMAT", 11672),
     level(&TDataM::mdMAT_A, &TDataM::dsMAT_A, "mdMAT_A", "dsMAT_A", "MDMAT_A", 1620), "gMAT", "gMATT"},
    {"PHY", "Фізика",
     level(&TDataM::mdPHY, &TDataM::dsPHY, "mdPHY", "dsPHY", "MDPHY", 9325),
     level(&TDataM::mdPHY_A, &TDataM::dsPHY_A, "mdPHY_A", "dsPHY_A", "MDPHY_A", 1572), "gPHY", "gPHYT"},
    {"CHM", "Хімія",
     level(&TDataM::mdCHM, &TDataM::dsCHM, "mdCHM", "dsCHM", "MDCHM", 8739),
     level(&TDataM::mdCHM_A, &TDataM::dsCHM_A, "mdCHM_A", "dsCHM_A", "MDCHM_A", 1574), "gCHM", "gCHMT"},
    {"BIO", "Біологія",
     level(&TDataM::mdBIO, &TDataM::dsBIO, "mdBIO", "dsBIO", "MDBIO", 11377),
     level(&TDataM::mdBIO_A, &TDataM::dsBIO_A, "mdBIO_A", "dsBIO_A", "MDBIO_A", 1618), "gBIO", "gBIOT"},
    {"GEO", "Географія",
     level(&TDataM::mdGEO, &TDataM::dsGEO, "mdGEO", "dsGEO", "MDGEO", 10017),
     level(&TDataM::mdGEO_A, &TDataM::dsGEO_A, "mdGEO_A", "dsGEO_A", "MDGEO_A", 1596), "gGEO", "gGEOT"},
    {"ENG", "Англійська мова",
     level(&TDataM::mdEng, &TDataM::dsEng, "mdEng", "dsEng", "MDENG", 8290),
     level(&TDataM::mdENG_A, &TDataM::dsENG_A, "mdENG_A", "dsENG_A", "MDENG_A", 1582), "gENG", "gENGT"},
    {"FRE", "Французька мова",
     level(&TDataM::mdFRE, &TDataM::dsFRE, "mdFRE", "dsFRE", "MDFRE", 361),
     level(&TDataM::mdFRE_A, &TDataM::dsFRE_A, "mdFRE_A", "dsFRE_A", "MDFRE_A", 262), "gFRE", "gFRET"},
    {"GER", "Німецька мова",
     level(&TDataM::mdGER, &TDataM::dsGER, "mdGER", "dsGER", "MDGER", 1186),
     level(&TDataM::mdGER_A, &TDataM::dsGER_A, "mdGER_A", "dsGER_A", "MDGER_A", 662), "gGER", "gGERT"},
    {"SPA", "Іспанська мова",
     level(&TDataM::mdSPA, &TDataM::dsSPA, "mdSPA", "dsSPA", "MDSPA", 74),
     level(&TDataM::mdSPA_A, &TDataM::dsSPA_A, "mdSPA_A", "dsSPA_A", "MDSPA_A", 66), "gSPA", "gSPAT"},
    {"RUS", "Російська мова",
     level(&TDataM::mdRUS, &TDataM::dsRUS, "mdRUS", "dsRUS", "MDRUS", 2462),
     level(&TDataM::mdRUS_A, &TDataM::dsRUS_A, "mdRUS_A", "dsRUS_A", "MDRUS_A", 872), "gRUS", "gRUST"},
    {"WHT", "Всесвітня історія",
     level(&TDataM::mdWHT, &TDataM::dsWHT, "mdWHT", "dsWHT", "MDWHT", 3714),
     level(&TDataM::mdWHT_A, &TDataM::dsWHT_A, "mdWHT_A", "dsWHT_A", "MDWHT_A", 1225), "gWHT", "gWHTT"},
}};
