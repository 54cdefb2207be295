/*
 * Checks how a table reads binary streams and how it then behaves as a data set. The loading cases
 * build a stream with StreamBytes, load it into a table of three fixed fields and compare the
 * dump, one line per record with tab-separated RecId, ID, N and D, where \N stands for null. The
 * other tests cover the number of refresh signals, filtering, moving the current record, a data
 * source attached to a table, and reading back what TableStreamWriter writes.
 */
#include "StreamBytes.h"

#include "TableDump.h"
#include "TableStreamWriter.h"
#include "TDataSource.h"
#include "TMemTable.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// The declared fields every stream case is read into.
QList<FieldDef> fixtureFields()
{
    // Column numbers in the tests follow this order: 0 is ID, 1 is N and 2 is D. ID holds at most
    // four characters, which several rows rely on.
    return {FieldDef::text("ID", 4), FieldDef::integer("N"), FieldDef::decimal("D")};
}

// The records of a table as the dump prints them, without the header line.
QByteArray records(const TMemTable& table)
{
    QByteArray dump = TableDump::format(table);
    // With no newline in the dump, indexOf gives -1 and the whole dump is returned.
    return dump.mid(dump.indexOf('\n') + 1);
}

// Three fields of the current layout: ID text 4, N integer, D decimal.
StreamBytes current3()
{
    // The chain ends in a reference to a temporary; returning by value copies it before the
    // temporary is gone, so callers can go on appending.
    return StreamBytes().header(1.91, 3).field(4, 1, "ID").field(4, 3, "N").field(34, 24, "D");
}

// Three records a, b, c numbered 1, 2, 3.
QByteArray abc()
{
    // Record indexes start at 0, so the record whose N is 2 has index 1. The filter tests depend
    // on this offset.
    return current3()
        .text("a")
        .int32Value(1)
        .decimal("1", 0)
        .text("b")
        .int32Value(2)
        .decimal("2", 0)
        .text("c")
        .int32Value(3)
        .decimal("3", 0)
        .bytes();
}

}  // namespace

// Each test makes its own tables, so the tests share no state and can run in any order or alone.
// The slots ending in _data supply the rows for the slot of the same name.
class tst_TMemTable final : public QObject
{
    Q_OBJECT

private slots:
    void loadFromStream_data();
    void loadFromStream();
    void nameLongerThan255IsRefused();
    void decimals_data();
    void decimals();
    void reloadRestartsRecId();
    void notifiesOncePerLoad();
    void notifiesOnceEvenWhenRefused();
    void nestedDisableRefreshesOnceAtTheEnd();
    void filterKeepsAcceptedRecordsInLoadOrder();
    void filterCandidatesLimitThePass();
    void currentRecordNavigationAndLookup();
    void dataSourceFollowsItsTable();
    void writerRoundTrip();
};

