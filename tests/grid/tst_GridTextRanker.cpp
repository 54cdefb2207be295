#include "core/GridCollation.h"
#include "dm.h"
#include "GridFixtures.h"
#include "pipeline/GridSortStage.h"
#include "pipeline/GridTextRanker.h"
#include "SchoolColumns.h"
#include "source/GridRecordSource.h"
#include "TMemTable.h"
#include "ViewerLocale.h"

#include <QTest>

#include <stdexcept>

namespace {

using Rows = std::vector<GridFixtures::Result>;

// Names the collation holds equal or near: case, є і ї ґ, a soft hyphen
// (ignored by the collation), ё and Ё, digits, empty and none,
// some repeated; the second table shares some with the first.
Rows firstRows()
{
    return {{"київ"},      {"Київ"}, {"ґава"}, {"Кйів"}, {"К\u00ADйів"}, {nullptr}, {"гай"}, {"Єнакієве"}, {"Ірпінь"},
            {"Їжакевича"}, {""},     {"київ"}, {"ёлка"}, {"Ёлка"},       {"10"},    {"9"},   {nullptr},    {"Яготин"}};
}

Rows secondRows()
{
    return {{"Яготин"}, {"Ірпінь"}, {"ІРПІНЬ"}, {"абетка"}, {""}, {"київ"}, {"Гадяч"}, {"ґава"}};
}

// The records of `table` sorted by name, by the sort stage as it stands.
std::vector<int> sortedByName(const TMemTable& table, Qt::SortOrder order)
{
    GridRecordSource source;
    source.resolve(&table, GridFixtures::schoolColumns(nullptr));
    GridSortStage stage;
    stage.setKeys({{GridFixtures::Keyed::Name, order}});
    // The stage reorders a list of record numbers and leaves the table alone. For 18 records the
    // list starts as 17, 16, … 0, so equal names such as rows 0 and 11 cannot come out right
    // merely by keeping their input order.
    std::vector<int> records(static_cast<std::size_t>(table.recordCount()));
    for (int r = 0; r < table.recordCount(); ++r)
        records[static_cast<std::size_t>(r)] = table.recordCount() - 1 - r;  // the order must not depend on the input's
    stage.sort(source, records);
    return records;
}

// Null when the table has no ranks for this order. The order's name is part of the lookup, so
// ranks made under another collation are not taken for these. Look them up again after each load.
const std::vector<int>* nameRanks(const TMemTable& table)
{
    return table.fieldRanks(table.fieldIndex(u"SCName"), GridCollation::orderName(GridCollation::collator()));
}

}  // namespace

class tst_GridTextRanker final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rankedSortsAsTheTextsDo();
    void ranksWorkedOutWhileIdle();
    void aTableReloadedMeanwhileGetsNoRanks();
    void ranksGoWithTheRecords();
    void theProgramsNamesRankAsTheyCompare();
};

void tst_GridTextRanker::initTestCase()
{
    QLocale::setDefault(QLocale::c());  // compared as Ukrainian then
    ViewerLocale::install();            // the programs stand the Ukrainian collation in for C
}

void tst_GridTextRanker::rankedSortsAsTheTextsDo()
{
    TMemTable first("mdUKR", GridFixtures::resultFields());
    TMemTable second("mdUKR_A", GridFixtures::resultFields());
    GridFixtures::load(first, firstRows());
    GridFixtures::load(second, secondRows());
    // The reference orders, taken while no ranks exist: first table ascending and descending, then
    // the second. The loop below walks the tables and orders the same way, so `at` pairs them up.
    std::vector<std::vector<int>> unranked;
    for (const TMemTable* t : {&first, &second}) {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder})
            unranked.push_back(sortedByName(*t, order));
    }

    GridTextRanker ranker;
    ranker.rankWhenIdle({{&first, first.fieldIndex(u"SCName")}, {&second, second.fieldIndex(u"SCName")}});
    ranker.finishNow();
    QVERIFY(ranker.isDone());
    QVERIFY(nameRanks(first) && nameRanks(second));

    std::size_t at = 0;
    for (const TMemTable* t : {&first, &second}) {
        const std::vector<int>& ranks = *nameRanks(*t);
        // A negative rank marks a null and nothing else; the empty text has a rank of its own.
        for (int r = 0; r < t->recordCount(); ++r)
            QCOMPARE(ranks[static_cast<std::size_t>(r)] < 0, t->isNull(r, t->fieldIndex(u"SCName")));
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder})
            QCOMPARE(sortedByName(*t, order), unranked[at++]);
    }
    // One text, one rank, across the tables.
    const int kyivFirst = (*nameRanks(first))[0];
    QCOMPARE((*nameRanks(first))[11], kyivFirst);
    QCOMPARE((*nameRanks(second))[5], kyivFirst);
    QVERIFY((*nameRanks(first))[1] != kyivFirst);  // "Київ": the collation's equal, another text
}

