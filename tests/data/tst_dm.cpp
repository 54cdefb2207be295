/*
 * Tests the data module: its tables, their loading from a resource source, and the filter that
 * shows only the results of the current territory. Most tests build small streams with
 * DataFixtures, load them into a fresh TDataM, set TerritoryLevel and the current record of
 * mdRegions, call UpdateFilters and compare the visible RecIds. The level is shared by the whole
 * process and is reset before each test. Others check the pictures, and the tables linked into the
 * executable where the build has them; those are skipped otherwise.
 */
#include "DataFixtures.h"
#include "dm.h"
#include "Pictures.h"
#include "texts/GridTextRegistry.h"

#include <QResource>
#include <QTest>

#include <cstdlib>

#include <map>
#include <set>

using DataFixtures::Resources;

// Lets a list of RecIds be a column of a data-driven test.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// The fixture's territories: the country, two regions with their cities, and
// two records with null codes that the embedded data never holds.
const QList<DataFixtures::Territory> kTerritories = {
    {"0000000000", nullptr, "УКРАЇНА"},
    {"0100000000", "0000000000", "Автономна Республіка Крим"},
    {"0110100000", "0100000000", "м.Сімферополь"},
    {"0110200000", "0100000000", "м.Алушта"},
    {"0500000000", "0000000000", "Вінницька область"},
    {"0510100000", "0500000000", "м.Вінниця"},
    {nullptr, "0100000000", "без коду"},
    {nullptr, nullptr, "без кодів"},
};

// Ten equal bands of 10 percent, which add up to 100. It is a macro because a braced list can
// initialise the array member of a row in place, which a variable could not.
#define PCT10                                                                                                          \
    {                                                                                                                  \
        "10.0000", "10.0000", "10.0000", "10.0000", "10.0000", "10.0000", "10.0000", "10.0000", "10.0000", "10.0000"   \
    }

// Result rows, RecId 1..7; 4 has no ParentID, 5 no ID, 7 holds the texts a
// null territory code reads as.
const QList<DataFixtures::Result> kResults = {
    {"0110100000", "0100000000", "Сімферопольська гімназія №1", 8, 30, PCT10},
    {"0110200000", "0100000000", "Алуштинська школа №2", 1, 20, PCT10},
    {"0510100000", "0500000000", "Вінницький ліцей №7", 9, 40, PCT10},
    {"0110100000", nullptr, "школа без області", 1, 10, PCT10},
    {nullptr, "0100000000", "школа без району", 1, 10, PCT10},
    {"0110100000", "0100000000", "Сімферопольська школа №3", 1, 50, PCT10},
    {"0", "0", "нульові коди", 1, 10, PCT10},
};

// Every one of the 28 tables, from the small fixtures above.
Resources allFixtures(const QList<DataFixtures::Territory>& territories = kTerritories,
                      const QList<DataFixtures::Result>& results = kResults)
{
    // Each subject gets the same rows, in the encoding of its level: code 8 for the school table
    // and code 24 for the district table. A test can therefore expect the same RecIds from any
    // result table.
    Resources r;
    r.add(QStringLiteral("MDREGIONS"), DataFixtures::territories(territories));
    r.add(QStringLiteral("MDSCTYPE"), DataFixtures::schoolTypes());
    for (const Subject& s : SubjectCatalogue) {
        r.add(QLatin1String(s.school.resource), DataFixtures::results(8, results));
        r.add(QLatin1String(s.district.resource), DataFixtures::results(24, results));
    }
    return r;
}

// Beside the fixtures above: territories coded with the text a null record
// key reads as, and result rows of one district spread over the whole table.
QList<DataFixtures::Territory> scatteredTerritories()
{
    QList<DataFixtures::Territory> t = kTerritories;
    // These three become records 8 to 10 of mdRegions, after the eight of kTerritories.
    t.append({"-1", "0000000000", "мінус один"});
    t.append({"-1", "-1", "двічі мінус один"});
    t.append({"0510100000", "-1", "м.Вінниця без області"});
    return t;
}

QList<DataFixtures::Result> scatteredResults()
{
    QList<DataFixtures::Result> r = kResults;
    // The appended rows get RecIds 8 to 13. District 0110100000 with its region now stands at
    // RecIds 1, 6 and 10, so an index that assumed neighbouring rows would lose some.
    r.append({"0510100000", "0500000000", "Вінницька школа №9", 1, 12, PCT10});
    r.append({"-1", "-1", "мінусові коди", 1, 10, PCT10});
    r.append({"0110100000", "0100000000", "Сімферопольська школа №40", 1, 11, PCT10});
    r.append({"0510100000", "-1", "школа з мінусовою областю", 1, 10, PCT10});
    // Null in both keys: neither the territories coded 0 nor those coded -1 may be confused with
    // it by the index alone, since the predicate is the judge.
    r.append({nullptr, nullptr, "школа без кодів", 1, 10, PCT10});
    r.append({"0110200000", "0100000000", "Алуштинська школа №5", 1, 20, PCT10});
    return r;
}

// The depth of a territory record as the tree shows it in the shipped data:
// the country, a region under it, a district under a region.
int depthOf(const TMemTable& regions, int record)
{
    // Field 1 is ParentID, and a null one marks the country. A region names the country's code
    // there; a record with another parent counts as a district.
    if (regions.isNull(record, 1))
        return 0;
    return regions.text(record, 1) == u"0000000000" ? 1 : 2;
}

// A stream whose only field name is 256 bytes long, NUL included.
QByteArray damagedStream()
{
    TableStreamWriter w;
    w.addField(QByteArray(255, 'N'), 1, 10);
    return w.bytes();
}

