/*
 * Checks that streams read as one batch give the same tables as the same streams loaded one at a
 * time. The fixtures build streams in memory, readAll turns them into outcomes, and takeRecords
 * moves each outcome's records into a table whose dump is compared with that of a plain load.
 * Further tests cover records made for other fields and the text store that tables of one batch
 * share.
 */
#include "StreamBytes.h"

#include "ConcurrentStreamReads.h"
#include "SharedTextStore.h"
#include "TableDump.h"
#include "TMemTable.h"

#include <QTest>

#include <stdexcept>

namespace {

QList<FieldDef> fixtureFields()
{
    // The order here fixes the column numbers, and the kinds must agree with the codes 1, 3 and 24
    // that streamOf writes, or the values would load as null.
    return {FieldDef::text("ID", 8), FieldDef::integer("N"), FieldDef::decimal("D")};
}

// A stream of `count` records whose values tell the stream and the record apart.
QByteArray streamOf(int stream, int count)
{
    // Stream 2, record 4 holds the text "2:1", the integer 200004 and the decimal 0.30, from 4 * 7
    // + 2 = 30 at scale 2.
    StreamBytes s;
    s.header(1.91, 3).field(8, 1, "ID").field(4, 3, "N").field(34, 24, "D");
    for (int r = 0; r < count; ++r) {
        s.text(QByteArray::number(stream) + ':' + QByteArray::number(r / 3));  // runs of a repeated text
        s.int32Value(stream * 100000 + r).decimal(QByteArray::number(r * 7 + stream), 2);
    }
    return s;
}

QByteArray refusedStream()
{
    // The name length of 256 is one more than the loader accepts, and the name bytes are really
    // there, so the length alone causes the refusal.
    return StreamBytes().header(1.91, 1).i32(4).u16(1).u16(256).raw(QByteArray(256, 'x')).bytes();
}

// What loading the stream on its own gives: the dump, or "refused".
QByteArray loadedAlone(const QList<FieldDef>& fields, QByteArrayView stream)
{
    TMemTable table("t", fields);
    try {
        table.LoadFromStream(stream);
    } catch (const TableDataError&) {
        // The dump follows the word, so the comparison also covers what a refused load leaves in
        // the table.
        return "refused\n" + TableDump::format(table);
    }
    return TableDump::format(table);
}

QByteArray takenOver(const QList<FieldDef>& fields, ConcurrentStreamReads::Outcome& outcome)
{
    TMemTable table("t", fields);
    // The records are moved in before the failure is looked at, so a refused outcome must also
    // carry records that fit these fields. The move empties the outcome, which can therefore be
    // used once.
    table.takeRecords(std::move(outcome.records));
    if (!outcome.failure)
        return TableDump::format(table);
    try {
        // Rethrowing checks the type too: anything other than TableDataError leaves this function
        // and fails the test.
        std::rethrow_exception(outcome.failure);
    } catch (const TableDataError&) {
        return "refused\n" + TableDump::format(table);
    }
}

}  // namespace

class tst_ConcurrentStreamReads final : public QObject
{
    Q_OBJECT

private slots:
    void eachOutcomeIsItsStreamLoadedAlone_data();
    void eachOutcomeIsItsStreamLoadedAlone();
    void recordsForOtherFieldsAreRefused();
    void equalTextsOfTablesReadTogetherShareOneCopy();
};

void tst_ConcurrentStreamReads::eachOutcomeIsItsStreamLoadedAlone_data()
{
    // Qt Test matches column types exactly, hence the literals 1u and 0u and the unsigned in
    // QFETCH.
    QTest::addColumn<unsigned>("threads");
    QTest::newRow("the calling thread alone") << 1u;
    QTest::newRow("two") << 2u;
    QTest::newRow("more than the streams") << 40u;
    QTest::newRow("as the processor allows") << 0u;
}

// Streams of very different sizes, so that the largest-first order differs
// from the requests' order, with a refused, an empty and a cut stream among them.
void tst_ConcurrentStreamReads::eachOutcomeIsItsStreamLoadedAlone()
{
    QFETCH(unsigned, threads);
    const QList<FieldDef> fields = fixtureFields();
    const QList<FieldDef> otherFields = {FieldDef::integer("N"), FieldDef::text("ID", 3)};
    std::vector<QByteArray> streams;
    // The record counts jump about: streams 0 to 3 get 1, 1201, 2401 and 301 records.
    for (int s = 0; s < 12; ++s)
        streams.push_back(streamOf(s, (s * 37) % 11 * 300 + 1));
    streams[4] = refusedStream();
    streams[7] = QByteArray();
    // Five bytes less leave the last decimal short, so the final record is incomplete and is
    // dropped.
    streams[9].chop(5);

    std::vector<ConcurrentStreamReads::Request> requests;
    // Request 5 has its own field list, with other columns in another order, so one batch mixes
    // layouts. The lists are passed by address and must outlive the read.
    for (std::size_t i = 0; i < streams.size(); ++i)
        requests.push_back({i == 5 ? &otherFields : &fields, streams[i]});
    std::vector<ConcurrentStreamReads::Outcome> outcomes = ConcurrentStreamReads::readAll(requests, threads);

    QCOMPARE(outcomes.size(), streams.size());
    for (std::size_t i = 0; i < streams.size(); ++i) {
        const QList<FieldDef>& f = *requests[i].fields;
        QCOMPARE(takenOver(f, outcomes[i]), loadedAlone(f, streams[i]));
    }
    // The comparison above would also hold if neither way refused the stream, so the refusal is
    // checked by itself.
    QVERIFY(outcomes[4].failure != nullptr);
}