void tst_GridTextRanker::ranksWorkedOutWhileIdle()
{
    TMemTable table("mdUKR", GridFixtures::resultFields());
    GridFixtures::load(table, firstRows());
    GridTextRanker ranker;
    ranker.rankWhenIdle({{&table, table.fieldIndex(u"SCName")}});
    QVERIFY(!nameRanks(table));  // nothing before the event loop runs
    // Runs the event loop until the ranker is done or the macro's timeout passes.
    QTRY_VERIFY(ranker.isDone());
    QVERIFY(nameRanks(table));
}

void tst_GridTextRanker::aTableReloadedMeanwhileGetsNoRanks()
{
    TMemTable table("mdUKR", GridFixtures::resultFields());
    GridFixtures::load(table, firstRows());
    GridTextRanker ranker;
    ranker.rankWhenIdle({{&table, table.fieldIndex(u"SCName")}});
    GridFixtures::load(table, secondRows());  // the texts the work would look at are gone
    // A target that has changed is passed over, yet the ranker must still come to its end.
    ranker.finishNow();
    QVERIFY(ranker.isDone());
    QVERIFY(!nameRanks(table));
    QCOMPARE(table.recordCount(), static_cast<int>(secondRows().size()));
}

void tst_GridTextRanker::ranksGoWithTheRecords()
{
    TMemTable table("mdUKR", GridFixtures::resultFields());
    GridFixtures::load(table, firstRows());
    const int name = table.fieldIndex(u"SCName");
    // There must be one rank per record: two for 18 records are refused.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, table.addFieldRanks({name, QStringLiteral("some"), {1, 2}}));
    GridTextRanker ranker;
    ranker.rankWhenIdle({{&table, name}});
    ranker.finishNow();
    QVERIFY(nameRanks(table));
    QVERIFY(!table.fieldRanks(name, u"another order"));
    // The very same rows again: the load itself drops the ranks, whether or not the texts differ.
    GridFixtures::load(table, firstRows());
    QVERIFY(!nameRanks(table));
}

// The school and district names of the 26 result tables the program carries.
void tst_GridTextRanker::theProgramsNamesRankAsTheyCompare()
{
    TDataM dm;
    dm.loadAllTables();
    // Nearly empty tables would let the comparisons below pass without proving anything.
    QVERIFY(dm.schoolTable(0).recordCount() > 1000);
    std::vector<GridTextRanker::Target> targets;
    std::vector<std::vector<int>> unranked;
    for (int s = 0; s < kSubjectCount; ++s) {
        for (TMemTable* t : {&dm.schoolTable(s), &dm.districtTable(s)}) {
            // Both lists grow in step, so index i means the same table in each. The targets point
            // into `dm`, which is declared first and so outlives the ranker.
            targets.push_back({t, t->fieldIndex(u"SCName")});
            unranked.push_back(sortedByName(*t, Qt::AscendingOrder));
        }
    }
    GridTextRanker ranker;
    ranker.rankWhenIdle(targets);
    ranker.finishNow();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Without this check, missing ranks would go unnoticed: the text order would only be
        // compared with itself.
        QVERIFY2(nameRanks(*targets[i].table), qPrintable(targets[i].table->name()));
        QCOMPARE(sortedByName(*targets[i].table, Qt::AscendingOrder), unranked[i]);
    }
}

QTEST_MAIN(tst_GridTextRanker)
#include "tst_GridTextRanker.moc"