QList<int> visibleRecIds(const TMemTable& table)
{
    // Turns record indexes, which count from 0, into RecIds, which count from 1, in the order the
    // table shows them.
    QList<int> ids;
    for (const int r : table.visibleRecords())
        ids.append(TMemTable::recId(r));
    return ids;
}

int loadOrderIndex(const char* name)
{
    // The comparison respects letter case, so callers pass the table's own spelling, such as
    // mdGEO. An unknown name gives -1.
    const auto& tables = DataTables::inLoadOrder();
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (qstrcmp(tables[i].name, name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// The checks of the shipped tables run where the test links them; linked,
// they must be found, or the build dropped them.
#ifdef VERK_LINKS_STREAMS
#define REQUIRE_EMBEDDED_TABLES()                                                                                      \
    QVERIFY2(TableResources::embedded().find(u"MDREGIONS").has_value(), "the linked tables are not found")
#else
// A macro and not a function, because the skip or failure has to return from the test that uses
// it.
#define REQUIRE_EMBEDDED_TABLES() QSKIP("this build links no tables")
#endif

}  // namespace

class tst_dm final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. Without it a level set by
    // one test would decide what the next one sees after loading.
    void init() { TerritoryLevel = 0; }

    void creationLeavesEveryTableClosedAndEmpty();
    void creationInstallsComponentTexts();
    void loadAllOpensAndFiltersTheResultTables();
    void readingBegunBeforehandIsTakenByTheLoadOfTheSameResources();
    void filterIsTheFilterOfEveryResultTable();
    void filter_data();
    void filter();
    void filterReadsKeysByNameInOtherTables();
    void indexKeepsWhatThePredicateKeeps_data();
    void indexKeepsWhatThePredicateKeeps();
    void decimals_data();
    void decimals();
    void missingResourceLeavesTheTableEmpty();
    void damagedResourceRaises_data();
    void damagedResourceRaises();
    void pictures_data();
    void pictures();

    void resourcesFoundIgnoringCase_data();
    void resourcesFoundIgnoringCase();
    void embeddedLookupIgnoresCase_data();
    void embeddedLookupIgnoresCase();
    void embeddedTablesHoldTheirRecords();
    void embeddedTerritories();
    void embeddedResults();
};

void tst_dm::creationLeavesEveryTableClosedAndEmpty()
{
    TDataM dm;
    // Constructing a module makes it the one the global pointer names.
    QCOMPARE(DataM, &dm);
    QCOMPARE(DataTables::inLoadOrder().size(), std::size_t(28));
    // Collects addresses, to prove at the end that the 28 entries name 28 different tables and
    // that no member is listed twice.
    std::set<const TMemTable*> distinct;
    for (const DataTables::Entry& e : DataTables::inLoadOrder()) {
        // The entries hold pointers to members, which are applied to this module to reach its own
        // table and source.
        TMemTable& t = dm.*e.table;
        distinct.insert(&t);
        QCOMPARE(t.name(), QLatin1String(e.name));
        QCOMPARE(dm.table(QLatin1String(e.name)), &t);
        QVERIFY(!t.Active());
        QCOMPARE(t.recordCount(), 0);
        // A closed table already has its fields, so they can be looked up before any stream is
        // read.
        QCOMPARE(t.fields().size(), DataTables::declaredFields(e.kind).size());
        TDataSource* source = dm.dataSource(QLatin1String(e.source));
        QVERIFY(source);
        QCOMPARE(source, &(dm.*e.dataSource));
        QCOMPARE(source->objectName(), QLatin1String(e.source));
        QCOMPARE(source->DataSet(), &t);
        // The resource name is the table name in upper case: mdEng_A style names and MDENG_A style
        // names differ in nothing else.
        QCOMPARE(QString::fromLatin1(e.resource), t.name().toUpper());
    }
    QCOMPARE(distinct.size(), std::size_t(28));
    // Lookup by name ignores case, and an unknown name gives a null pointer instead of an error.
    QCOMPARE(dm.table(u"mdeng"), &dm.mdEng);
    QCOMPARE(dm.table(u"mdNone"), nullptr);
}

void tst_dm::creationInstallsComponentTexts()
{
    // The registry is shared by the process and an earlier test's module may have changed it, so
    // the built-in texts are put back first. Otherwise the check could pass without this
    // construction doing anything.
    GridTextRegistry::restoreBuiltIns();
    TDataM dm;
    QVERIFY(GridTextRegistry::text(GridText::NoDataToDisplay) != GridTextRegistry::builtIn(GridText::NoDataToDisplay));
}

void tst_dm::loadAllOpensAndFiltersTheResultTables()
{
    const Resources fixtures = allFixtures();
    TDataM dm;
    dm.loadAllTables(fixtures);
    QCOMPARE(dm.mdRegions.recordCount(), kTerritories.size());
    // Territories and school types are loaded without a filter, so all their records are visible,
    // the ones with null codes included.
    QCOMPARE(dm.mdRegions.visibleCount(), kTerritories.size());
    QVERIFY(!dm.mdRegions.Filtered());
    QCOMPARE(dm.mdSCType.visibleCount(), 2);
    QVERIFY(!dm.mdSCType.Filtered());
    for (int s = 0; s < kSubjectCount; ++s) {
        // Both levels are walked together, because loading must leave them in the same state:
        // open, filtered and filled.
        for (TMemTable* t : {&dm.schoolTable(s), &dm.districtTable(s)}) {
            QVERIFY2(t->Active(), qPrintable(t->name()));
            QVERIFY(t->Filtered());
            QCOMPARE(t->recordCount(), kResults.size());
            QCOMPARE(t->visibleCount(), 0);  // level 0 hides every result
        }
    }
}

void tst_dm::readingBegunBeforehandIsTakenByTheLoadOfTheSameResources()
{
    const Resources fixtures = allFixtures();
    Resources regionsOnly;
    // This source serves a copy of the territory stream and nothing else, so the number of records
    // in mdUKR later tells which source was read.
    regionsOnly.add(QStringLiteral("mdRegions"), fixtures.find(u"mdRegions")->toByteArray());
    TDataM dm;
    // Reading begins from a source without mdUKR. If the load took these results, mdUKR would be
    // empty instead of holding the seven fixture rows.
    dm.beginReading(regionsOnly);
    dm.loadAllTables(fixtures);  // other resources: read anew, all of them
    QCOMPARE(dm.mdRegions.recordCount(), kTerritories.size());
    QCOMPARE(dm.mdUKR.recordCount(), kResults.size());

    // The same resources: the load takes what was read, so a stream added
    // after the reading began is not among them.
    TDataM early;
    early.beginReading(regionsOnly);
    regionsOnly.add(QStringLiteral("mdUKR"), fixtures.find(u"mdUKR")->toByteArray());
    early.loadAllTables(regionsOnly);
    QCOMPARE(early.mdRegions.recordCount(), kTerritories.size());
    // Zero records prove that the early reading was used: a fresh one would have found the stream
    // added in between.
    QCOMPARE(early.mdUKR.recordCount(), 0);
    // Taken once: the next load of the same resources reads them again.
    early.loadAllTables(fixtures);
    QCOMPARE(early.mdUKR.recordCount(), kResults.size());
}

void tst_dm::filterIsTheFilterOfEveryResultTable()
{
    const Resources fixtures = allFixtures();
    TDataM dm;
    dm.loadAllTables(fixtures);
    // Level 1 compares a row's ParentID with the ID of the current territory.
    TerritoryLevel = 1;
    QVERIFY(dm.mdRegions.setCurrentRecord(1));  // Автономна Республіка Крим
    for (int s = 0; s < kSubjectCount; ++s) {
        for (TMemTable* t : {&dm.schoolTable(s), &dm.districtTable(s)}) {
            // Evaluates the filter again for the level and territory just set, before the visible
            // rows are read.
            t->UpdateFilters();
            // Region 0100000000 is the ParentID of rows 1, 2, 5 and 6. Row 5 stays although its ID
            // is null, as this level does not look at it; row 4 has no ParentID and goes.
            QCOMPARE(visibleRecIds(*t), QList<int>({1, 2, 5, 6}));
        }
    }
    // The school types must not react to the territory, even when asked to filter again.
    dm.mdSCType.UpdateFilters();
    QCOMPARE(dm.mdSCType.visibleCount(), 2);
}

void tst_dm::filter_data()
{
    // What the rows below rest on: level 0 keeps nothing, level 1 matches ParentID against the
    // territory's ID, and level 2 matches both ID and ParentID.
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("territory");  // record of mdRegions; -1: the table is closed
    QTest::addColumn<QList<int>>("kept");

    QTest::newRow("country at level 0") << 0 << 0 << QList<int>{};
    QTest::newRow("region at level 0") << 0 << 1 << QList<int>{};
    QTest::newRow("region") << 1 << 1 << QList<int>{1, 2, 5, 6};
    QTest::newRow("other region") << 1 << 4 << QList<int>{3};
    // No result row names the country as its parent.
    QTest::newRow("country at level 1") << 1 << 0 << QList<int>{};
    // Row 4 has the city's ID but a null ParentID, so matching the ID alone is not enough and only
    // 1 and 6 remain.
    QTest::newRow("city") << 2 << 2 << QList<int>{1, 6};
    QTest::newRow("other city") << 2 << 5 << QList<int>{3};
    // A region's ID stands in the rows' ParentID and never in their ID, so the pair does not
    // match.
    QTest::newRow("region at level 2") << 2 << 1 << QList<int>{};
    // Record 6 has a null ID, which reads as 0 and matches row 7, whose ParentID is the text 0.
    // Row 4, with a null ParentID, is not matched: a null in a result row does not read as 0.
    QTest::newRow("null territory ID reads 0, level 1") << 1 << 6 << QList<int>{7};
    // The ID reads 0 but the ParentID is 0100000000. Row 7 has the first without the second, and
    // row 5 has the second with a null ID, so nothing is left.
    QTest::newRow("null territory ID, level 2") << 2 << 6 << QList<int>{};
    QTest::newRow("null territory ID and ParentID, level 2") << 2 << 7 << QList<int>{7};
    // A closed territory table behaves like a record with both codes null: the keys read 0 and row
    // 7 is kept at either level.
    QTest::newRow("no territory record, level 1") << 1 << -1 << QList<int>{7};
    QTest::newRow("no territory record, level 2") << 2 << -1 << QList<int>{7};
    // The city would keep rows 1 and 6 at level 2; a level with no rule of its own keeps none.
    QTest::newRow("level out of range") << 3 << 2 << QList<int>{};
}

void tst_dm::filter()
{
    QFETCH(int, level);
    QFETCH(int, territory);
    QFETCH(QList<int>, kept);

    Resources fixtures;
    fixtures.add(QStringLiteral("MDREGIONS"), DataFixtures::territories(kTerritories));
    fixtures.add(QStringLiteral("MDUKR"), DataFixtures::results(8, kResults));
    // One school table and one district table are enough here; the remaining tables have no stream
    // and stay empty.
    fixtures.add(QStringLiteral("MDWHT_A"), DataFixtures::results(24, kResults));
    TDataM dm;
    dm.loadAllTables(fixtures);
    // Closing the table is how the row with -1 gets a state without any current territory.
    if (territory < 0)
        dm.mdRegions.Close();
    else
        QVERIFY(dm.mdRegions.setCurrentRecord(territory));
    TerritoryLevel = level;
    for (TMemTable* t : {&dm.mdUKR, &dm.mdWHT_A}) {
        t->UpdateFilters();
        QCOMPARE(visibleRecIds(*t), kept);
    }
}

void tst_dm::filterReadsKeysByNameInOtherTables()
{
    // A table of another layout: the keys stand elsewhere and in other case.
    TMemTable other(QStringLiteral("other"),
                    {FieldDef::integer(QStringLiteral("C")), FieldDef::text(QStringLiteral("parentid"), 10),
                     FieldDef::text(QStringLiteral("id"), 10)});
    TableStreamWriter w;
    // The stream declares the names in upper or mixed case while the table has parentid and id, so
    // loading and filtering both have to match names without regard to case.
    w.addField("C", 3, 4);
    w.addField("ParentID", 1, 10);
    w.addField("ID", 1, 10);
    const char* rows[][2] = {{"0100000000", "0110100000"}, {"0100000000", "0110200000"}, {"0500000000", "0510100000"}};
    for (const auto& row : rows) {
        w.writeInteger(1);
        w.writeText(QString::fromLatin1(row[0]));
        w.writeText(QString::fromLatin1(row[1]));
    }
    other.LoadFromStream(w.bytes());

    Resources fixtures;
    fixtures.add(QStringLiteral("MDREGIONS"), DataFixtures::territories(kTerritories));
    TDataM dm;
    dm.loadAllTables(fixtures);
    QVERIFY(dm.mdRegions.setCurrentRecord(3));  // м.Алушта
    // The module's own handler is hung on a table it does not own. It must find the key fields by
    // name, since in this table they are fields of other positions than in a result table.
    other.setOnFilterRecord([&dm](TMemTable& t, bool& accept) { dm.mdUKRFilterRecord(t, accept); });
    TerritoryLevel = 2;
    // Switched on last, once the handler, the level and the territory are in place, so that the
    // first evaluation already sees them.
    other.setFiltered(true);
    // Only the second row has both keys of м.Алушта, 0110200000 and 0100000000.
    QCOMPARE(visibleRecIds(other), QList<int>{2});
}

void tst_dm::indexKeepsWhatThePredicateKeeps_data()
{
    QTest::addColumn<bool>("shipped");
    QTest::newRow("scattered fixtures") << false;
    QTest::newRow("shipped tables") << true;
}

void tst_dm::indexKeepsWhatThePredicateKeeps()
{
    // One module filters through its territory indexes; the other offers
    // every record to the predicate, the definition of what a view shows.
    QFETCH(bool, shipped);
    if (shipped)
        REQUIRE_EMBEDDED_TABLES();
    const Resources fixtures = allFixtures(scatteredTerritories(), scatteredResults());
    // A reference, so the chosen source is used in place; the fixtures are built in either case
    // and outlive both modules.
    const TableResources& resources = shipped ? TableResources::embedded() : fixtures;
    TDataM indexed;
    TDataM scanned;
    indexed.loadAllTables(resources);
    scanned.loadAllTables(resources);
    for (int s = 0; s < kSubjectCount; ++s) {
        // Taking the candidates away makes this module test each record with the predicate, which
        // gives the expected answer for the other one.
        scanned.schoolTable(s).setFilterCandidates({});
        scanned.districtTable(s).setFilterCandidates({});
    }
    QVERIFY(indexed.mdRegions.recordCount() > 0);

    int kept = 0;
    for (int territory = 0; territory < indexed.mdRegions.recordCount(); ++territory) {
        // Both modules must stand on the same territory, as each has its own mdRegions and its own
        // current record.
        QVERIFY(indexed.mdRegions.setCurrentRecord(territory));
        QVERIFY(scanned.mdRegions.setCurrentRecord(territory));
        // The shipped data at the depth its tree gives; the fixtures at every level.
        const QList<int> levels = shipped ? QList<int>{depthOf(indexed.mdRegions, territory)} : QList<int>{0, 1, 2};
        // For the fixtures this makes 11 territories at 3 levels over 26 result tables, 858
        // comparisons.
        for (const int level : levels) {
            TerritoryLevel = level;
            for (int s = 0; s < kSubjectCount; ++s) {
                for (const bool school : {true, false}) {
                    TMemTable& a = school ? indexed.schoolTable(s) : indexed.districtTable(s);
                    TMemTable& b = school ? scanned.schoolTable(s) : scanned.districtTable(s);
                    a.UpdateFilters();
                    b.UpdateFilters();
                    // Compared by hand so that a failure names the table, the territory and the
                    // level, which the plain macro would not show.
                    if (a.visibleRecords() != b.visibleRecords())
                        QFAIL(
                            qPrintable(QStringLiteral("%1, territory record %2, level %3: %4 records kept, %5 expected")
                                           .arg(a.name())
                                           .arg(territory)
                                           .arg(level)
                                           .arg(a.visibleCount())
                                           .arg(b.visibleCount())));
                    // The same visible rows are not enough: filtering must also leave both tables
                    // on the same current record.
                    QCOMPARE(a.currentRecord(), b.currentRecord());
                    kept += a.visibleCount();
                }
            }
        }
    }
    // Guards against a hollow success, in which both modules agree only because neither ever shows
    // a row.
    QVERIFY(kept > 0);
    // Shows that the indexed module did hold indexes, and was not scanning like the other one.
    QVERIFY(indexed.territoryIndexBytes() > 0);
}

void tst_dm::decimals_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("read");

    // The stream holds 12 places and the table reads 4. The dropped part 66666666 is over half, so
    // 41.6666 becomes 41.6667.
    QTest::newRow("12 places, rounded up") << 24 << QByteArray("41.666666666666") << QStringLiteral("41.6667");
    QTest::newRow("12 places, over half") << 24 << QByteArray("8.765652951699") << QStringLiteral("8.7657");
    // The dropped digit is exactly half a unit of the fourth place, and the value stays at 3.9062
    // instead of going to 3.9063.
    QTest::newRow("exactly half, down") << 24 << QByteArray("3.90625") << QStringLiteral("3.9062");
    QTest::newRow("district zero") << 24 << QByteArray("0.00") << QStringLiteral("0.0000");
    // Without a decimal point the scale is 0, and the three digits are padded to 0100 to make an
    // even count.
    QTest::newRow("district hundred") << 24 << QByteArray("100") << QStringLiteral("100.0000");
    QTest::newRow("school level as stored") << 8 << QByteArray("6.5217") << QStringLiteral("6.5217");
}

