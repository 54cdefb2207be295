/*
 * Checks how XlsCompoundFile wraps one stream in a compound file. The object is built from the
 * stream's size, which fixes the layout, and serialize() then gets a stream of that same size.
 * Helpers put together the expected header, table sectors and directory entries, and two small
 * files are compared with them in full. Larger sizes are checked by their counts alone, except for
 * one file big enough to need an index sector. The header fills the first 512 bytes, so sector n
 * starts at 512 * (n + 1).
 */
#include "BiffRecords.h"

#include "XlsCompoundFile.h"

#include <QTest>

namespace {

// Marks that stand in a table entry where the next sector's number would be: unused, last of its
// chain, part of the allocation table, part of the index.
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kEnd = 0xFFFFFFFE;
constexpr quint32 kFat = 0xFFFFFFFD;
constexpr quint32 kDifat = 0xFFFFFFFC;

// A sector of 128 numbers: `first`, then FREESECT.
QByteArray numbers(const QList<quint32>& first)
{
    // Filling with 0xFF makes each entry not named read as kFree. At most 128 numbers fit; more
    // would be written past the buffer.
    QByteArray sector(512, '\xFF');
    for (qsizetype i = 0; i < first.size(); ++i)
        qToLittleEndian(first[i], sector.data() + 4 * i);
    return sector;
}

quint32 number(const QByteArray& file, qsizetype at)
{
    return qFromLittleEndian<quint32>(file.constData() + at);
}

// The header's first 76 bytes: signature, versions, sizes, and the counts
// and chains that differ between files.
QByteArray header(quint32 fatSectors, quint32 directory, quint32 miniFat, quint32 miniFatSectors, quint32 difat,
                  quint32 difatSectors)
{
    // The fixed part is 44 bytes and the eight numbers add 32. 0900 and 0600 are powers of two:
    // sectors of 512 bytes and mini sectors of 64.
    QByteArray bytes = hexBytes("D0CF11E0A1B11AE1 00000000000000000000000000000000 3E00 0300 FEFF 0900 0600"
                                "000000000000 00000000");
    for (const quint32 value : {fatSectors, directory, 0u, 4096u, miniFat, miniFatSectors, difat, difatSectors}) {
        char raw[4];
        qToLittleEndian(value, raw);
        bytes.append(raw, 4);
    }
    return bytes;
}

// A directory entry is 128 bytes: the name padded with zeros to 64, which also supplies its
// terminator, then `rest`, which must be 64 bytes for the next entry to line up.
QByteArray entry(const char* nameHex, const char* rest)
{
    QByteArray bytes = hexBytes(nameHex);
    bytes.resize(64, '\0');
    return bytes + hexBytes(rest);
}

const char* const kFreeEntryTail = "0000 00 00 FFFFFFFF FFFFFFFF FFFFFFFF";

QByteArray freeEntry()
{
    QByteArray bytes(64, '\0');
    bytes += hexBytes(kFreeEntryTail);
    bytes.resize(128, '\0');
    return bytes;
}

}  // namespace

class tst_XlsCompoundFile final : public QObject
{
    Q_OBJECT

private slots:
    void miniStream();
    void regularStream();
    void allocationSizes_data();
    void allocationSizes();
    void indexSectors();
};

void tst_XlsCompoundFile::miniStream()
{
    // 100 bytes need two mini sectors of 64, so the root entry gives the mini stream 128 bytes
    // (80000000) while the workbook entry keeps the true size (64000000).
    const QByteArray stream(100, 'A');
    const QByteArray file = XlsCompoundFile(stream.size()).serialize(stream);
    QCOMPARE(file.size(), 5 * 512);

    // Sectors: the allocation table, the directory, the mini table, the mini stream.
    QByteArray expectedHeader = header(1, 1, 2, 1, kEnd, 0) + numbers({0}).left(436);
    QCOMPARE(file.left(512).toHex(' '), expectedHeader.toHex(' '));
    QCOMPARE(file.mid(512, 512).toHex(' '), numbers({kFat, kEnd, kEnd, kEnd}).toHex(' '));
    const QByteArray root = entry("52006F006F007400200045006E00740072007900",
                                  "1600 05 01 FFFFFFFF FFFFFFFF 01000000 00000000000000000000000000000000 00000000"
                                  "0000000000000000 0000000000000000 03000000 80000000 00000000");
    const QByteArray workbook = entry("57006F0072006B0062006F006F006B00",
                                      "1200 02 01 FFFFFFFF FFFFFFFF FFFFFFFF 00000000000000000000000000000000 00000000"
                                      "0000000000000000 0000000000000000 00000000 64000000 00000000");
    QCOMPARE(file.mid(1024, 512).toHex(' '), (root + workbook + freeEntry() + freeEntry()).toHex(' '));
    // Mini sector 0 leads to 1, where the chain ends.
    QCOMPARE(file.mid(1536, 512).toHex(' '), numbers({1, kEnd}).toHex(' '));
    QCOMPARE(file.mid(2048).toHex(' '), (stream + QByteArray(412, '\0')).toHex(' '));
}

