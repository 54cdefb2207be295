/*
 * Serializes a collected grid into one byte array, a caption line and then the data rows, and can
 * save it in one step. Captions and rows go through the same appendLine with the same count and
 * index split, which keeps values under their captions. Numbers are written from their exact
 * values and not from their shown texts, so neither the locale nor a column's mask affects them.
 */
#include "export/GridCsvWriter.h"

#include "Decimal4.h"
#include "export/GridExportTable.h"
#include "SafeFileWriter.h"
#include "XlsError.h"

#include <charconv>
#include <cstdint>

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kLineEnd[] = "\r\n";

bool needsQuotes(const QString& text)
{
    for (const QChar c : text)
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    return false;
}

void appendField(QByteArray& out, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (!needsQuotes(text)) {
        out += bytes;
        return;
    }
    out += '"';
    // Doubles each inner quote, so 5" pipe becomes "5"" pipe". Going byte by byte works in UTF-8,
    // where the bytes of a multi-byte character are all 0x80 or above and cannot match a quote.
    for (const char c : bytes) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendInteger(QByteArray& out, qint64 value)
{
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

// All four places: "20.0000", "-0.1250".
void appendDecimal(QByteArray& out, Decimal4 value)
{
    const std::int64_t units = value.units();
    // Negated as unsigned, since the lowest 64-bit value has no positive signed counterpart.
    const std::uint64_t magnitude =
        units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    char digits[32];
    char* at = digits;
    // The sign is written apart because the whole part may be zero: -1250 units give '-', then 0,
    // the point and 1250, hence "-0.1250".
    if (units < 0)
        *at++ = '-';
    at = std::to_chars(at, digits + sizeof digits, magnitude / Decimal4::kUnitsPerOne).ptr;
    *at++ = '.';
    const auto fraction = static_cast<int>(magnitude % Decimal4::kUnitsPerOne);
    // Picks the digits from the thousands down, which keeps leading zeros: a fraction of 50 gives
    // 0, 0, 5, 0.
    for (int unit = 1000; unit > 0; unit /= 10)
        *at++ = static_cast<char>('0' + fraction / unit % 10);
    out.append(digits, at - digits);
}

void appendValue(QByteArray& out, const GridExportTable::Cell& cell)
{
    switch (cell.number.kind) {
    // Only cells without a number rely on their text; a number cell may have been collected with
    // its text empty.
    case GridCellNumber::Kind::None: appendField(out, cell.text); break;
    case GridCellNumber::Kind::Integer: appendInteger(out, cell.number.integer); break;
    case GridCellNumber::Kind::Decimal: appendDecimal(out, cell.number.decimal); break;
    }
}

template <typename Each>
void appendLine(QByteArray& out, std::size_t count, Each each)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            out += ',';
        each(i);
    }
    out += kLineEnd;
}

}  // namespace

QByteArray GridCsvWriter::serialize(const GridExportTable& table)
{
    const std::size_t shown = table.columns.size();
    const std::size_t count = shown + table.groupedColumns.size();
    QByteArray out(kByteOrderMark);
    // Twelve bytes a field is only an estimate to spare reallocations; the array still grows when
    // the texts are longer.
    out.reserve(static_cast<qsizetype>((table.rows.size() + 1) * count * 12));
    appendLine(out, count, [&](std::size_t i) {
        const GridExportTable::Column& column = i < shown ? table.columns[i] : table.groupedColumns[i - shown];
        appendField(out, column.joinedCaption());
    });
    for (const GridExportTable::Row& row : table.rows) {
        if (row.kind != GridExportTable::RowKind::Data)
            continue;
        // Indexes past the shown columns continue into the grouped ones: with 3 shown, index 3
        // reads groupedCells[0]. Each data row must therefore hold as many cells as the table has
        // columns of either kind.
        appendLine(out, count,
                   [&](std::size_t i) { appendValue(out, i < shown ? row.cells[i] : row.groupedCells[i - shown]); });
    }
    return out;
}

void GridCsvWriter::save(const GridExportTable& table, const QString& path)
{
    // The whole text is built before the file is written, and an empty error means success.
    if (const QString error = SafeFileWriter::writeFile(path, serialize(table)); !error.isEmpty())
        throw XlsError(error);
}