void tst_TMemTable::loadFromStream_data()
{
    // A row pairs the stream bytes with the exact record lines. An empty expectation means no
    // records, not a refused load.
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("one byte") << QByteArray("V") << QByteArray();
    QTest::newRow("two bytes") << QByteArray("Ve") << QByteArray();
    // The marker is there but only three of the eight version bytes are, so no field list can be
    // read.
    QTest::newRow("Ver with a short version") << QByteArray("Ver\x8F\xC2\xF5", 6) << QByteArray();
    // The spare byte after the header must not be taken for the start of a record when there are
    // no fields.
    QTest::newRow("field count 0") << StreamBytes().header(1.91, 0).u8(1).bytes() << QByteArray();
    QTest::newRow("field count negative") << StreamBytes().header(1.91, -3).u8(1).bytes() << QByteArray();
    // The second descriptor stops before its name length. One complete descriptor out of two
    // promised is not enough to read records.
    QTest::newRow("descriptor cut short")
        << StreamBytes().header(1.91, 2).field(4, 1, "ID").i32(4).u16(3).bytes() << QByteArray();
    // The length 255 is 254 letters and the closing zero, the longest name accepted. It matches no
    // table field, so its text is consumed and the record has only nulls.
    QTest::newRow("name of 255 bytes accepted")
        << StreamBytes().header(1.91, 1).i32(4).u16(1).u16(255).raw(QByteArray(254, 'x')).u8(0).text("ab").bytes()
        << QByteArray("1\t\\N\t\\N\t\\N\n");

    // Decimals print with four places whatever their scale: digits 65 at scale 1 give 6.5000.
    QTest::newRow("current layout")
        << current3().text("A1").int32Value(7).decimal("65", 1).text("B2").int32Value(-1).decimal("0", 0).bytes()
        << QByteArray("1\tA1\t7\t6.5000\n2\tB2\t-1\t0.0000\n");
    QTest::newRow("names match ignoring case")
        << StreamBytes().header(1.91, 1).field(4, 1, "id").text("x").bytes() << QByteArray("1\tx\t\\N\t\\N\n");
    // The presence byte is 1 and the count is 0, which has to stay distinct from the null that an
    // absent text gives.
    QTest::newRow("present empty text is empty, not null")
        << StreamBytes().header(1.91, 1).field(4, 1, "ID").text("").bytes() << QByteArray("1\t\t\\N\t\\N\n");
    // The second record has two of the decimal's 34 bytes. It is dropped whole, although its text
    // and integer were complete.
    QTest::newRow("last record cut inside its last field") << current3()
                                                                  .text("A")
                                                                  .int32Value(1)
                                                                  .decimal("1", 0)
                                                                  .text("B")
                                                                  .int32Value(2)
                                                                  .u8(1)
                                                                  .raw(QByteArray("\x01\x00", 2))
                                                                  .bytes()
                                                           << QByteArray("1\tA\t1\t1.0000\n");
    // An absent string takes a single byte, with neither count nor characters. Skipping more would
    // shift the integer that follows.
    QTest::newRow("string presence 0 and 2 are null, next byte is the next field")
        << current3().u8(0).int32Value(5).decimal("1", 0).u8(2).int32Value(6).decimal("2", 0).bytes()
        << QByteArray("1\t\\N\t5\t1.0000\n2\t\\N\t6\t2.0000\n");
    // Unlike a string, an absent fixed value still occupies its full size: the 99 and the 34
    // decimal bytes must be stepped over.
    QTest::newRow("fixed presence 0 is null and its bytes are skipped")
        << current3().text("A").u8(0).i32(99).u8(0).bcd(1, 0, "\x10").bytes() << QByteArray("1\tA\t\\N\t\\N\n");
    // The stream allows ten characters and the table four. The smaller limit decides what is kept,
    // but all eight bytes are consumed.
    QTest::newRow("text cut to the declared length")
        << StreamBytes().header(1.91, 1).field(10, 1, "ID").text("ABCDEFGH").bytes()
        << QByteArray("1\tABCD\t\\N\t\\N\n");
    // The explicit size of 3 is needed because a QByteArray made from a plain literal would itself
    // stop at the NUL.
    QTest::newRow("text ends at its first NUL")
        << StreamBytes().header(1.91, 1).field(4, 1, "ID").text(QByteArray("A\0C", 3)).bytes()
        << QByteArray("1\tA\t\\N\t\\N\n");
    // The limit of four counts characters; these four letters take eight bytes in the UTF-8 dump
    // and still fit.
    QTest::newRow("Windows-1251 text")
        << StreamBytes().header(1.91, 1).field(4, 1, "ID").text("\xB2\xBF\xAA\xA5").bytes()
        << QByteArray("1\tІїЄҐ\t\\N\t\\N\n");
    // The count is in characters, so 2 is followed by four bytes, low byte first: 16 04 is U+0416.
    QTest::newRow("UTF-16 text, code 20")
        << StreamBytes().header(1.91, 1).field(4, 20, "ID").u8(1).i32(2).raw(QByteArray("\x16\x04\x41\x00", 4)).bytes()
        << QByteArray("1\tЖA\t\\N\t\\N\n");
    // Each dropped field has its own length rule: a presence byte and three bytes for Odd, a count
    // and two bytes without a presence byte for Pic, and a string for Extra. A wrong step in one
    // of them would garble ID.
    QTest::newRow("unmatched stream fields consumed and dropped, unknown code as fixed")
        << StreamBytes()
               .header(1.91, 4)
               .field(3, 99, "Odd")
               .field(4, 13, "Pic")
               .field(8, 1, "Extra")
               .field(4, 1, "ID")
               .u8(1)
               .raw("xyz")
               .i32(2)
               .raw("pp")
               .text("zz")
               .text("ok")
               .bytes()
        << QByteArray("1\tok\t\\N\t\\N\n");
    // The first descriptor takes the column. The second value is still consumed, or it would be
    // read as another record.
    QTest::newRow("a second field of the same name is dropped")
        << StreamBytes().header(1.91, 2).field(4, 1, "ID").field(4, 1, "id").text("one").text("two").bytes()
        << QByteArray("1\tone\t\\N\t\\N\n");
    // N arrives as text and ID as an integer. Neither is converted, yet both values are consumed
    // and the record counts.
    QTest::newRow("kind mismatch stores null")
        << StreamBytes().header(1.91, 2).field(4, 1, "N").field(4, 3, "ID").text("7").int32Value(8).bytes()
        << QByteArray("1\t\\N\t\\N\t\\N\n");

    // Storage: 32-bit numbers until one does not fit, texts shared by equal neighbours.
    QTest::newRow("integer column past 32 bits of room: the most negative value")
        << current3()
               .text("A")
               .int32Value(7)
               .decimal("1", 0)
               .text("B")
               .int32Value(std::numeric_limits<qint32>::min())
               .decimal("2", 0)
               .text("C")
               .u8(0)
               .i32(0)
               .decimal("3", 0)
               .bytes()
        << QByteArray("1\tA\t7\t1.0000\n2\tB\t-2147483648\t2.0000\n3\tC\t\\N\t3.0000\n");
    // The second value is 1234567891234 ten-thousandths, above the 32-bit limit of 2147483647. The
    // small value stored before it and the null after it must both survive the change to wider
    // storage.
    QTest::newRow("decimal column past 32 bits of ten-thousandths")
        << current3()
               .text("A")
               .int32Value(1)
               .decimal("1", 4)
               .text("A")
               .int32Value(2)
               .decimal("1234567891234", 4, true)
               .text("A")
               .int32Value(3)
               .u8(0)
               .bcd(1, 0, "\x10")
               .bytes()
        << QByteArray("1\tA\t1\t0.0001\n2\tA\t2\t-123456789.1234\n3\tA\t3\t\\N\n");
    // The fifth text is cut to 0520 at its NUL and so equals its neighbour. The null must not pass
    // for a repeat of the text before it, and 0521 must not be merged although only its last
    // character differs.
    QTest::newRow("equal neighbouring texts, a null between, a NUL cut alike")
        << StreamBytes()
               .header(1.91, 1)
               .field(10, 1, "ID")
               .text("0520")
               .text("0520")
               .u8(0)
               .text("0520")
               .text(QByteArray("0520\0x", 6))
               .text("0521")
               .bytes()
        << QByteArray("1\t0520\t\\N\t\\N\n2\t0520\t\\N\t\\N\n3\t\\N\t\\N\t\\N\n4\t0520\t\\N\t\\N\n"
                      "5\t0520\t\\N\t\\N\n6\t0521\t\\N\t\\N\n");

    // Versions below 1.905.
    QTest::newRow("no header: plain fixed, earlier strings") << StreamBytes()
                                                                    .i32(2)
                                                                    .field(5, 1, "ID")
                                                                    .field(4, 3, "N")
                                                                    .i32(3)
                                                                    .raw(QByteArray("AB\0", 3))
                                                                    .i32(42)
                                                                    .i32(1)
                                                                    .raw(QByteArray("\0", 1))
                                                                    .i32(43)
                                                                    .bytes()
                                                             << QByteArray("1\tAB\t42\t\\N\n2\t\\N\t43\t\\N\n");
    // Here the count of 4 includes the closing zero and there is no presence byte before it. Size
    // 3 under code 1 leaves two characters, so WXY becomes WX. The integer does have a presence
    // byte, which the stream without a header lacks.
    QTest::newRow("1.5: presence fixed, earlier strings, code-1 length is size - 1") << StreamBytes()
                                                                                            .header(1.5, 2)
                                                                                            .field(3, 1, "ID")
                                                                                            .field(4, 3, "N")
                                                                                            .i32(4)
                                                                                            .raw("WXY")
                                                                                            .raw(QByteArray("\0", 1))
                                                                                            .u8(1)
                                                                                            .i32(9)
                                                                                            .bytes()
                                                                                     << QByteArray("1\tWX\t9\t\\N\n");
    // The count includes the closing NUL. Count 2 brings one ignored byte and two characters;
    // count 1 is null and brings nothing more, so the next byte is already the presence of N.
    QTest::newRow("earlier UTF-16 string: one extra byte, then the characters")
        << StreamBytes()
               .header(1.2, 2)
               .field(4, 20, "ID")
               .field(4, 3, "N")
               .i32(2)
               .u8(0xEE)
               .raw(QByteArray("\x41\x00\x00\x00", 4))
               .u8(1)
               .i32(1)
               .i32(1)
               .u8(1)
               .i32(2)
               .bytes()
        << QByteArray("1\tA\t1\t\\N\n2\t\\N\t2\t\\N\n");
    // This row and the next differ in the version alone: size 3 keeps two characters at 1.9 and
    // three at 1.905.
    QTest::newRow("1.9: presence strings, code-1 length is size - 1")
        << StreamBytes().header(1.9, 1).field(3, 1, "ID").text("WXYZ").bytes() << QByteArray("1\tWX\t\\N\t\\N\n");
    QTest::newRow("1.905: code-1 length is the size")
        << StreamBytes().header(1.905, 1).field(3, 1, "ID").text("WXYZ").bytes() << QByteArray("1\tWXY\t\\N\t\\N\n");
    // The text is written in the earlier form, a count that includes the closing zero, so it reads
    // correctly only if 0.5 is handled as 1.0.
    QTest::newRow("version below 1.0 reads as 1.0")
        << StreamBytes().header(0.5, 1).field(4, 1, "ID").i32(3).raw(QByteArray("AB\0", 3)).bytes()
        << QByteArray("1\tAB\t\\N\t\\N\n");
    // Comparisons with NaN are false, so a plain test for less than 1.0 would let it through; it
    // needs to be caught explicitly.
    QTest::newRow("version not a number reads as 1.0") << StreamBytes()
                                                              .header(std::numeric_limits<double>::quiet_NaN(), 1)
                                                              .field(4, 1, "ID")
                                                              .i32(3)
                                                              .raw(QByteArray("AB\0", 3))
                                                              .bytes()
                                                       << QByteArray("1\tAB\t\\N\t\\N\n");

    // Hostile counts and sizes.
    QTest::newRow("character count past the end")
        << StreamBytes().header(1.91, 1).field(4, 1, "ID").text("A").u8(1).i32(0x7FFFFFFF).raw("xy").bytes()
        << QByteArray("1\tA\t\\N\t\\N\n");
    // The record with the bad count ends the reading, and the record before it is kept.
    QTest::newRow("negative character count")
        << StreamBytes().header(1.91, 1).field(4, 1, "ID").text("A").u8(1).i32(-5).raw("xyzxyz").bytes()
        << QByteArray("1\tA\t\\N\t\\N\n");
    // A blob count of 0 is valid and brings no bytes; -8 must neither move the reading position
    // back nor be taken as 0.
    QTest::newRow("negative blob count")
        << StreamBytes().header(1.91, 2).field(0, 13, "B").field(4, 1, "ID").i32(0).text("A").i32(-8).text("B").bytes()
        << QByteArray("1\tA\t\\N\t\\N\n");
    QTest::newRow("negative fixed size")
        << StreamBytes().header(1.91, 1).field(-4, 3, "N").u8(1).raw("abcdefgh").bytes() << QByteArray();
    // With no header there is no presence byte, and size 0 adds none, so a record would consume
    // nothing. Without a stop the reader would stay at the same position and add records forever.
    QTest::newRow("a record of no bytes ends reading")
        << StreamBytes().i32(1).field(0, 3, "N").raw("junk").bytes() << QByteArray();
    QTest::newRow("fixed size 2^31-1 claimed by a 35-byte stream")
        << QByteArray::fromHex("5665728fc2f5285c8ffe3f01000000ffffff7f03000700547970654944000101000000")
        << QByteArray();
    // A presence byte on top of this size makes 2^31, past a signed 32-bit total. The matched text
    // does not save the record, because its integer is incomplete.
    QTest::newRow("fixed size 2^31-1 beside a matched field")
        << StreamBytes().header(1.91, 2).field(4, 1, "ID").field(0x7FFFFFFF, 3, "N").text("A").u8(1).raw("xyz").bytes()
        << QByteArray();
    // Two bytes for each of 0x40000000 characters also make 2^31, so the byte count does not fit a
    // signed 32-bit number even though the character count does.
    QTest::newRow("huge earlier wide count")
        << StreamBytes().header(1.0, 1).field(4, 20, "ID").i32(0x40000000).u8(0).raw("ab").bytes() << QByteArray();
}

