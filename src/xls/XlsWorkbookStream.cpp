/*
 * Builds the whole workbook stream for one sheet: first the globals with fonts, formats, palette
 * and long texts, then the sheet with its cells. build() walks the cells twice, once to collect
 * the long texts and once to write the cells, and both walks must go column by column with the
 * same isShared() test, because table indices are merely counted. The sheet's position is not
 * known when the globals name it, so it is patched in later. Each helper writes complete records
 * and leaves none open.
 */
#include "XlsWorkbookStream.h"

#include "XlsNames.h"
#include "XlsRecordWriter.h"
#include "XlsSharedStrings.h"
#include "XlsSheet.h"
#include "XlsStyles.h"

#include <algorithm>

namespace {

namespace Record {
constexpr quint16 Bof = 0x0809;
constexpr quint16 Eof = 0x000A;
constexpr quint16 TabId = 0x013D;
constexpr quint16 Window1 = 0x003D;
constexpr quint16 BoundSheet = 0x0085;
constexpr quint16 SupBook = 0x01AE;
constexpr quint16 ExternSheet = 0x0017;
constexpr quint16 Dimensions = 0x0200;
constexpr quint16 Window2 = 0x023E;
constexpr quint16 ColInfo = 0x007D;
constexpr quint16 Row = 0x0208;
constexpr quint16 Label = 0x0204;
constexpr quint16 LabelSst = 0x00FD;
constexpr quint16 Number = 0x0203;
constexpr quint16 Blank = 0x0201;
constexpr quint16 MergedCells = 0x00E5;
}  // namespace Record

constexpr quint16 kBiff8 = 0x0600;
constexpr quint16 kGlobals = 0x0005;
constexpr quint16 kWorksheet = 0x0010;
// A text of 127 characters is still written in its cell; one of 128 goes to the shared table.
constexpr int kMaxLabelLength = 127;
// Each range takes 8 bytes, so a full record has 2 + 1024 × 8 = 8,194 bytes and stays below the
// 8,224 limit.
constexpr int kMaxRangesPerRecord = 1024;
// Grid lines off; headings, zero values and outline symbols on; the default
// heading colour; the sheet selected and active.
constexpr quint16 kWindowOptions = 0x06B4;
// The row's height is its own, and its cells take the default cell format
// (bits 16 to 27) unless they carry one.
constexpr quint32 kRowOptions = 0x01C0 | static_cast<quint32>(XlsStyles::kDefaultCellXf) << 16;

// Used both when collecting texts and when writing cells. If the two disagreed, every later index
// would point at the wrong string.
bool isShared(const XlsCell& cell)
{
    return cell.kind == XlsCell::Kind::Text && cell.text.size() > kMaxLabelLength;
}

// Opens a substream, either the globals or a worksheet; each one is closed by its own Eof record.
void writeBof(XlsRecordWriter& out, quint16 kind)
{
    out.begin(Record::Bof);
    out.u16(kBiff8);
    out.u16(kind);
    out.u16(0x0DBB);      // build
    out.u16(0x07CC);      // year
    out.u32(0x00000041);  // file history: none of note
    out.u32(0x00000006);  // the oldest version that reads the file: BIFF8
    out.end();
}

void writeWindow1(XlsRecordWriter& out)
{
    out.begin(Record::Window1);
    out.u16(360);  // position and size, in twips
    out.u16(270);
    out.u16(14940);
    out.u16(9150);
    out.u16(0x0038);  // scroll bars and sheet tabs shown
    out.u16(0);       // active sheet
    out.u16(0);       // first tab shown
    out.u16(1);       // sheets selected
    out.u16(600);     // tab strip width, ‰ of the window
    out.end();
}

// Returns where the sheet's stream position goes.
qsizetype writeBoundSheet(XlsRecordWriter& out, const QString& name)
{
    out.begin(Record::BoundSheet);
    // Taken after begin() has written the header, so it points at the 4-byte placeholder and not
    // at the record's start.
    const qsizetype position = out.position();
    out.u32(0);
    out.u8(0);  // visible
    out.u8(0);  // worksheet
    out.u8(static_cast<quint8>(name.size()));
    out.u8(0x01);
    out.utf16(name);
    out.end();
    return position;
}

// Lets formulas and names refer to sheets of this workbook: the marker 0x0401 stands for the
// workbook itself, and the one reference entry covers book 0, from sheet 0 to sheet 0.
void writeExternals(XlsRecordWriter& out)
{
    out.begin(Record::SupBook);  // this workbook, of one sheet
    out.u16(1);
    out.u16(0x0401);
    out.end();
    out.begin(Record::ExternSheet);
    out.u16(1);
    out.u16(0);
    out.u16(0);
    out.u16(0);
    out.end();
}

// The ends are one past the last row and column, so the counts can be written as they are. Rows
// need 32 bits because 65,536 does not fit in 16.
void writeDimensions(XlsRecordWriter& out, const XlsSheet& sheet)
{
    out.begin(Record::Dimensions);
    out.u32(0);
    out.u32(static_cast<quint32>(sheet.rowCount()));
    out.u16(0);
    out.u16(static_cast<quint16>(sheet.columnCount()));
    out.u16(0);
    out.end();
}

// Writes one record per column, with the same column as first and last, even where neighbours have
// equal widths.
void writeColumns(XlsRecordWriter& out, const XlsSheet& sheet)
{
    for (int column = 0; column < sheet.columnCount(); ++column) {
        out.begin(Record::ColInfo);
        out.u16(static_cast<quint16>(column));
        out.u16(static_cast<quint16>(column));
        out.u16(sheet.columnWidth(column));
        out.u16(XlsStyles::kDefaultCellXf);
        out.u16(0);
        out.u16(0);
        out.end();
    }
}

void writeRows(XlsRecordWriter& out, const XlsSheet& sheet)
{
    // A QHash has no fixed order, so the keys are sorted to write the rows from top to bottom and
    // to give the same bytes for the same sheet. Rows without a height of their own get no record.
    const QList<int> keys = sheet.rowHeights().keys();
    std::vector<int> rows(keys.begin(), keys.end());
    std::sort(rows.begin(), rows.end());
    for (const int row : rows) {
        out.begin(Record::Row);
        out.u16(static_cast<quint16>(row));
        out.u16(0);
        // One past the last column, while the field before it is the first column.
        out.u16(static_cast<quint16>(sheet.columnCount()));
        // The row is a key of the same hash, so the height is present.
        out.u16(*sheet.rowHeight(row));
        out.u16(0);
        out.u16(0);
        out.u32(kRowOptions);
        out.end();
    }
}

void writeCell(XlsRecordWriter& out, const XlsStyles& styles, const XlsCell& cell, int row, int column,
               quint32& nextShared)
{
    // Opens the record and writes the fields that all cell records share, but leaves it open; the
    // case adds its value and the end() after the switch closes it.
    const auto head = [&](quint16 type) {
        out.begin(type);
        out.u16(static_cast<quint16>(row));
        out.u16(static_cast<quint16>(column));
        out.u16(styles.xfIndex(cell.format));
    };
    switch (cell.kind) {
    // A blank cell is still written, since its format can carry borders or a fill.
    case XlsCell::Kind::Blank: head(Record::Blank); break;
    case XlsCell::Kind::Number:
        head(Record::Number);
        out.f64(cell.number);
        break;
    case XlsCell::Kind::Text:
        if (isShared(cell)) {
            head(Record::LabelSst);
            // The counter belongs to the caller and moves on only for shared texts, so it stays in
            // step with the table.
            out.u32(nextShared++);
        } else {
            head(Record::Label);
            // At most 127 characters get here, so the record has no more than 263 data bytes and
            // needs no CONTINUE.
            out.u16(static_cast<quint16>(cell.text.size()));
            out.u8(0x01);
            out.utf16(cell.text);
        }
        break;
    }
    out.end();
}

void writeWindow2(XlsRecordWriter& out)
{
    out.begin(Record::Window2);
    out.u16(kWindowOptions);
    out.u16(0);     // top row
    out.u16(0);     // left column
    out.u16(0x40);  // heading colour: automatic
    out.u16(0);
    out.u16(0);  // page-break preview zoom: default
    out.u16(0);  // normal zoom: default
    out.u32(0);
    out.end();
}

void writeMergedCells(XlsRecordWriter& out, const std::vector<XlsRange>& ranges)
{
    // 2,000 ranges become records of 1,024 and 976; with no ranges, no record is written.
    for (std::size_t first = 0; first < ranges.size(); first += kMaxRangesPerRecord) {
        const std::size_t count = std::min<std::size_t>(kMaxRangesPerRecord, ranges.size() - first);
        out.begin(Record::MergedCells);
        out.u16(static_cast<quint16>(count));
        for (std::size_t i = first; i < first + count; ++i) {
            // Both rows come before both columns, unlike the order of the fields in XlsRange.
            out.u16(static_cast<quint16>(ranges[i].firstRow));
            out.u16(static_cast<quint16>(ranges[i].lastRow));
            out.u16(static_cast<quint16>(ranges[i].firstColumn));
            out.u16(static_cast<quint16>(ranges[i].lastColumn));
        }
        out.end();
    }
}

}  // namespace

