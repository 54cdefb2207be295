/*
 * Tests the sort, filter and display-row stages of the grid separately, without any view. A table
 * of seven records is loaded once and read through a record source; the sort and filter stages
 * reorder or thin out a vector of record numbers, which the cases compare with literal lists. Key
 * edits are checked as plain lists of sort keys, and display rows are built by hand. Since the
 * expected values are load positions in the table, its rows and their order are part of every
 * sorting and filtering case.
 */
#include "core/GridCollation.h"
#include "GridFixtures.h"
#include "pipeline/GridDisplayRows.h"
#include "pipeline/GridSortStage.h"
#include "pipeline/GridUserFilterStage.h"
#include "SchoolColumns.h"
#include "source/GridRecordSource.h"
#include "TDataSource.h"
#include "TMemTable.h"
#include "ViewerLocale.h"

#include <QTest>

using Keys = QList<GridSortKey>;
using Ints = QList<int>;
// Lets key lists be used as columns of test data.
Q_DECLARE_METATYPE(Keys)

namespace {

using namespace GridFixtures::Unkeyed;

const QString kSoftHyphened = QStringLiteral("К\u00ADйів");  // "Кйів" with a soft hyphen, which collation ignores

}  // namespace

// The stages alone, each over a small table read through a record source.
class tst_GridPipeline final : public QObject
{
    Q_OBJECT

public:
    tst_GridPipeline()
        : m_types(QStringLiteral("mdSCType"), GridFixtures::typeFields()),
          m_table(QStringLiteral("mdUKR"), GridFixtures::resultFields()), m_typeSource(&m_types),
          m_columns(GridFixtures::schoolColumnsWithoutKey(&m_typeSource))
    {}

private slots:
    void initTestCase();
    void sort_data();
    void sort();
    void sortKeyEdits_data();
    void sortKeyEdits();
    void userFilterKeepsOrder();
    void displayRowsOfGroups();

private:
    QStringList names(const std::vector<int>& records) const;

    // The order of declaration matters: the type source is given the address of m_types, and the
    // columns that of the type source, so each must be built before its user and destroyed after
    // it.
    TMemTable m_types;
    TMemTable m_table;
    TDataSource m_typeSource;
    QList<GridColumn> m_columns;
    GridRecordSource m_source;
};

void tst_GridPipeline::initTestCase()
{
    QLocale::setDefault(QLocale::c());  // compared as Ukrainian then
    ViewerLocale::install();            // the programs stand the Ukrainian collation in for C
    GridFixtures::loadTypes(m_types, GridFixtures::someTypes());
    // The row below holds only a pointer into these bytes, so they need a name that lives through
    // the load.
    const QByteArray hyphened = kSoftHyphened.toUtf8();
    // Each row gives name, type code, participants and percent. Types 1 and participants 12 are
    // repeated on purpose, as ties for the sort cases.
    GridFixtures::load(m_table, {
                                    {"київ", 9, 30, {10}},                // 0
                                    {"Київ", 1, 12, {20}},                // 1: differs only in case
                                    {"ґава", 8, 40, {30}},                // 2
                                    {"Кйів", 3, 12, {40}},                // 3
                                    {hyphened.constData(), 10, 7, {50}},  // 4: the collation holds it equal to 3
                                    {nullptr, 1, 5, {60}},                // 5: no name
                                    {"гай", 1, 12, {70}},                 // 6
                                });
    m_source.resolve(&m_table, m_columns);
    // The fixture holds what the cases rely on.
    QCOMPARE(GridCollation::collator().compare(QStringLiteral("київ"), QStringLiteral("Київ")), 0);
    // With both pairs equal to the collator, the order of 0 and 1, and of 4 and 3, in the name
    // cases can only come from the tie-break.
    QCOMPARE(GridCollation::collator().compare(QStringLiteral("Кйів"), kSoftHyphened), 0);
}

QStringList tst_GridPipeline::names(const std::vector<int>& records) const
{
    QStringList list;
    for (const int r : records)
        list << m_source.displayText(r, Name, QLocale::c());
    return list;
}

