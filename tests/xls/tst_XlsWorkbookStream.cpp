/*
 * Checks the record stream XlsWorkbookStream builds from a sheet and a sheet name, byte by byte.
 * The stream has two parts, the workbook's globals and then the worksheet, each from a BOF to an
 * EOF record. The tests fill an XlsSheet, build the stream, cut it into records and compare them
 * with hex written out here. In that hex a record is its type, its length and its data, with
 * numbers in little-endian order. Formats have to be added to the sheet before the cells that use
 * them, because addFormat() returns the number a cell takes.
 */
#include "BiffRecords.h"

#include "XlsCellFormat.h"
#include "XlsSheet.h"
#include "XlsWorkbookStream.h"

#include <QTest>

namespace {

// The records of the worksheet substream, from its BOF to its EOF.
QByteArray worksheetBytes(const QByteArray& stream)
{
    const QList<BiffRecord> records = splitRecords(stream);
    // The first EOF closes the globals and has no data, so the worksheet starts right after its
    // 4-byte header.
    for (const BiffRecord& record : records)
        if (record.type == 0x000A)
            return stream.mid(record.offset + 4);
    return {};
}

QList<quint16> recordTypes(const QByteArray& stream)
{
    QList<quint16> types;
    for (const BiffRecord& record : splitRecords(stream))
        types.append(record.type);
    return types;
}

QByteArray recordBytes(const QByteArray& stream, quint16 type, int nth = 0)
{
    // `nth` counts from 0 and drops only on records of the wanted type, as the type is tested
    // first. A missing record and one without data both give an empty array.
    for (const BiffRecord& record : splitRecords(stream))
        if (record.type == type && nth-- == 0)
            return record.data;
    return {};
}

const char* const kSheetBof = "0908 1000 0006 1000 BB0D CC07 41000000 06000000";
const char* const kWindow2 = "3E02 1200 B406 0000 0000 4000 0000 0000 0000 00000000";
const char* const kEof = "0A00 0000";
// The column record for column 0 with no width set: first and last column, then a width of 2340
// (2409) and cell format 15 (0F00).
const char* const kColumnA = "7D00 0C00 0000 0000 2409 0F00 0000 0000";

// Adds only the leading BOF; the caller lists the rest in stream order, the EOF included.
QByteArray sheetRecords(std::initializer_list<const char*> middle)
{
    QByteArray bytes = hexBytes(kSheetBof);
    for (const char* part : middle)
        bytes += hexBytes(part);
    return bytes;
}

}  // namespace

class tst_XlsWorkbookStream final : public QObject
{
    Q_OBJECT

private slots:
    void worksheet_data();
    void worksheet();
    void globalsOfEmptySheet();
    void paletteAfterAFewColours();
    void textRecords_data();
    void textRecords();
};

void tst_XlsWorkbookStream::worksheet_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QByteArray>("expected");

    // Without cells the dimensions are all zero and no column record is written.
    QTest::newRow("empty sheet") << XlsWorkbookStream::build(XlsSheet(0, 0), QStringLiteral("S"))
                                 << sheetRecords({"0002 0E00 00000000 00000000 0000 0000 0000", kWindow2, kEof});

    XlsSheet text(1, 1);
    text.setText(0, 0, QStringLiteral("Ab"));
    // The dimensions give the row and column after the last used ones, hence 1 and 1. The label
    // holds row, column, format 15, the length 2, a flags byte for 16-bit characters, and the
    // text.
    QTest::newRow("one text") << XlsWorkbookStream::build(text, QStringLiteral("S"))
                              << sheetRecords({"0002 0E00 00000000 01000000 0000 0100 0000", kColumnA,
                                               "0402 0D00 0000 0000 0F00 0200 01 4100 6200", kWindow2, kEof});

    XlsSheet number(1, 1);
    number.setNumber(0, 0, 28.5714);
    // The value is stored as an 8-byte IEEE double, after the same row, column and format as in a
    // label.
    QTest::newRow("one number") << XlsWorkbookStream::build(number, QStringLiteral("S"))
                                << sheetRecords({"0002 0E00 00000000 01000000 0000 0100 0000", kColumnA,
                                                 "0302 0E00 0000 0000 0F00 35ef384547923c40", kWindow2, kEof});

    XlsSheet blank(1, 1);
    // The first added format becomes number 17 (1100), after the 17 that each workbook starts
    // with.
    blank.setBlank(0, 0, blank.addFormat(XlsCellFormat{}));
    QTest::newRow("one blank with its format") << XlsWorkbookStream::build(blank, QStringLiteral("S"))
                                               << sheetRecords({"0002 0E00 00000000 01000000 0000 0100 0000", kColumnA,
                                                                "0102 0600 0000 0000 1100", kWindow2, kEof});

    // Cells column by column, sizes of their own, the merged range last.
    XlsSheet merged(2, 2);
    merged.setText(0, 0, QStringLiteral("A"));
    merged.setNumber(1, 1, 1);
    merged.merge({0, 0, 0, 1});
    merged.setColumnWidth(1, 3660);
    merged.setRowHeight(1, 513);
    // Cells (1,0) and (0,1) were never set but appear as blanks in format 15. Only row 1, whose
    // height was set, has a row record: 513 is written 0102. Column 1 gets 3660 as 4C0E.
    QTest::newRow("merged range, widths and a row height")
        << XlsWorkbookStream::build(merged, QStringLiteral("S"))
        << sheetRecords({"0002 0E00 00000000 02000000 0000 0200 0000", kColumnA,
                         "7D00 0C00 0100 0100 4C0E 0F00 0000 0000", "0802 1000 0100 0000 0200 0102 0000 0000 C0010F00",
                         "0402 0B00 0000 0000 0F00 0100 01 4100", "0102 0600 0100 0000 0F00",
                         "0102 0600 0000 0100 0F00", "0302 0E00 0100 0100 0F00 000000000000F03F", kWindow2,
                         "E500 0A00 0100 0000 0000 0000 0100", kEof});
}