void tst_dm::decimals()
{
    QFETCH(int, code);
    QFETCH(QByteArray, stored);
    QFETCH(QString, read);

    DataFixtures::Result row{"0110100000", "0100000000", "м.Сімферополь", 1, 12, PCT10};
    // The row only borrows this pointer, so the fetched bytes have to live until the stream has
    // been written from it, two lines down.
    row.percent[0] = stored.constData();
    Resources fixtures;
    fixtures.add(QStringLiteral("MDMAT_A"), DataFixtures::results(code, {row}));
    TDataM dm;
    // Loads a single table without the rest of the module. The source is asked for mdMAT_A
    // although the stream was added as MDMAT_A.
    TDataM::LoadMDData(fixtures, QStringLiteral("mdMAT_A"), dm.mdMAT_A);
    QCOMPARE(dm.mdMAT_A.recordCount(), 1);
    const int c1 = dm.mdMAT_A.fieldIndex(u"C1Per");
    QCOMPARE(dm.mdMAT_A.decimal(0, c1).toString(), read);
    // The neighbouring percentage keeps its fixture value, so the decimals are read from their own
    // fields and do not run into each other.
    QCOMPARE(dm.mdMAT_A.decimal(0, dm.mdMAT_A.fieldIndex(u"C2Per")).toString(), QStringLiteral("10.0000"));
    QCOMPARE(dm.mdMAT_A.integer(0, dm.mdMAT_A.fieldIndex(u"C")), 12);
}