void tst_TMemTable::loadFromStream()
{
    QFETCH(QByteArray, stream);
    QFETCH(QByteArray, expected);
    TMemTable table("t", fixtureFields());
    table.LoadFromStream(stream);
    // A load that yields no records still opens the table.
    QVERIFY(table.Active());
    QCOMPARE(records(table), expected);
}

void tst_TMemTable::nameLongerThan255IsRefused()
{
    TMemTable table("t", fixtureFields());
    // A record is loaded first so that the later count of 0 shows the refused load clearing old
    // content.
    table.LoadFromStream(current3().text("A").int32Value(1).decimal("1", 0).bytes());
    QCOMPARE(table.recordCount(), 1);
    // All 256 name bytes are present, so the refusal comes from the length and not from a cut
    // stream.
    const QByteArray stream = StreamBytes().header(1.91, 1).i32(4).u16(1).u16(256).raw(QByteArray(256, 'x')).bytes();
    QVERIFY_THROWS_EXCEPTION(TableDataError, table.LoadFromStream(stream));
    // A refused load leaves the table open and empty, not closed.
    QVERIFY(table.Active());
    QCOMPARE(table.recordCount(), 0);
    try {
        table.LoadFromStream(stream);
    } catch (const TableDataError& e) {
        QCOMPARE(QByteArray(e.what()), QByteArray("The data is incorrect"));
    }
}