void tst_XlsCompoundFile::regularStream()
{
    // The pattern repeats after 251 bytes, not a divisor of 512, so the ten sectors start at
    // different values and a swapped or shifted one would show.
    QByteArray stream(5000, '\0');
    for (int i = 0; i < stream.size(); ++i)
        stream[i] = static_cast<char>(i % 251);
    const QByteArray file = XlsCompoundFile(stream.size()).serialize(stream);
    QCOMPARE(file.size(), 13 * 512);

    // Sectors: the allocation table, the directory, ten of the stream.
    QCOMPARE(file.left(512).toHex(' '), (header(1, 1, kEnd, 0, kEnd, 0) + numbers({0}).left(436)).toHex(' '));
    // Entry n names the sector after n: the stream runs from sector 2 to 11, as the workbook
    // entry's start of 2 says.
    QCOMPARE(file.mid(512, 512).toHex(' '), numbers({kFat, kEnd, 3, 4, 5, 6, 7, 8, 9, 10, 11, kEnd}).toHex(' '));
    const QByteArray root = entry("52006F006F007400200045006E00740072007900",
                                  "1600 05 01 FFFFFFFF FFFFFFFF 01000000 00000000000000000000000000000000 00000000"
                                  "0000000000000000 0000000000000000 FEFFFFFF 00000000 00000000");
    const QByteArray workbook = entry("57006F0072006B0062006F006F006B00",
                                      "1200 02 01 FFFFFFFF FFFFFFFF FFFFFFFF 00000000000000000000000000000000 00000000"
                                      "0000000000000000 0000000000000000 02000000 88130000 00000000");
    QCOMPARE(file.mid(1024, 512).toHex(' '), (root + workbook + freeEntry() + freeEntry()).toHex(' '));
    QCOMPARE(file.mid(1536, 5000), stream);
    // 5,000 bytes fill ten sectors, 5,120 bytes, up to the last 120, which are zeros.
    QCOMPARE(file.mid(1536 + 5000), QByteArray(120, '\0'));
}

void tst_XlsCompoundFile::allocationSizes_data()
{
    QTest::addColumn<qint64>("streamSize");
    QTest::addColumn<bool>("mini");
    QTest::addColumn<int>("fatSectors");
    QTest::addColumn<int>("difatSectors");
    QTest::addColumn<qint64>("fileSize");

    // The mini stream's 64 mini sectors take 8 sectors; with the table, the directory, the mini
    // table and the header that makes 12.
    QTest::newRow("one byte short of the cut-off") << qint64(4095) << true << 1 << 0 << qint64(12 * 512);
    QTest::newRow("at the cut-off") << qint64(4096) << false << 1 << 0 << qint64(11 * 512);
    // 126 stream sectors, the directory and the table itself use all 128 entries of one table
    // sector. One more byte needs another stream sector and so another table sector, which adds
    // two to the file.
    QTest::newRow("one table sector full") << qint64(126 * 512) << false << 1 << 0 << qint64(129 * 512);
    QTest::newRow("a second table sector") << qint64(126 * 512 + 1) << false << 2 << 0 << qint64(131 * 512);
    // 109 table sectors cover 13,952 sectors: the most the header lists.
    QTest::newRow("109 table sectors") << qint64(13842 * 512) << false << 109 << 0 << qint64(13953 * 512);
    // The index sector takes a table entry too: 13,843 + 110 + 1 + 1 is 13,955 sectors, plus the
    // header.
    QTest::newRow("110 table sectors need an index sector")
        << qint64(13842 * 512 + 1) << false << 110 << 1 << qint64(13956 * 512);
}

void tst_XlsCompoundFile::allocationSizes()
{
    QFETCH(qint64, streamSize);
    QFETCH(bool, mini);
    QFETCH(int, fatSectors);
    QFETCH(int, difatSectors);
    QFETCH(qint64, fileSize);

    // The sizes come from the layout alone, so no stream of several megabytes is made for these
    // rows.
    const XlsCompoundFile layout(streamSize);
    QCOMPARE(layout.usesMiniStream(), mini);
    QCOMPARE(layout.fatSectorCount(), fatSectors);
    QCOMPARE(layout.difatSectorCount(), difatSectors);
    QCOMPARE(layout.fileSize(), fileSize);
}

void tst_XlsCompoundFile::indexSectors()
{
    const QByteArray stream(13842 * 512 + 1, 'x');
    const QByteArray file = XlsCompoundFile(stream.size()).serialize(stream);
    QCOMPARE(file.size(), 13956 * 512);

    // The header lists table sectors 0 to 108 and points at the index sector,
    // sector 110, which lists table sector 109.
    QCOMPARE(file.left(76).toHex(' '), header(110, 111, kEnd, 0, 110, 1).toHex(' '));
    for (int i = 0; i < 109; ++i)
        QCOMPARE(number(file, 76 + 4 * i), quint32(i));
    const QByteArray index = file.mid(512 + 110 * 512, 512);
    QCOMPARE(number(index, 0), 109u);
    // An index sector has 127 places for table sectors; its last number, at byte 508, links to the
    // next index sector or ends the chain.
    for (int i = 1; i < 127; ++i)
        QCOMPARE(number(index, 4 * i), kFree);
    QCOMPARE(number(index, 508), kEnd);

    // Plain indexing works because the table sectors lie one after another from sector 0, right
    // behind the header.
    const auto fat = [&](int sector) { return number(file, 512 + 4 * sector); };
    for (int i = 0; i < 110; ++i)
        QCOMPARE(fat(i), kFat);
    QCOMPARE(fat(110), kDifat);
    QCOMPARE(fat(111), kEnd);  // the directory
    QCOMPARE(fat(112), 113u);
    QCOMPARE(fat(112 + 13842), kEnd);  // the stream's 13,843rd and last sector
    // The first entry past the end of the file: the table has room for 14,080 sectors and 13,955
    // are used.
    QCOMPARE(fat(112 + 13843), kFree);
    // Directory entry 1 begins 128 bytes into sector 111 and holds its start sector at byte 116.
    QCOMPARE(number(file, 512 + 111 * 512 + 128 + 116), 112u);  // where the stream starts
    QCOMPARE(file.mid(512 + 112 * 512, stream.size()), stream);
}

QTEST_GUILESS_MAIN(tst_XlsCompoundFile)
#include "tst_XlsCompoundFile.moc"