void tst_dm::missingResourceLeavesTheTableEmpty()
{
    Resources fixtures = allFixtures();
    // One table of each level is taken away, for two different subjects, so that the counterpart
    // of each can be checked below.
    fixtures.remove(QStringLiteral("MDUKR"));
    fixtures.remove(QStringLiteral("MDSPA_A"));
    TDataM dm;
    dm.loadAllTables(fixtures);
    for (TMemTable* t : {&dm.mdUKR, &dm.mdSPA_A}) {
        // A table without a stream is still opened, and differs from a loaded one only in having
        // no records.
        QVERIFY(t->Active());
        QCOMPARE(t->recordCount(), 0);
    }
    QCOMPARE(dm.mdUKR_A.recordCount(), kResults.size());
    QCOMPARE(dm.mdSPA.recordCount(), kResults.size());

    // A loaded table keeps its records when its resource is missing.
    TDataM::LoadMDData(fixtures, QStringLiteral("mdUKR"), dm.mdUKR_A);
    QCOMPARE(dm.mdUKR_A.recordCount(), kResults.size());
    QVERIFY(dm.mdUKR_A.Filtered());
}

void tst_dm::damagedResourceRaises_data()
{
    QTest::addColumn<QByteArray>("damaged");
    QTest::addColumn<bool>("readBeforehand");  // beginReading, as the viewer's start does
    // Three places in the load order, each with and without reading ahead, because the error must
    // come out the same way in both cases.
    for (const bool beforehand : {false, true}) {
        const char* how = beforehand ? ", read beforehand" : "";
        QTest::addRow("first%s", how) << QByteArray("mdRegions") << beforehand;
        QTest::addRow("school level%s", how) << QByteArray("mdGEO") << beforehand;
        QTest::addRow("last%s", how) << QByteArray("mdWHT_A") << beforehand;
    }
}