void tst_TMemTable::decimals_data()
{
    QTest::addColumn<QByteArray>("value");  // the 34 bytes after the presence byte
    QTest::addColumn<QString>("expected");  // \N for null

    // Precision, flags and nibbles are given separately here, which allows values the digit form
    // cannot express, such as bad nibbles or unused ones behind the precision.
    auto bcd = [](int p, int flags, const QByteArray& nibbles) { return StreamBytes().bcd(p, flags, nibbles).bytes(); };
    // The presence byte is removed because decimals() writes its own before the value.
    auto digits = [](const QByteArray& d, int scale, bool negative = false) {
        return StreamBytes().decimal(d, scale, negative).bytes().mid(1);
    };
    QTest::newRow("zero as p=10 s=2") << bcd(10, 2, {}) << "0.0000";
    // Four digits, 0100, with none after the point.
    QTest::newRow("100 as p=4 s=0") << bcd(4, 0, QByteArray("\x01\x00", 2)) << "100.0000";
    QTest::newRow("6.5 as p=2 s=1") << bcd(2, 1, "\x65") << "6.5000";
    // Thirteen zero bytes are 26 leading zeros; with 065217 they make the 32 digits. The digits
    // that matter lie wholly in the second group of sixteen.
    QTest::newRow("p=32 s=4") << bcd(32, 4, QByteArray(13, '\0') + "\x06\x52\x17") << "6.5217";
    // 0x84 joins the sign bit 0x80 with scale 4.
    QTest::newRow("p=32 s=4 negative") << bcd(32, 0x84, QByteArray(13, '\0') + "\x06\x52\x17") << "-6.5217";
    QTest::newRow("p=32 s=4, invalid nibble in the second sixteen")
        << bcd(32, 4, QByteArray(13, '\0') + "\x0A\x52\x17") << "\\N";
    // The ones stand at digits 16 and 32, so the value in ten-thousandths is 10^16 + 1: the two
    // groups must be joined with the right weight.
    QTest::newRow("p=32 s=4 with digits in the first sixteen")
        << bcd(32, 4, QByteArray(7, '\0') + "\x01" + QByteArray(7, '\0') + "\x01") << "1000000000000.0001";
    // Seventeen digits leave one over after the first sixteen, and it sits in the high half of the
    // ninth byte.
    QTest::newRow("seventeen digits at four places") << digits("12345678901234567", 4) << "1234567890123.4567";
    QTest::newRow("8.333333333333") << bcd(14, 12, "\x08\x33\x33\x33\x33\x33\x33") << "8.3333";
    QTest::newRow("41.666666666666 rounds up") << digits("41666666666666", 12) << "41.6667";
    // The part beyond 8.7656 is 0.52951699 of the last place, just over half.
    QTest::newRow("8.765652951699 rounds up") << digits("08765652951699", 12) << "8.7657";
    // This is not the common rule of rounding halves up: 3.90625 gives 3.9062, and something must
    // follow the 5 for the value to go up.
    QTest::newRow("3.90625: exactly half rounds down") << digits("390625", 5) << "3.9062";
    QTest::newRow("just over half rounds up") << digits("3906251", 6) << "3.9063";
    // The sign is put on after rounding: 3.90626 becomes 3.9063 and then -3.9063.
    QTest::newRow("negative rounds on the magnitude") << digits("390626", 5, true) << "-3.9063";
    // Two digits at scale 5 mean 0.00012, with three zeros implied between the point and the
    // digits.
    QTest::newRow("scale above precision") << digits("12", 5) << "0.0001";
    // Scales beyond the precision: the zeros implied after the point are
    // digits too, and the rounding looks at the fifth place among them.
    const QByteArray zeros57(57, '0');
    QTest::newRow("s > p: 9 at the fifth place rounds up") << digits("9", 5) << "0.0001";
    QTest::newRow("s > p: 5 at the fifth place is half, down") << digits("5", 5) << "0.0000";
    QTest::newRow("s > p: 4 at the fifth place rounds down") << digits("4", 5) << "0.0000";
    // The value is 0.000009. Taking its first stored digit for the fifth place would wrongly round
    // it up to 0.0001.
    QTest::newRow("s > p: 9 at the sixth place, an implied zero at the fifth") << digits("9", 6) << "0.0000";
    QTest::newRow("s > p: p=1 s=10 digit 9") << digits("9", 10) << "0.0000";
    // 63 is the largest scale that leaves the bits 0x40 and 0x80 clear.
    QTest::newRow("s > p: p=1 s=63 digit 9") << digits("9", 63) << "0.0000";
    QTest::newRow("s > p: 5 then zeros is half, down") << digits("500", 7) << "0.0000";
    // The value is 0.0000501: the 1 two places after the 5 is enough to pass half.
    QTest::newRow("s > p: 5 then a non-zero digit rounds up") << digits("501", 7) << "0.0001";
    QTest::newRow("s > p: negative, 5 then a non-zero digit") << digits("501", 7, true) << "-0.0001";
    // A negative value that rounds to zero prints without a minus sign.
    QTest::newRow("s > p: negative, exactly half") << digits("500", 7, true) << "0.0000";
    QTest::newRow("s > p: kept digit 9, half below it") << digits("95", 5) << "0.0009";
    // 0.00096 rounds up from 0.0009, and the carry turns the kept 9 into 10.
    QTest::newRow("s > p: kept digit 9, more than half below it") << digits("96", 5) << "0.0010";
    // The value is 0.0999 followed by more nines, so the carry runs through the three kept nines.
    QTest::newRow("s > p: p=62 s=63 all nines carry") << digits(QByteArray(62, '9'), 63) << "0.1000";
    QTest::newRow("s > p: p=59 s=63, 5 then zeros") << digits("5" + zeros57 + "0", 63) << "0.0000";
    // With 59 digits at scale 63 the first digit is at place 5. The deciding 1 is at place 63, so
    // the check for a non-zero rest has to reach the last digit.
    QTest::newRow("s > p: p=59 s=63, 5 then a last 1") << digits("5" + zeros57 + "1", 63) << "0.0001";
    QTest::newRow("s > p: p=59 s=63 negative") << digits("5" + zeros57 + "1", 63, true) << "-0.0001";
    // The 64 digits fill all 32 nibble bytes. One digit stands before the point, which puts the 5
    // at the fifth place.
    QTest::newRow("p=64 s=63, 5 at the fifth place, a last 1")
        << digits("10000" + QByteArray("5") + QByteArray(57, '0') + "1", 63) << "1.0001";
    QTest::newRow("p=64 s=63, 5 at the fifth place, then zeros")
        << digits("10000" + QByteArray("5") + QByteArray(58, '0'), 63) << "1.0000";
    QTest::newRow("invalid nibble is null") << bcd(2, 0, "\x1A") << "\\N";
    // The bad nibble is digit 34 of 40, after two whole groups of zeros, so the later groups have
    // to be checked too.
    QTest::newRow("invalid nibble in the third sixteen digits is null")
        << bcd(40, 0, QByteArray(16, '\0') + "\x0F") << "\\N";
    // Precision 3 takes 1, 2 and 3; the F nibbles behind them are not digits of the value and do
    // not make it null.
    QTest::newRow("nibbles past the precision mean nothing") << bcd(3, 0, "\x12\x3F\xFF") << "123.0000";
    // The value is 1234.5678901234567, and the digits dropped after 1234.5678 come from both
    // groups.
    QTest::newRow("seventeen digits across two sixteens") << digits("12345678901234567", 13) << "1234.5679";
    // In ten-thousandths this is 9223372036854770000, just below the signed 64-bit limit of
    // 9223372036854775807. The next whole number gives 9223372036854780000, which is above it.
    QTest::newRow("largest that fits") << digits("922337203685477", 0) << "922337203685477.0000";
    QTest::newRow("one past the largest is null") << digits("922337203685478", 0) << "\\N";
    QTest::newRow("precision above 64 is null") << bcd(65, 0, "\x11") << "\\N";
    // The bit 0x40 makes the value null although its digits and precision are valid.
    QTest::newRow("special flag is null") << bcd(2, 0x40, "\x11") << "\\N";
    QTest::newRow("beyond 64 bits is null") << digits(QByteArray(20, '9'), 0) << "\\N";
}

