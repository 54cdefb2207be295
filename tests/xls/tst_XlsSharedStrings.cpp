/*
 * Checks how XlsSharedStrings writes its strings into records of limited size and how it indexes
 * them. Strings are added in order and written once, and the output is cut back into records whose
 * types, lengths and bytes are compared. The table goes to an empty writer, so offsets in the
 * index count from the first record's header. A string costs 3 bytes, for length and flags, plus 2
 * for each character.
 */
#include "BiffRecords.h"

#include "XlsRecordWriter.h"
#include "XlsSharedStrings.h"

#include <QTest>

namespace {

// Only the characters, without the length and flags that stand before them; a character outside
// the basic plane gives four bytes.
QByteArray utf16(const QString& text)
{
    QByteArray bytes(2 * text.size(), '\0');
    qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

}  // namespace

class tst_XlsSharedStrings final : public QObject
{
    Q_OBJECT

private slots:
    void continuation_data();
    void continuation();
    void bucketSize_data();
    void bucketSize();
};

void tst_XlsSharedStrings::continuation_data()
{
    QTest::addColumn<QStringList>("strings");
    QTest::addColumn<int>("sstLength");
    QTest::addColumn<QByteArray>("continued");  // the CONTINUE record's data
    QTest::addColumn<QByteArray>("index");      // EXTSST's data

    const QString full(4096, QLatin1Char('a'));  // 8,195 bytes of 8,216 left after the counts

    // The index holds the bucket size, 8, then for each bucket its offset in the stream and in its
    // record. Both are 12 here: a 4-byte record header and 8 bytes of counts.
    QTest::newRow("everything in one record")
        << QStringList{QStringLiteral("ab")} << 8 + 3 + 4 << QByteArray() << hexBytes("0800 0C000000 0C00 0000");

    // 21 bytes left: the header and 9 characters; 11 go on with a flags byte.
    QTest::newRow("a string split between records")
        << QStringList{full, QString(20, QLatin1Char('b'))} << 8224
        << hexBytes("01") + utf16(QString(11, QLatin1Char('b'))) << hexBytes("0800 0C000000 0C00 0000");

    // 2 bytes left after the second string: the third starts the next record.
    QTest::newRow("a header never split")
        << QStringList{full, QString(8, QLatin1Char('b')), QString(5, QLatin1Char('c'))} << 8222
        << hexBytes("0500 01") + utf16(QString(5, QLatin1Char('c'))) << hexBytes("0800 0C000000 0C00 0000");

    // The ninth string opens the second bucket, 38 bytes into the CONTINUE
    // record's data: its offsets count both record headers.
    QStringList nine{full, QString(8, QLatin1Char('b')), QString(5, QLatin1Char('c'))};
    for (int i = 0; i < 6; ++i)
        nine.append(QString(1, QLatin1Char('d')));
    QByteArray tail = hexBytes("0500 01") + utf16(QString(5, QLatin1Char('c')));
    // Equal strings are written once for each add(), so all six appear.
    for (int i = 0; i < 6; ++i)
        tail += hexBytes("0100 01 6400");
    // The first record takes 4 + 8222 = 8226 bytes. The ninth string lies 4 + 38 = 42 (2A00) into
    // the next one, so its stream offset is 8268 (4C200000).
    QTest::newRow("a bucket in a CONTINUE record")
        << nine << 8222 << tail << hexBytes("0800 0C000000 0C00 0000 4C200000 2A00 0000");
}

void tst_XlsSharedStrings::continuation()
{
    QFETCH(QStringList, strings);
    QFETCH(int, sstLength);
    QFETCH(QByteArray, continued);
    QFETCH(QByteArray, index);

    XlsSharedStrings table;
    for (const QString& text : strings)
        table.add(text);
    XlsRecordWriter out;
    table.write(out);
    const QList<BiffRecord> records = splitRecords(out.bytes());

    QList<quint16> types{0x00FC};
    if (!continued.isEmpty())
        types.append(0x003C);
    types.append(0x00FF);
    QList<quint16> actualTypes;
    for (const BiffRecord& record : records)
        actualTypes.append(record.type);
    // Comes first because a failed comparison ends the test, which makes the later access to
    // records 0 and 1 valid.
    QCOMPARE(actualTypes, types);
    QCOMPARE(records.first().data.size(), sstLength);
    if (!continued.isEmpty())
        QCOMPARE(records.at(1).data.toHex(' '), continued.toHex(' '));
    QCOMPARE(records.last().data.toHex(' '), index.toHex(' '));
}

void tst_XlsSharedStrings::bucketSize_data()
{
    QTest::addColumn<int>("strings");
    QTest::addColumn<int>("perBucket");

    QTest::newRow("few") << 3 << 8;
    QTest::newRow("128 buckets of 8") << 1024 << 8;
    // 1,025 strings in buckets of 8 would need 129 buckets, so the size grows to 9.
    QTest::newRow("one more") << 1025 << 9;
    QTest::newRow("many") << 65536 << 512;
}

void tst_XlsSharedStrings::bucketSize()
{
    QFETCH(int, strings);
    QFETCH(int, perBucket);
    QCOMPARE(XlsSharedStrings::bucketSize(strings), perBucket);
}

QTEST_GUILESS_MAIN(tst_XlsSharedStrings)
#include "tst_XlsSharedStrings.moc"