void tst_dm::damagedResourceRaises()
{
    QFETCH(QByteArray, damaged);
    QFETCH(bool, readBeforehand);
    Resources fixtures = allFixtures();
    // Names are folded when added, so this replaces the sound stream of the same table instead of
    // standing beside it.
    fixtures.add(QString::fromLatin1(damaged).toUpper(), damagedStream());
    TDataM dm;
    if (readBeforehand)
        dm.beginReading(fixtures);
    // When reading began earlier, the damage must still surface here, from the load, and not from
    // beginReading.
    QVERIFY_THROWS_EXCEPTION(TableDataError, dm.loadAllTables(fixtures));

    const int failed = loadOrderIndex(damaged.constData());
    // A misspelt table name would give -1 and turn the loop below into a check that nothing was
    // loaded.
    QVERIFY(failed >= 0);
    const auto& tables = DataTables::inLoadOrder();
    // The load goes in order and stops at the damaged table: those before it keep their records,
    // it has none itself, and those after it were never opened.
    for (int i = 0; i < static_cast<int>(tables.size()); ++i) {
        const TMemTable& t = dm.*tables[static_cast<std::size_t>(i)].table;
        if (i < failed)
            QVERIFY2(t.recordCount() > 0, qPrintable(t.name()));
        else if (i > failed)
            QVERIFY2(!t.Active() && t.recordCount() == 0, qPrintable(t.name()));
        else
            QCOMPARE(t.recordCount(), 0);
    }
}