void tst_ConcurrentStreamReads::recordsForOtherFieldsAreRefused()
{
    const QList<FieldDef> fields = fixtureFields();
    TMemTable table("t", fields);
    table.LoadFromStream(streamOf(1, 5));
    const QByteArray before = TableDump::format(table);

    // The first list lacks a field; the second has the right names and count, but N is of another
    // kind.
    const QList<FieldDef> others[] = {
        {FieldDef::text("ID", 8), FieldDef::integer("N")},
        {FieldDef::text("ID", 8), FieldDef::decimal("N"), FieldDef::decimal("D")},
    };
    for (const QList<FieldDef>& other : others) {
        TableRecords records(other);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, table.takeRecords(std::move(records)));
        // A refusal must leave the records loaded earlier as they were.
        QCOMPARE(TableDump::format(table), before);
    }
}

// Two tables name the same places, in other orders and with other texts
// between; a view into one stays valid when the other loads anew, as the
// tables keep their shared texts alive.
void tst_ConcurrentStreamReads::equalTextsOfTablesReadTogetherShareOneCopy()
{
    const QList<FieldDef> fields = {FieldDef::text("NAME", 20)};
    auto namesStream = [](const std::vector<QByteArray>& names) {
        StreamBytes s;
        s.header(1.91, 1).field(20, 1, "NAME");
        for (const QByteArray& n : names)
            s.text(n);
        return s.bytes();
    };
    // Windows-1251 for "Київ" and "Львів", and a text cut at a NUL that equals a whole one.
    const QByteArray kyiv = "\xCA\xE8\xBF\xE2";
    const QByteArray lviv = "\xCB\xFC\xE2\xB3\xE2";
    const QByteArray first = namesStream({kyiv, "a", lviv, kyiv});
    const QByteArray second = namesStream({lviv, "b", QByteArray(kyiv + '\0' + "x"), lviv});
    std::vector<ConcurrentStreamReads::Request> requests = {{&fields, first}, {&fields, second}};
    std::vector<ConcurrentStreamReads::Outcome> outcomes = ConcurrentStreamReads::readAll(requests, 2);

    TMemTable one("one", fields);
    TMemTable two("two", fields);
    one.takeRecords(std::move(outcomes[0].records));
    two.takeRecords(std::move(outcomes[1].records));
    const QString kyivText = QStringLiteral("Київ");
    const QString lvivText = QStringLiteral("Львів");
    QCOMPARE(one.text(0, 0), kyivText);
    QCOMPARE(one.text(2, 0), lvivText);
    QCOMPARE(two.text(0, 0), lvivText);
    QCOMPARE(two.text(1, 0), QStringLiteral("b"));
    QCOMPARE(two.text(2, 0), kyivText);
    // Two null pointers would also compare equal below, so the store must first be shown to exist.
    QVERIFY(one.sharedTexts() != nullptr);
    QCOMPARE(one.sharedTexts(), two.sharedTexts());
    // utf16() gives addresses, so these lines compare where the characters lie, first within one
    // table and then across both.
    QCOMPARE(one.text(0, 0).utf16(), one.text(3, 0).utf16());
    QCOMPARE(one.text(0, 0).utf16(), two.text(2, 0).utf16());
    QCOMPARE(one.text(2, 0).utf16(), two.text(0, 0).utf16());
    const std::vector<const TMemTable*> both = {&one, &two};
    // A table's own figure leaves the shared store out, and the figure for a list of tables counts
    // it once.
    QCOMPARE(TMemTable::storageBytes(both),
             one.storageBytes() + two.storageBytes() + one.sharedTexts()->storageBytes());

    // The view points into the shared store. Loading the first table anew lets go of its hold on
    // that store, and the second table's hold must be enough to keep the view readable.
    const QStringView view = two.text(0, 0);
    one.LoadFromStream(namesStream({"c"}));
    QVERIFY(one.sharedTexts() == nullptr);
    QCOMPARE(one.text(0, 0), QStringLiteral("c"));
    QCOMPARE(view, lvivText);
    QCOMPARE(two.text(2, 0), kyivText);
}

QTEST_GUILESS_MAIN(tst_ConcurrentStreamReads)
#include "tst_ConcurrentStreamReads.moc"