QByteArray XlsWorkbookStream::build(const XlsSheet& sheet, const QString& sheetName)
{
    // Comes first so that too many formats throw before any writing, and so that all colours are
    // in the palette when it is written.
    const XlsStyles styles(sheet.formats());

    // Shared strings are numbered in the order their cells are written.
    XlsSharedStrings strings;
    // Only a guess at the size, to avoid repeated growth: the writer still grows if it is too low,
    // and take() cuts off what is left over.
    qsizetype estimate = 4096;
    for (int column = 0; column < sheet.columnCount(); ++column) {
        for (int row = 0; row < sheet.rowCount(); ++row) {
            const XlsCell& cell = sheet.cell(row, column);
            estimate += 24 + 2 * cell.text.size();
            if (isShared(cell))
                strings.add(cell.text);
        }
    }

    XlsRecordWriter out;
    out.reserve(estimate);
    writeBof(out, kGlobals);
    out.begin(Record::TabId);
    out.u16(1);
    out.end();
    writeWindow1(out);
    styles.writeFonts(out);
    styles.writeFormats(out);
    styles.writePalette(out);
    styles.writeStyles(out);
    const qsizetype sheetPosition = writeBoundSheet(out, XlsNames::sheetName(sheetName));
    // Without long texts, neither the table nor its index is written. The index holds positions
    // from the start of `out`, so the stream must begin with this writer's first byte.
    if (strings.count() > 0)
        strings.write(out);
    writeExternals(out);
    out.empty(Record::Eof);

    // Must run after the globals' Eof and before the next record, when the position is exactly
    // where the sheet's Bof will start.
    out.patchU32(sheetPosition, static_cast<quint32>(out.position()));
    writeBof(out, kWorksheet);
    writeDimensions(out, sheet);
    writeColumns(out, sheet);
    writeRows(out, sheet);
    quint32 nextShared = 0;
    // The same order as the collecting loop above; going row by row here would mix up the shared
    // texts.
    for (int column = 0; column < sheet.columnCount(); ++column)
        for (int row = 0; row < sheet.rowCount(); ++row)
            writeCell(out, styles, sheet.cell(row, column), row, column, nextShared);
    writeWindow2(out);
    writeMergedCells(out, sheet.mergedRanges());
    out.empty(Record::Eof);
    return out.take();
}