void tst_dm::pictures_data()
{
    // A point of each picture and what it must show there, on the 16 grid.
    QTest::addColumn<int>("index");  // the image list's index; 3 the window icon
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("shows");

    QTest::newRow("door: frame blue") << 0 << QPoint(13, 8) << "blue";
    QTest::newRow("door: hill green") << 0 << QPoint(10, 13) << "green";
    QTest::newRow("door: corner clear") << 0 << QPoint(15, 0) << "clear";
    QTest::newRow("export: badge green") << 1 << QPoint(1, 12) << "green";
    QTest::newRow("export: X white") << 1 << QPoint(5, 9) << "white";
    QTest::newRow("export: page white") << 1 << QPoint(12, 14) << "white";
    QTest::newRow("export: corner clear") << 1 << QPoint(0, 0) << "clear";
    QTest::newRow("info: diamond blue") << 2 << QPoint(4, 8) << "blue";
    QTest::newRow("info: letter white") << 2 << QPoint(8, 9) << "white";
    QTest::newRow("info: corner clear") << 2 << QPoint(0, 0) << "clear";
    QTest::newRow("icon: blue bar") << 3 << QPoint(4, 11) << "blue";
    QTest::newRow("icon: gold bar") << 3 << QPoint(7, 6) << "gold";
    QTest::newRow("icon: red bar") << 3 << QPoint(11, 9) << "red";
    QTest::newRow("icon: page white") << 3 << QPoint(4, 3) << "white";
}

void tst_dm::pictures()
{
    QFETCH(int, index);
    QFETCH(QPoint, at);
    QFETCH(QString, shows);

    // Holds the pictures 0 to 2; index 3 in the data rows stands for the window icon, which comes
    // from elsewhere.
    const ImageList list;
    for (const int size : {16, 32}) {
        const QImage image = index < 3 ? list.image(index, size) : Pictures::windowIcon(size);
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(image.hasAlphaChannel());
        // Scales a point of the 16 grid to the picture's size. At 16 it stays as it is; at 32 the
        // point (13, 8) becomes (26, 16) and then (27, 17), which lies within the doubled cell.
        const QColor c = image.pixelColor(at * size / 16 + QPoint(size / 32, size / 32));
        // Colours are judged by the distance between channels, not by exact values: red 40, green
        // 90, blue 120 passes as blue, since 120 is over 40 + 60 and over 90 + 20.
        const int r = c.red(), g = c.green(), b = c.blue();
        bool matches = false;
        // A clear point needs an alpha of exactly 0. The other colours need at least 200, so a
        // faint edge pixel does not pass for a colour.
        if (shows == QLatin1String("clear"))
            matches = c.alpha() == 0;
        else if (c.alpha() < 200)
            matches = false;
        else if (shows == QLatin1String("white"))
            matches = r > 220 && g > 220 && b > 220;
        else if (shows == QLatin1String("blue"))
            matches = b > r + 60 && b > g + 20;
        else if (shows == QLatin1String("green"))
            matches = g > r + 40 && g > b + 40;
        else if (shows == QLatin1String("red"))
            matches = r > g + 100 && r > b + 100;
        else if (shows == QLatin1String("gold"))
            matches = r > 180 && g > 120 && b < 80;
        QVERIFY2(matches, qPrintable(QStringLiteral("size %1: %2").arg(size).arg(c.name(QColor::HexArgb))));
    }
    // An index past the last picture gives a null image, and the window icon is not part of the
    // list.
    QVERIFY(list.image(3).isNull());
    // The icon carries both sizes tested above, and no more.
    QCOMPARE(list.icon(1).availableSizes().size(), 2);
}

// --- the tables linked into the executable ---

void tst_dm::resourcesFoundIgnoringCase_data()
{
    // The test carries two resources of its own beside any shipped tables.
    QTest::addColumn<QString>("name");
    // The exact name in the resource tree, needed because the QResource path used for comparison
    // respects letter case.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("compressed");
    QTest::newRow("as stored") << QStringLiteral("MDLOOKUP") << QStringLiteral("MDLOOKUP") << false;
    QTest::newRow("mixed case") << QStringLiteral("mdLookUp") << QStringLiteral("MDLOOKUP") << false;
    QTest::newRow("compressed, lower case") << QStringLiteral("mdpacked") << QStringLiteral("MDPACKED") << true;
}

void tst_dm::resourcesFoundIgnoringCase()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(bool, compressed);
    const QResource resource(QStringLiteral(":/tables/") + stored);
    QVERIFY(resource.isValid());
    // Checks the test's own resource first: if the build stored it the other way, the row would no
    // longer cover the case it is named for.
    QCOMPARE(resource.compressionAlgorithm() != QResource::NoCompression, compressed);
    const std::optional<QByteArrayView> bytes = TableResources::embedded().find(name);
    QVERIFY(bytes);
    // Compares contents, which holds for both kinds: a compressed resource must come back
    // unpacked.
    QCOMPARE(QByteArray(bytes->data(), bytes->size()), resource.uncompressedData());
    if (!compressed)
        QCOMPARE(static_cast<const void*>(bytes->data()), static_cast<const void*>(resource.data()));  // read in place
    // The same bytes on every lookup: the index is built once.
    QCOMPARE(static_cast<const void*>(TableResources::embedded().find(stored)->data()),
             static_cast<const void*>(bytes->data()));
    // One character more or one less must miss, so the lookup compares whole names and not
    // beginnings.
    QVERIFY(!TableResources::embedded().find(name + QLatin1Char('_')));
    QVERIFY(!TableResources::embedded().find(name.left(name.size() - 1)));
}

void tst_dm::embeddedLookupIgnoresCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("as stored") << QStringLiteral("MDENG_A");
    QTest::newRow("table name") << QStringLiteral("mdENG_A");
    QTest::newRow("mixed") << QStringLiteral("mdEng_A");
    QTest::newRow("lower") << QStringLiteral("mdregions");
}