void tst_XlsWorkbookStream::worksheet()
{
    QFETCH(QByteArray, stream);
    QFETCH(QByteArray, expected);
    QCOMPARE(worksheetBytes(stream).toHex(' '), expected.toHex(' '));
}

void tst_XlsWorkbookStream::globalsOfEmptySheet()
{
    const QByteArray stream = XlsWorkbookStream::build(XlsSheet(0, 0), QStringLiteral("Лист"));

    // The order is part of the check: fonts come before the cell formats that refer to them, and
    // the last four records are the worksheet's.
    QList<quint16> expectedTypes{0x0809, 0x013D, 0x003D};
    expectedTypes += QList<quint16>(5, 0x0031);
    expectedTypes += QList<quint16>(17, 0x00E0);
    expectedTypes += {0x0092, 0x0293, 0x0293, 0x0085, 0x01AE, 0x0017, 0x000A};
    expectedTypes += {0x0809, 0x0200, 0x023E, 0x000A};
    QCOMPARE(recordTypes(stream), expectedTypes);

    // recordBytes() finds the globals' BOF first; its 0500 marks the globals, where the
    // worksheet's BOF has 1000.
    QCOMPARE(recordBytes(stream, 0x0809).toHex(' '), hexBytes("0006 0500 BB0D CC07 41000000 06000000").toHex(' '));
    QCOMPARE(recordBytes(stream, 0x013D).toHex(' '), hexBytes("0100").toHex(' '));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(recordBytes(stream, 0x0031, i).toHex(' '),
                 hexBytes("C800 0000 FF7F 9001 0000 00 00 01 00 05 01 4100 7200 6900 6100 6C00").toHex(' '));
    // Normal; an outline style; the default cell format; the Percent style.
    QCOMPARE(recordBytes(stream, 0x00E0, 0).toHex(' '),
             hexBytes("0000 0000 F5FF 20 00 00 00 00000000 00000000 C020").toHex(' '));
    QCOMPARE(recordBytes(stream, 0x00E0, 3).toHex(' '),
             hexBytes("0200 0000 F5FF 20 00 00 F4 00000000 00000000 C020").toHex(' '));
    QCOMPARE(recordBytes(stream, 0x00E0, 15).toHex(' '),
             hexBytes("0000 0000 0100 20 00 00 00 00000000 00000000 C020").toHex(' '));
    QCOMPARE(recordBytes(stream, 0x00E0, 16).toHex(' '),
             hexBytes("0000 0900 F5FF 20 00 00 F8 00000000 00000000 C020").toHex(' '));
    // The two named styles point at cell formats 0 and 16; the top bit, 0x8000, marks them as
    // built in.
    QCOMPARE(recordBytes(stream, 0x0293, 0).toHex(' '), hexBytes("0080 00 FF").toHex(' '));
    QCOMPARE(recordBytes(stream, 0x0293, 1).toHex(' '), hexBytes("1080 05 FF").toHex(' '));

    // The sheet's offset points at its BOF.
    const QList<BiffRecord> records = splitRecords(stream);
    // The empty sheet has four records, so its BOF is the fourth from the end.
    const qsizetype sheetBof = records.at(records.size() - 4).offset;
    QCOMPARE(recordBytes(stream, 0x0085).mid(4).toHex(' '), hexBytes("00 00 04 01 1B04 3804 4104 4204").toHex(' '));
    QCOMPARE(qFromLittleEndian<quint32>(recordBytes(stream, 0x0085).constData()), static_cast<quint32>(sheetBof));
    QCOMPARE(recordBytes(stream, 0x01AE).toHex(' '), hexBytes("0100 0104").toHex(' '));
    QCOMPARE(recordBytes(stream, 0x0017).toHex(' '), hexBytes("0100 0000 0000 0000").toHex(' '));
    // 3800 is the count, 56; each entry is red, green, blue and a zero byte.
    QCOMPARE(recordBytes(stream, 0x0092).toHex(' '),
             hexBytes("3800"
                      "00000000 FFFFFF00 FF000000 00FF0000 0000FF00 FFFF0000 FF00FF00 00FFFF00"
                      "80000000 00800000 00008000 80800000 80008000 00808000 C0C0C000 80808000"
                      "9999FF00 99336600 FFFFCC00 CCFFFF00 66006600 FF808000 0066CC00 CCCCFF00"
                      "00008000 FF00FF00 FFFF0000 00FFFF00 80008000 80000000 00808000 0000FF00"
                      "00CCFF00 CCFFFF00 CCFFCC00 FFFF9900 99CCFF00 FF99CC00 CC99FF00 FFCC9900"
                      "3366FF00 33CCCC00 99CC0000 FFCC0000 FF990000 FF660000 66669900 96969600"
                      "00336600 33996600 00330000 33330000 99330000 99336600 33339900 33333300")
                 .toHex(' '));
}