void tst_TMemTable::decimals()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);
    TMemTable table("t", fixtureFields());
    // D is the only field in the stream, but it lands in column 2 because the table's own order
    // counts. The row's value must be exactly 34 bytes to complete the record.
    table.LoadFromStream(StreamBytes().header(1.91, 1).field(34, 24, "D").u8(1).raw(value).bytes());
    // A decimal that cannot be represented becomes null in its record; the record itself stays.
    QCOMPARE(table.recordCount(), 1);
    const QString got = table.isNull(0, 2) ? QStringLiteral("\\N") : table.decimal(0, 2).toString();
    QCOMPARE(got, expected);
}

void tst_TMemTable::reloadRestartsRecId()
{
    TMemTable table("t", fixtureFields());
    const QByteArray three = abc();
    table.LoadFromStream(three);
    table.LoadFromStream(three);
    // The second load replaces the records instead of adding to them, otherwise there would be
    // six.
    QCOMPARE(table.recordCount(), 3);
    QCOMPARE(table.value(0, TMemTable::kRecIdField).toInt(), 1);
    QCOMPARE(table.value(2, TMemTable::kRecIdField).toInt(), 3);
    // FieldValue reads the current record, which is the first one after a load, and finds RecId
    // whatever the case of its name.
    QCOMPARE(table.FieldValue(u"recid").toInt(), 1);
}