void tst_dm::embeddedLookupIgnoresCase()
{
    REQUIRE_EMBEDDED_TABLES();
    QFETCH(QString, name);
    const std::optional<QByteArrayView> bytes = TableResources::embedded().find(name);
    QVERIFY(bytes);
    // Read where the resource lies: no copy.
    const QResource resource(QStringLiteral(":/tables/") + name.toUpper());
    QVERIFY(resource.isValid());
    // Equal addresses, and not just equal bytes, prove that the view points into the resource
    // itself.
    QCOMPARE(static_cast<const void*>(bytes->data()), static_cast<const void*>(resource.data()));
    QCOMPARE(bytes->size(), resource.size());

    QVERIFY(!TableResources::embedded().find(u"MDNONE"));
}

void tst_dm::embeddedTablesHoldTheirRecords()
{
    REQUIRE_EMBEDDED_TABLES();
    TDataM dm;
    // Called without a source, the load takes the tables linked into the executable.
    dm.loadAllTables();
    int total = 0;
    for (const DataTables::Entry& e : DataTables::inLoadOrder()) {
        const TMemTable& t = dm.*e.table;
        QVERIFY2(t.Active(), e.name);
        // The expected count comes from the table's own entry in the load order.
        QCOMPARE(t.recordCount(), e.records);
        total += t.recordCount();
        // RecId is a field like the others and can be read by name; it numbers the records from 1
        // without gaps.
        const int recIdField = t.fieldIndex(u"RecId");
        for (int r = 0; r < t.recordCount(); ++r)
            QCOMPARE(t.integer(r, recIdField), r + 1);
        // Nothing is null but the country's ParentID.
        for (int f = 0; f < t.fields().size(); ++f) {
            for (int r = 0; r < t.recordCount(); ++r) {
                // The one exception is record 0, field 1 of the territories, the ParentID of the
                // country.
                if (t.isNull(r, f) && !(e.kind == DataTables::Kind::Territories && r == 0 && f == 1))
                    QFAIL(qPrintable(
                        QStringLiteral("%1: null %2 in record %3").arg(t.name(), t.fields()[f].name).arg(r + 1)));
            }
        }
        // The level is 0 here, so the result tables are loaded but show nothing, while the two
        // unfiltered tables show all they have.
        if (e.kind == DataTables::Kind::Territories || e.kind == DataTables::Kind::SchoolTypes)
            QCOMPARE(t.visibleCount(), t.recordCount());
        else
            QCOMPARE(t.visibleCount(), 0);
    }
    QCOMPARE(total, 107536);

    const QList<std::pair<int, const char*>> types = {{1, "середня загальноосвітня школа"},
                                                      {2, "середня загальноосвітня школа-інтернат"},
                                                      {3, "спеціалізована школа"},
                                                      {4, "спеціалізована школа-інтернат"},
                                                      {5, "спеціальна загальноосвітня школа"},
                                                      {6, "спеціальна загальноосвітня школа-інтернат"},
                                                      {7, "загальноосвітня санаторна школа"},
                                                      {8, "гімназія"},
                                                      {9, "ліцей"},
                                                      {10, "колегіум"},
                                                      {11, "навчально-виховний комплекс"},
                                                      {12, "школа соціальної реабілітації"},
                                                      {13, "вечірня (змінна) школа"},
                                                      {15, "колеж"}};
    // There are 14 types, but their numbers run to 15 because 14 is not used. A type's number can
    // therefore not be derived from its position.
    QCOMPARE(dm.mdSCType.recordCount(), types.size());
    for (int r = 0; r < types.size(); ++r) {
        QCOMPARE(dm.mdSCType.integer(r, 0), types[r].first);
        QCOMPARE(dm.mdSCType.text(r, 1), QString::fromUtf8(types[r].second));
    }
}

void tst_dm::embeddedTerritories()
{
    REQUIRE_EMBEDDED_TABLES();
    TDataM dm;
    TDataM::LoadMDData(QStringLiteral("mdRegions"), dm.mdRegions);
    const TMemTable& t = dm.mdRegions;
    QCOMPARE(t.recordCount(), 787);
    QCOMPARE(t.text(0, 0), u"0000000000");
    QVERIFY(t.isNull(0, 1));
    QCOMPARE(t.text(0, 2), u"УКРАЇНА");
    int regions = 0;
    int districts = 0;
    std::set<QString> regionCodes;
    // Starts at 1, because record 0 is the country and was checked above by itself.
    for (int r = 1; r < t.recordCount(); ++r) {
        const QString id = t.text(r, 0).toString();
        const QString parent = t.text(r, 1).toString();
        // A text that is not a number converts to 0 and fails here, so this also proves that the
        // code has digits only.
        QVERIFY2(id.size() == 10 && id.toULongLong() > 0, qPrintable(id));
        // The codes all have ten digits, so comparing them as text orders them as numbers.
        QVERIFY2(t.text(r - 1, 0) < t.text(r, 0), qPrintable(id));  // ascending, so unique
        // Eight zeros after the first two digits mark a region, as in 0100000000; any other code
        // is a district.
        if (id.endsWith(QLatin1String("00000000"))) {
            ++regions;
            QCOMPARE(parent, QStringLiteral("0000000000"));
            regionCodes.insert(id);
        } else {
            ++districts;
            // The ascending order puts a region before its districts, so its code must already be
            // in the set when the first of them is reached.
            QVERIFY2(regionCodes.count(parent) == 1, qPrintable(id));
            QCOMPARE(id.left(2), parent.left(2));
        }
        QVERIFY(!t.text(r, 2).isEmpty());
    }
    // Together with the country these make 27 + 759 + 1 = 787 records.
    QCOMPARE(regions, 27);
    QCOMPARE(districts, 759);
}

