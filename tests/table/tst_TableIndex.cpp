/*
 * Builds an index over text fields of an in-memory table and checks which record numbers it
 * returns for a key. Rows are written to a byte stream, loaded into a TMemTable and indexed by
 * field number; the lookups are then compared with lists worked out by hand or gathered in a
 * std::map. Other checks cover field lists for which no index is built, and how an index stops
 * matching its table after a reload or a close.
 */
#include "TableIndex.h"
#include "TableStreamWriter.h"
#include "TMemTable.h"

#include <QTest>

#include <map>
#include <optional>

// QTest keeps data columns as QVariants, so the vector must be a known metatype for addColumn and
// QFETCH.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

using Value = TableIndex::Value;

// The texts are borrowed pointers, so their bytes must outlive the call to stream() that copies
// them.
struct Row
{
    const char* a;  // null pointer: a null value
    const char* b;
    int n;
};

// Keys scattered through the table, nulls and an empty text among them.
const Row kRows[] = {
    {"x", "1", 0}, {"y", "1", 1},    {"x", "2", 2}, {nullptr, "1", 3},
    {"x", "1", 4}, {"", nullptr, 5}, {"y", "1", 6}, {nullptr, nullptr, 7},
};

// The order sets the numbers passed to build: A is 0, B is 1, N is 2. stream() declares the same
// three in that order.
QList<FieldDef> fields()
{
    return {FieldDef::text(QStringLiteral("A"), 10), FieldDef::text(QStringLiteral("B"), 10),
            FieldDef::integer(QStringLiteral("N"))};
}

// A null pointer goes out through writeNull and "" through writeText, so the two stay distinct.
// Row 5 of kRows has both: an empty A and a null B.
QByteArray stream(std::span<const Row> rows)
{
    TableStreamWriter w;
    w.addField("A", 1, 10);
    w.addField("B", 1, 10);
    w.addField("N", 3, 4);
    for (const Row& r : rows) {
        for (const char* text : {r.a, r.b}) {
            if (text)
                w.writeText(QString::fromLatin1(text));
            else
                w.writeNull();
        }
        w.writeInteger(r.n);
    }
    return w.bytes();
}

Value value(const char* text)
{
    return text ? Value(QString::fromLatin1(text)) : Value();
}

// std::span has no equality operator, so the result is copied into a vector that QCOMPARE can
// compare.
std::vector<int> records(std::span<const int> found)
{
    return {found.begin(), found.end()};
}

}  // namespace

class tst_TableIndex final : public QObject
{
    Q_OBJECT

private slots:
    void find_data();
    void find();
    void manyGroupsHoldTheirRecordsInLoadOrder();
    void refusesFieldsItCannotIndex();
    void staleOnceTheTableIsReloaded();
};

void tst_TableIndex::find_data()
{
    QTest::addColumn<bool>("byBoth");  // by A alone, or by A and B
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    // Where a null flag is set, find() ignores the text beside it and uses a default Value.
    QTest::addColumn<bool>("aNull");
    QTest::addColumn<bool>("bNull");
    QTest::addColumn<std::vector<int>>("expected");

    QTest::newRow("A scattered") << false << QByteArray("x") << QByteArray() << false << false
                                 << std::vector<int>{0, 2, 4};
    QTest::newRow("A other") << false << QByteArray("y") << QByteArray() << false << false << std::vector<int>{1, 6};
    QTest::newRow("A null") << false << QByteArray() << QByteArray() << true << false << std::vector<int>{3, 7};
    QTest::newRow("A empty text is not null")
        << false << QByteArray("") << QByteArray() << false << false << std::vector<int>{5};
    QTest::newRow("A absent") << false << QByteArray("z") << QByteArray() << false << false << std::vector<int>{};
    QTest::newRow("A case matters") << false << QByteArray("X") << QByteArray() << false << false << std::vector<int>{};
    QTest::newRow("AB") << true << QByteArray("x") << QByteArray("1") << false << false << std::vector<int>{0, 4};
    QTest::newRow("AB second field differs")
        << true << QByteArray("x") << QByteArray("2") << false << false << std::vector<int>{2};
    // Record 7 has a null A as well, but its B is null and not "1", so record 3 is the whole
    // answer.
    QTest::newRow("AB null first") << true << QByteArray() << QByteArray("1") << true << false << std::vector<int>{3};
    QTest::newRow("AB empty and null") << true << QByteArray("") << QByteArray() << false << true
                                       << std::vector<int>{5};
    QTest::newRow("AB both null") << true << QByteArray() << QByteArray() << true << true << std::vector<int>{7};
    // Record 5 has an empty A and a null B. It must not answer a key whose B is an empty text.
    QTest::newRow("AB null is not empty")
        << true << QByteArray("") << QByteArray("") << false << false << std::vector<int>{};
}