void tst_TMemTable::notifiesOncePerLoad()
{
    TMemTable table("t", fixtureFields());
    QSignalSpy spy(&table, &TMemTable::refreshed);
    table.LoadFromStream(current3().text("a").int32Value(1).decimal("1", 0).bytes());
    QCOMPARE(spy.count(), 1);
}

void tst_TMemTable::notifiesOnceEvenWhenRefused()
{
    TMemTable table("t", fixtureFields());
    QSignalSpy spy(&table, &TMemTable::refreshed);
    // The name bytes are missing as well, yet the stream is refused and not treated as cut short:
    // the length is judged before the name is read.
    QVERIFY_THROWS_EXCEPTION(TableDataError,
                             table.LoadFromStream(StreamBytes().header(1.91, 1).i32(4).u16(1).u16(300).bytes()));
    QCOMPARE(spy.count(), 1);
    // Leaving by exception must still undo the disabling done for the load, or later changes would
    // go unannounced.
    QVERIFY(!table.ControlsDisabled());
}

void tst_TMemTable::nestedDisableRefreshesOnceAtTheEnd()
{
    TMemTable table("t", fixtureFields());
    // Opening also sends the signal, so the table is opened before the spy starts counting.
    table.Open();
    QSignalSpy spy(&table, &TMemTable::refreshed);
    table.DisableControls();
    table.DisableControls();
    table.LoadFromStream(current3().text("a").int32Value(1).decimal("1", 0).bytes());
    table.UpdateFilters();
    table.EnableControls();
    // One of the two disables is still in force, so the load and the filter update stay pending.
    // The second enable reports both with a single signal.
    QCOMPARE(spy.count(), 0);
    table.EnableControls();
    QCOMPARE(spy.count(), 1);
    table.EnableControls();  // unmatched: no effect
    QCOMPARE(spy.count(), 1);
}