void tst_dm::embeddedResults()
{
    REQUIRE_EMBEDDED_TABLES();
    TDataM dm;
    TDataM::LoadMDData(QStringLiteral("mdRegions"), dm.mdRegions);
    std::map<QString, std::pair<QString, QString>> districts;  // ID -> (region, name)
    for (int r = 0; r < dm.mdRegions.recordCount(); ++r) {
        // Leaves out the country, whose parent is null, and the regions, whose parent is the
        // country. What remains are the districts that results may refer to.
        if (!dm.mdRegions.isNull(r, 1) && dm.mdRegions.text(r, 1) != u"0000000000")
            districts[dm.mdRegions.text(r, 0).toString()] = {dm.mdRegions.text(r, 1).toString(),
                                                             dm.mdRegions.text(r, 2).toString()};
    }
    const std::set<int> allowedTypes{1, 3, 5, 8, 9, 10};
    int largestDistrictC = 0;
    for (int s = 0; s < kSubjectCount; ++s) {
        TMemTable& school = dm.schoolTable(s);
        TMemTable& district = dm.districtTable(s);
        TDataM::LoadMDData(QLatin1String(SubjectCatalogue[static_cast<std::size_t>(s)].school.tableName), school);
        TDataM::LoadMDData(QLatin1String(SubjectCatalogue[static_cast<std::size_t>(s)].district.tableName), district);
        // The field positions are taken from the school table and used for the district table
        // below too, which relies on both declaring their fields in the same order.
        const int c = school.fieldIndex(u"C");
        const int type = school.fieldIndex(u"ScTypeID");
        const int name = school.fieldIndex(u"SCName");
        const int c1 = school.fieldIndex(u"C1Per");

        // Each school's band counts, recovered from its percentages, summed
        // per district and type.
        struct Sum
        {
            std::int64_t c = 0;
            std::int64_t bands[10] = {};
        };
        // Keyed by district and school type, the pair that a district row stands for.
        std::map<std::pair<QString, int>, Sum> sums;
        std::map<QString, int> schoolsPerCode;
        for (int r = 0; r < school.recordCount(); ++r) {
            const QString id = school.text(r, 0).toString();
            const auto d = districts.find(id);
            QVERIFY2(d != districts.end(), qPrintable(id));
            // The region stored with a school must be the one the territory table gives for its
            // district.
            QCOMPARE(school.text(r, 1).toString(), d->second.first);
            QVERIFY(allowedTypes.count(school.integer(r, type)) == 1);
            QVERIFY(school.integer(r, c) >= 1);
            QVERIFY(school.text(r, name).size() <= 255);
            // The map starts a new district at 0, so this counts the schools met so far and fails
            // at the fiftieth.
            QVERIFY(++schoolsPerCode[id] <= 49);
            Sum& sum = sums[{id, school.integer(r, type)}];
            const std::int64_t participants = school.integer(r, c);
            sum.c += participants;
            std::int64_t percentSum = 0;
            std::int64_t countSum = 0;
            for (int k = 0; k < 10; ++k) {
                // Percentages are held in ten-thousandths, so 100 percent is 1000000 units.
                const std::int64_t units = school.decimal(r, c1 + k).units();
                percentSum += units;
                // Undoes the percentage, with half a unit added to round to the nearest whole. For
                // 23 participants and 4.3478 percent, 43478 * 23 = 999994, which gives a count of
                // 1.
                const std::int64_t count = (units * participants + 500000) / 1000000;
                QVERIFY2(std::llabs(count * 1000000 - units * participants) <= 10000, qPrintable(id));  // within 0.01
                countSum += count;
                sum.bands[k] += count;
            }
            // Ten rounded values need not add up to exactly 100 percent: three bands of 33.3333
            // give 999999. A difference of up to 3 units is accepted.
            QVERIFY2(std::llabs(percentSum - 1000000) <= 3, qPrintable(school.text(r, name).toString()));
            // The recovered counts have to account for each participant exactly, or the sums for
            // the district would be built on a wrong split.
            QCOMPARE(countSum, participants);
        }

        // One district row per (district, type) of the school level, equal to
        // their aggregation: percentages cut to 12 places, then read to 4.
        QCOMPARE(district.recordCount(), static_cast<int>(sums.size()));
        std::set<std::pair<QString, int>> seen;
        for (int r = 0; r < district.recordCount(); ++r) {
            const std::pair<QString, int> key{district.text(r, 0).toString(), district.integer(r, type)};
            QVERIFY2(seen.insert(key).second, qPrintable(key.first));
            const auto it = sums.find(key);
            QVERIFY2(it != sums.end(), qPrintable(key.first));
            QCOMPARE(district.text(r, 1).toString(), districts[key.first].first);
            // A district row carries the name of its territory where a school row has the name of
            // the school.
            QCOMPARE(district.text(r, name).toString(), districts[key.first].second);
            QCOMPARE(district.integer(r, c), it->second.c);
            largestDistrictC = std::max(largestDistrictC, district.integer(r, c));
            for (int k = 0; k < 10; ++k) {
                // The percentage times 10 to the 12th, cut by integer division. For 5 of 12
                // participants this is 41666666666666. The product stays within 64 bits, as even
                // 1258 participants give about 1.3 * 10 to the 17th.
                const std::int64_t cut = it->second.bands[k] * 100 * 1000000000000LL / it->second.c;
                // Brings 12 places down to 4. 41666666666666 gives 416666 with 66666666 left over,
                // which is more than half, so 416667. A remainder of exactly 50000000 adds
                // nothing, the same rule as in decimals().
                const std::int64_t read = cut / 100000000 + (cut % 100000000 > 50000000 ? 1 : 0);
                QCOMPARE(district.decimal(r, c1 + k).units(), read);
            }
        }
    }
    // The largest number of participants in one district row over all subjects, which pins the
    // shipped data to a known value.
    QCOMPARE(largestDistrictC, 1258);
}

QTEST_MAIN(tst_dm)
#include "tst_dm.moc"