void tst_TableIndex::find()
{
    QFETCH(bool, byBoth);
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, aNull);
    QFETCH(bool, bNull);
    QFETCH(std::vector<int>, expected);

    TMemTable table(QStringLiteral("t"), fields());
    table.LoadFromStream(stream(kRows));
    const std::optional<TableIndex> index =
        TableIndex::build(table, byBoth ? std::vector<int>{0, 1} : std::vector<int>{0});
    QVERIFY(index);
    QVERIFY(index->isBuiltFrom(table));
    const QString aText = QString::fromLatin1(a);
    const QString bText = QString::fromLatin1(b);
    const Value aValue = aNull ? Value() : Value(aText);
    const Value bValue = bNull ? Value() : Value(bText);
    if (byBoth) {
        QCOMPARE(records(index->find({aValue, bValue})), expected);
        QVERIFY(index->find({aValue}).empty());  // a key of the wrong length finds nothing
    } else {
        QCOMPARE(records(index->find({aValue})), expected);
        QVERIFY(index->find({aValue, bValue}).empty());
    }
}

void tst_TableIndex::manyGroupsHoldTheirRecordsInLoadOrder()
{
    // Enough groups to grow the table of groups several times over.
    std::vector<QByteArray> keys;
    // 7919 and 487 share no factor, so the first 487 records get different keys, and then the
    // sequence repeats: record 1 gets k127, and so does record 488. With 3000 records, 78 groups
    // hold seven and the other 409 hold six.
    for (int r = 0; r < 3000; ++r)
        keys.push_back("k" + QByteArray::number(r * 7919 % 487));
    std::vector<Row> rows;
    // The rows point into the strings of keys, which is complete by now and stays alive until the
    // stream is written.
    for (int r = 0; r < 3000; ++r)
        rows.push_back({keys[static_cast<std::size_t>(r)].constData(), "b", r});
    TMemTable table(QStringLiteral("t"), fields());
    table.LoadFromStream(stream(rows));

    std::map<QByteArray, std::vector<int>> expected;
    for (int r = 0; r < 3000; ++r)
        expected[keys[static_cast<std::size_t>(r)]].push_back(r);
    const std::optional<TableIndex> index = TableIndex::build(table, {0});
    QVERIFY(index);
    QCOMPARE(index->groupCount(), static_cast<int>(expected.size()));
    for (const auto& [key, recs] : expected)
        QCOMPARE(records(index->find({value(key.constData())})), recs);
    // The remainders run from 0 to 486, so no record has this key.
    QVERIFY(index->find({value("k487")}).empty());
    QVERIFY(index->storageBytes() >= 3000 * sizeof(int));
}

void tst_TableIndex::refusesFieldsItCannotIndex()
{
    TMemTable table(QStringLiteral("t"), fields());
    table.LoadFromStream(stream(kRows));
    QVERIFY(!TableIndex::build(table, {}));
    QVERIFY(!TableIndex::build(table, {2}));  // an integer field
    // Field 0 alone would do, but 3 lies past the last field, and one bad number refuses the whole
    // list.
    QVERIFY(!TableIndex::build(table, {0, 3}));
    QVERIFY(!TableIndex::build(table, {TMemTable::kRecIdField}));
    QVERIFY(TableIndex().find({value("x")}).empty());
}

void tst_TableIndex::staleOnceTheTableIsReloaded()
{
    TMemTable table(QStringLiteral("t"), fields());
    TMemTable other(QStringLiteral("o"), fields());
    table.LoadFromStream(stream(kRows));
    other.LoadFromStream(stream(kRows));
    const std::optional<TableIndex> index = TableIndex::build(table, {0});
    QVERIFY(index->isBuiltFrom(table));
    // The other table holds equal rows, so the match depends on which table was indexed, not on
    // its contents.
    QVERIFY(!index->isBuiltFrom(other));
    table.UpdateFilters();  // filtering leaves the records as they are
    QVERIFY(index->isBuiltFrom(table));
    table.LoadFromStream(stream(std::span<const Row>(kRows).first(2)));
    QVERIFY(!index->isBuiltFrom(table));
    const std::optional<TableIndex> rebuilt = TableIndex::build(table, {0});
    // Of the two rows now loaded, x and y, record 0 alone has "x"; the old index also listed 2 and
    // 4.
    QCOMPARE(records(rebuilt->find({value("x")})), std::vector<int>{0});
    table.Close();
    QVERIFY(!rebuilt->isBuiltFrom(table));
}

QTEST_APPLESS_MAIN(tst_TableIndex)
#include "tst_TableIndex.moc"