void tst_GridPipeline::sort_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<Ints>("expected");
    // Null first; г < ґ; "Київ" (К U+041A) before "київ" (к U+043A) by code point
    // whatever their load order; "Кйів" after the same word with a soft hyphen (U+00AD).
    QTest::newRow("name ascending") << Keys{{Name, Qt::AscendingOrder}} << Ints{5, 6, 2, 1, 0, 4, 3};
    // The exact reverse of the ascending list: the tie-break by code point turns round with the
    // key.
    QTest::newRow("name descending") << Keys{{Name, Qt::DescendingOrder}} << Ints{3, 4, 0, 1, 2, 6, 5};
    // ґ… гімназія (8) < колегіум (10) < ліцей (9) < середня (1) < спеціалізована (3).
    QTest::newRow("type by its text, ties in load order")
        << Keys{{Type, Qt::AscendingOrder}} << Ints{2, 4, 0, 1, 5, 6, 3};
    // Records 1, 3 and 6 all have 12 participants, so the second key orders them by name: 6, 1, 3.
    QTest::newRow("participants then name")
        << Keys{{Participants, Qt::DescendingOrder}, {Name, Qt::AscendingOrder}} << Ints{2, 0, 6, 1, 3, 4, 5};
    QTest::newRow("decimal descending") << Keys{{FirstPercent, Qt::DescendingOrder}} << Ints{6, 5, 4, 3, 2, 1, 0};
    // Sorting without keys is not a no-op: the reversed input has to come back in load order too.
    QTest::newRow("no keys: load order") << Keys{} << Ints{0, 1, 2, 3, 4, 5, 6};
    // Participants alone decides here: 5, 7, then 12 for records 1, 3 and 6 in load order, then 30
    // and 40.
    QTest::newRow("a key on a column the table lacks is passed over")
        << Keys{{7, Qt::AscendingOrder}, {Participants, Qt::AscendingOrder}} << Ints{5, 4, 1, 3, 6, 0, 2};
}

void tst_GridPipeline::sort()
{
    QFETCH(Keys, keys);
    QFETCH(Ints, expected);
    GridSortStage stage;
    stage.setKeys(keys);
    for (const bool reversedInput : {false, true}) {
        // A copy, so each pass starts from the source's own order.
        std::vector<int> records = m_source.visibleRecords();
        // A merely stable sort would fail on the reversed pass: it would leave the records of type
        // 1 as 6, 5, 1 where 1, 5, 6 is expected. Ties must be settled by record number.
        if (reversedInput)
            std::reverse(records.begin(), records.end());  // the same order whatever comes in
        stage.sort(m_source, records);
        QCOMPARE(Ints(records.begin(), records.end()), expected);
    }
}

void tst_GridPipeline::sortKeyEdits_data()
{
    QTest::addColumn<Ints>("grouping");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("column");
    QTest::addColumn<Keys>("expected");
    const Keys groupedBoth{{Type, Qt::DescendingOrder}, {Name, Qt::AscendingOrder}, {FirstPercent, Qt::AscendingOrder}};
    QTest::newRow("alone, nothing grouped")
        << Ints{} << Keys{{Name, Qt::AscendingOrder}, {FirstPercent, Qt::AscendingOrder}} << "alone descending"
        << int(Participants) << Keys{{Participants, Qt::DescendingOrder}};
    // Name and FirstPercent are dropped, while Type stays first and keeps its descending
    // direction.
    QTest::newRow("alone keeps the grouping column's key in front")
        << Ints{Type} << groupedBoth << "alone descending" << int(Participants)
        << Keys{{Type, Qt::DescendingOrder}, {Participants, Qt::DescendingOrder}};
    // Turning the grouping column also drops the keys on Name and FirstPercent, as neither is
    // grouped.
    QTest::newRow("alone on a grouping column turns only it")
        << Ints{Type} << groupedBoth << "alone ascending" << int(Type) << Keys{{Type, Qt::AscendingOrder}};
    QTest::newRow("a grouping column without a key sorts ascending")
        << Ints{Type} << Keys{} << "alone ascending" << int(Name)
        << Keys{{Type, Qt::AscendingOrder}, {Name, Qt::AscendingOrder}};
    // The column is -1 because clearing takes none.
    QTest::newRow("clear keeps the grouping columns' keys")
        << Ints{Type} << groupedBoth << "clear" << -1 << Keys{{Type, Qt::DescendingOrder}};
    QTest::newRow("click turns a sorted column round")
        << Ints{} << Keys{{Name, Qt::AscendingOrder}} << "click" << int(Name) << Keys{{Name, Qt::DescendingOrder}};
    QTest::newRow("shift-click joins the order")
        << Ints{} << Keys{{Name, Qt::AscendingOrder}} << "shift-click" << int(FirstPercent)
        << Keys{{Name, Qt::AscendingOrder}, {FirstPercent, Qt::AscendingOrder}};
}