void tst_XlsWorkbookStream::paletteAfterAFewColours()
{
    XlsSheet sheet(1, 2);
    XlsCellFormat header;
    header.font.name = QStringLiteral("MS Sans Serif");
    header.font.heightTwips = 120;
    header.font.charSet = 204;
    // Colours take palette places in the order font, border, fill, with the first format before
    // the second, so swapping the two addFormat() calls would move the expected entries.
    header.font.color = XlsRgb{0, 0, 204};  // new: the last entry
    header.alignment = XlsHorizontalAlignment::Centre;
    header.setBorders(XlsRgb{0, 128, 128});  // standard twice: the upper one moves up
    header.fill = XlsRgb{240, 240, 240};     // new
    XlsCellFormat data;
    data.font.name = QStringLiteral("Tahoma");
    data.font.bold = true;
    data.font.color = XlsRgb{0, 0, 0};  // black: the automatic colour
    data.alignment = XlsHorizontalAlignment::Right;
    data.wrap = false;
    data.borderTop = XlsRgb{0, 128, 128};  // already placed
    data.fill = XlsRgb{0, 0, 204};         // already placed
    sheet.setBlank(0, 0, sheet.addFormat(header));
    sheet.setBlank(0, 1, sheet.addFormat(data));
    const QByteArray stream = XlsWorkbookStream::build(sheet, QStringLiteral("S"));

    const QByteArray palette = recordBytes(stream, 0x0092);
    // The colours start after the 2-byte count, 4 bytes each.
    QCOMPARE(palette.mid(2 + 4 * 55, 4).toHex(), QByteArray("0000cc00"));
    QCOMPARE(palette.mid(2 + 4 * 54, 4).toHex(), QByteArray("00808000"));
    QCOMPARE(palette.mid(2 + 4 * 53, 4).toHex(), QByteArray("f0f0f000"));
    QCOMPARE(palette.mid(2 + 4 * 30, 4).toHex(), QByteArray("33339900"));  // swapped down
    QCOMPARE(palette.mid(2 + 4 * 13, 4).toHex(), QByteArray("00808000"));  // the lower duplicate stays

    // The record after the five standard fonts. Its colour is 3F00, index 63, the place of palette
    // entry 55; 7800 is the height of 120 and CC the character set 204.
    QCOMPARE(recordBytes(stream, 0x0031, 5).toHex(' '),
             hexBytes("7800 0000 3F00 9001 0000 00 00 CC 00 0D 01"
                      "4D00 5300 2000 5300 6100 6E00 7300 2000 5300 6500 7200 6900 6600")
                 .toHex(' '));
    // Bold gives weight 700 (BC02) and black gives the automatic colour 7FFF. The height was not
    // set, so it is the default 200.
    QCOMPARE(recordBytes(stream, 0x0031, 6).toHex(' '),
             hexBytes("C800 0100 FF7F BC02 0000 00 00 01 00 06 01 5400 6100 6800 6F00 6D00 6100").toHex(' '));
    // The format's font is 6 although the record is the sixth, number 5 from 0: BIFF font numbers
    // leave out 4. 0A is centred (2) plus wrapped (8), as wrapping is on by default. The border
    // colour is index 62 (3E), and BD holds the fill, index 61.
    QCOMPARE(recordBytes(stream, 0x00E0, 17).toHex(' '),
             hexBytes("0600 0000 0100 0A 00 00 F8 11113E1F 3E1F0004 BD20").toHex(' '));
    // Right alignment without wrapping gives 03. Only the top edge has a line, in colour 62, and
    // the fill reuses index 63.
    QCOMPARE(recordBytes(stream, 0x00E0, 18).toHex(' '),
             hexBytes("0700 0000 0100 03 00 00 F8 00010000 3E000004 BF20").toHex(' '));
}