void tst_TMemTable::filterKeepsAcceptedRecordsInLoadOrder()
{
    TMemTable table("t", fixtureFields());
    table.LoadFromStream(abc());
    QList<int> seen;
    // The table makes the tested record current before it calls the predicate, so the predicate
    // asks for currentRecord() to learn which one to judge.
    table.setOnFilterRecord([&seen](TMemTable& t, bool& accept) {
        QVERIFY(accept);  // preset to true
        seen.append(t.currentRecord());
        accept = t.integer(t.currentRecord(), 1) != 2;
    });
    QCOMPARE(table.visibleCount(), 3);  // a predicate alone filters nothing
    table.setFiltered(true);
    QCOMPARE(seen, QList<int>({0, 1, 2}));
    QCOMPARE(table.visibleRecords(), std::vector<int>({0, 2}));
    // The filter pass moves the current record over the candidates; afterwards it is the first
    // visible one.
    QCOMPARE(table.currentRecord(), 0);
    table.setFiltered(false);
    QCOMPARE(table.visibleCount(), 3);
}

void tst_TMemTable::filterCandidatesLimitThePass()
{
    TMemTable table("t", fixtureFields());
    table.LoadFromStream(abc());
    QList<int> seen;
    table.setOnFilterRecord([&seen](TMemTable& t, bool& accept) {
        seen.append(t.currentRecord());
        accept = t.integer(t.currentRecord(), 1) != 2;
    });
    std::optional<std::vector<int>> offered = std::vector<int>{1, 2, 7};  // 7 is no record
    // The three answers differ: no value offers every record, an empty list offers none, and a
    // filled list offers just those. The span looks into offered without copying, so the vector
    // must live and stay unchanged during the pass.
    table.setFilterCandidates([&offered](const TMemTable&) -> std::optional<std::span<const int>> {
        if (!offered)
            return std::nullopt;
        return std::span<const int>(*offered);
    });
    table.setFiltered(true);
    QCOMPARE(seen, QList<int>({1, 2}));  // the predicate still decides
    QCOMPARE(table.visibleRecords(), std::vector<int>({2}));
    // Record 0 was never offered and record 1 was rejected, so the first visible record is 2.
    QCOMPARE(table.currentRecord(), 2);

    seen.clear();
    offered = std::vector<int>{};
    // The table does not notice a changed list by itself; the pass has to be asked for.
    table.UpdateFilters();
    QVERIFY(seen.isEmpty());
    QCOMPARE(table.visibleCount(), 0);
    // -1 is the current record when nothing is visible.
    QCOMPARE(table.currentRecord(), -1);

    seen.clear();
    offered.reset();  // no candidates: every record is offered
    table.UpdateFilters();
    QCOMPARE(seen, QList<int>({0, 1, 2}));
    QCOMPARE(table.visibleRecords(), std::vector<int>({0, 2}));

    table.setFiltered(false);  // unfiltered, candidates play no part
    QCOMPARE(table.visibleCount(), 3);
}