void tst_GridPipeline::sortKeyEdits()
{
    QFETCH(Ints, grouping);
    QFETCH(Keys, keys);
    QFETCH(QString, edit);
    QFETCH(int, column);
    QFETCH(Keys, expected);
    GridSortStage stage;
    stage.setKeys(keys);
    const std::vector<int> groups(grouping.begin(), grouping.end());
    Keys result;
    // The edit names must match the data table exactly: any unknown text falls through to a plain
    // click.
    if (edit == QLatin1String("alone ascending"))
        result = stage.sortedAlone(groups, column, Qt::AscendingOrder);
    else if (edit == QLatin1String("alone descending"))
        result = stage.sortedAlone(groups, column, Qt::DescendingOrder);
    else if (edit == QLatin1String("clear"))
        result = stage.withoutNonGrouping(groups);
    else
        result = stage.clicked(groups, column, edit == QLatin1String("shift-click"));
    QCOMPARE(result, expected);
    // "Clear Sorting" has work to do exactly while a column outside the groups is sorted.
    stage.setKeys(result);
    // For example, with Type grouped, a lone Type key is left unchanged by clearing, so both sides
    // are false; with Participants behind it, clearing shortens the list and both are true.
    QCOMPARE(stage.sortsNonGrouping(groups), stage.withoutNonGrouping(groups) != result);
}

void tst_GridPipeline::userFilterKeepsOrder()
{
    GridUserFilterStage filter;
    std::vector<int> records{6, 2, 0, 5, 1};
    filter.apply(m_source, records);  // no predicate: everything passes
    QCOMPARE(Ints(records.begin(), records.end()), Ints({6, 2, 0, 5, 1}));
    // A predicate over the record, by a looked-up text and by a value.
    filter.setPredicate([](const GridRecordSource& source, int record) {
        // Of the input, 6, 5 and 1 have a type starting with "с", and 5 falls out because its 5
        // participants are not more than 5. The survivors keep their places, 6 before 1.
        return source.displayText(record, Type, QLocale::c()).startsWith(u'с')
               && source.value(record, Participants).toInt() > 5;
    });
    QVERIFY(filter.isActive());
    filter.apply(m_source, records);
    QCOMPARE(Ints(records.begin(), records.end()), Ints({6, 1}));
}

void tst_GridPipeline::displayRowsOfGroups()
{
    // A group (records 0 and 3) with a nested group (record 3), then a top-level data row.
    std::vector<GridRow> rows(5);
    // The second value is the record, the third the depth and the fourth the index of the parent
    // row, with -1 for the top level. A group row carries the record of its first data row.
    rows[0] = {GridRowKind::Group, 0, 0, -1, 0};
    rows[1] = {GridRowKind::Data, 0, 1, 0, 0};
    rows[2] = {GridRowKind::Group, 3, 1, 0, 0};
    rows[3] = {GridRowKind::Data, 3, 2, 2, 0};
    rows[4] = {GridRowKind::Data, 6, 0, -1, 0};
    GridDisplayRows display;
    display.assign(rows, 7);
    QCOMPARE(display.count(), 5);
    QCOMPARE(display.dataRowCount(), 3);
    // begin() and end() come from two calls, so children() must return a view of one stored range,
    // not a fresh container each time. It lists direct children only: row 3 belongs to row 2 and
    // is absent from the children of row 0.
    QCOMPARE(Ints(display.children(-1).begin(), display.children(-1).end()), Ints({0, 4}));
    QCOMPARE(Ints(display.children(0).begin(), display.children(0).end()), Ints({1, 2}));
    QCOMPARE(Ints(display.children(2).begin(), display.children(2).end()), Ints({3}));
    QVERIFY(display.children(1).empty());
    // The rows are passed in without their positions among siblings; assign() works them out. Row
    // 4 is the second top-level row, hence 1.
    QCOMPARE(display.at(2).indexInParent, 1);
    QCOMPARE(display.at(4).indexInParent, 1);
    // Where a record shows is its data row, never the group row that starts with it.
    QCOMPARE(display.rowOfRecord(0), 1);
    QCOMPARE(display.rowOfRecord(3), 3);
    QCOMPARE(display.rowOfRecord(6), 4);
    // Record 5 has no row here and 99 is far past the table; both give -1 rather than an error.
    QCOMPARE(display.rowOfRecord(5), -1);
    QCOMPARE(display.rowOfRecord(99), -1);
}

QTEST_GUILESS_MAIN(tst_GridPipeline)
#include "tst_GridPipeline.moc"