void tst_XlsWorkbookStream::textRecords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint16>("record");
    QTest::addColumn<QString>("stored");

    // Up to 127 characters the text stays in the cell's own label record; from 128 it moves to the
    // shared string table.
    QTest::newRow("127 characters: a label")
        << QString(127, QChar(u'ї')) << quint16(0x0204) << QString(127, QChar(u'ї'));
    QTest::newRow("128 characters: shared")
        << QString(128, QChar(u'ї')) << quint16(0x00FD) << QString(128, QChar(u'ї'));
    QTest::newRow("cut to 4,096") << QString(5000, QChar(u'a')) << quint16(0x00FD) << QString(4096, QChar(u'a'));
    QTest::newRow("carriage returns removed")
        << QStringLiteral("рядок\r\nдругий\r") << quint16(0x0204) << QStringLiteral("рядок\nдругий");
    QTest::newRow("only a carriage return: blank") << QStringLiteral("\r") << quint16(0x0201) << QString();
    // Carriage returns are removed before the length is judged: 128 characters become 127 and stay
    // a label.
    QTest::newRow("128 with a return: a label")
        << QString(127, QChar(u'a')) + QLatin1Char('\r') << quint16(0x0204) << QString(127, QChar(u'a'));
}

void tst_XlsWorkbookStream::textRecords()
{
    QFETCH(QString, text);
    QFETCH(quint16, record);
    QFETCH(QString, stored);

    XlsSheet sheet(1, 1);
    sheet.setText(0, 0, text);
    const QByteArray stream = XlsWorkbookStream::build(sheet, QStringLiteral("S"));
    const QByteArray cell = recordBytes(stream, record);
    // Ends the test here when the record is absent, so the fixed offsets below are not read from
    // an empty array.
    QVERIFY2(!cell.isEmpty(), "the cell record is missing");
    // The shared string table is written only when a cell refers to it.
    QCOMPARE(recordTypes(stream).contains(0x00FC), record == 0x00FD);

    QByteArray characters;
    if (record == 0x0204) {
        QCOMPARE(qFromLittleEndian<quint16>(cell.constData() + 6), stored.size());
        // Skips row, column and format (6 bytes), the length (2) and the flags (1).
        characters = cell.mid(9);
    } else if (record == 0x00FD) {
        QCOMPARE(qFromLittleEndian<quint32>(cell.constData() + 6), 0u);
        const QByteArray sst = recordBytes(stream, 0x00FC);
        // Two counts, the uses of shared strings in cells and the strings stored, are both 1.
        QCOMPARE(sst.left(8).toHex(), QByteArray("0100000001000000"));
        QCOMPARE(qFromLittleEndian<quint16>(sst.constData() + 8), stored.size());
        // The counts, length and flags take 11 bytes. The longest row needs 11 + 8,192 = 8,203
        // bytes and fits in one record, so the second part is empty here; where a CONTINUE record
        // exists, its first byte is a flags byte.
        characters = sst.mid(11) + recordBytes(stream, 0x003C).mid(1);
    }
    // For a blank cell no characters were collected, and the empty text equals the expected one.
    QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(characters.constData()), characters.size() / 2),
             stored);
}

QTEST_GUILESS_MAIN(tst_XlsWorkbookStream)
#include "tst_XlsWorkbookStream.moc"