void tst_TMemTable::currentRecordNavigationAndLookup()
{
    TMemTable table("t", fixtureFields());
    table.LoadFromStream(current3()
                             .text("a")
                             .int32Value(1)
                             .decimal("1", 0)
                             .text("b")
                             .int32Value(2)
                             .decimal("25", 1)
                             .text("c")
                             .int32Value(3)
                             .decimal("3", 0)
                             .bytes());
    // This hides record 2, so the steps below have only records 0 and 1 to move over.
    table.setOnFilterRecord([](TMemTable& t, bool& accept) { accept = t.text(t.currentRecord(), 0) != u"c"; });
    table.setFiltered(true);
    QVERIFY(table.First());
    QCOMPARE(table.FieldValue(u"id").toString(), QStringLiteral("a"));
    QVERIFY(table.Next());
    QCOMPARE(table.FieldValue(u"N").toInt(), 2);
    // Decimal4 counts ten-thousandths, so 2.5 is 25000 units.
    QCOMPARE(table.FieldValue(u"D").value<Decimal4>(), Decimal4::fromUnits(25000));
    // A failed step does not stay on the last record: it moves past the end, where field values
    // are null.
    QVERIFY(!table.Next());
    QVERIFY(table.Eof());
    QVERIFY(table.FieldValue(u"ID").isNull());

    QVERIFY(table.First());
    QCOMPARE(table.Lookup(u"ID", QStringLiteral("b"), u"N").toInt(), 2);
    QVERIFY(table.Lookup(u"ID", QStringLiteral("c"), u"N").isNull());  // not visible
    QVERIFY(table.Lookup(u"ID", QStringLiteral("zz"), u"N").isNull());
    QCOMPARE(table.currentRecord(), 0);  // Lookup never moves
    // A hidden record cannot be made current, although its index is within the table.
    QVERIFY(!table.setCurrentRecord(2));
    QVERIFY(table.setCurrentRecord(1));
    QVERIFY(table.FieldValue(u"Nope").isNull());
}

void tst_TMemTable::dataSourceFollowsItsTable()
{
    TMemTable first("a", fixtureFields());
    TMemTable second("b", fixtureFields());
    TDataSource source(&first);
    QSignalSpy refreshed(&source, &TDataSource::refreshed);
    // The source passes on its table's signal, here the one sent by opening.
    first.Open();
    QCOMPARE(refreshed.count(), 1);
    source.setDataSet(&second);
    first.Close();
    // The count is still 1, so changing the table sent no signal, and the old table's closing no
    // longer reaches the source.
    QCOMPARE(refreshed.count(), 1);
    second.Open();
    QCOMPARE(refreshed.count(), 2);
    // Null detaches the source, and the closing that follows goes unreported.
    source.setDataSet(nullptr);
    second.Close();
    QCOMPARE(refreshed.count(), 2);
}

void tst_TMemTable::writerRoundTrip()
{
    TableStreamWriter w;
    // The arguments are name, code and size, the reverse of the order in StreamBytes::field.
    w.addField("ID", 1, 4);
    w.addField("N", 3, 4);
    w.addField("D", 24, 34);
    // Values go in the order of the fields, and every third one completes a record: the three
    // nulls at the end make the second record.
    w.writeText(u"Ґа");
    w.writeInteger(-7);
    w.writeBcd("41666666666666", 12);
    w.writeNull();
    w.writeNull();
    w.writeNull();
    TMemTable table("t", fixtureFields());
    table.LoadFromStream(w.bytes());
    QCOMPARE(records(table), QByteArray("1\tҐа\t-7\t41.6667\n2\t\\N\t\\N\t\\N\n"));
    // The first eleven bytes are compared literally, so a change to the written marker or version
    // shows up even if the reader would still accept it.
    QVERIFY(w.bytes().startsWith(QByteArray("Ver\x8F\xC2\xF5\x28\x5C\x8F\xFE\x3F", 11)));
}

QTEST_GUILESS_MAIN(tst_TMemTable)
#include "tst_TMemTable.moc"
