#include "export/GridCsvWriter.h"

#include "Decimal4.h"
#include "export/GridExportTable.h"
#include "SafeFileWriter.h"
#include "XlsError.h"

#include <QLocale>

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kLineEnd[] = "\r\n";

void appendField(QByteArray& out, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\r') && !bytes.contains('\n')) {
        out += bytes;
        return;
    }
    out += '"';
    for (const char c : bytes) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendValue(QByteArray& out, const GridExportTable::Cell& cell)
{
    const QVariant& value = cell.value;
    if (!value.isValid())
        appendField(out, cell.text);
    else if (value.metaType() == QMetaType::fromType<Decimal4>())
        out += value.value<Decimal4>().toFixed(4).toLatin1();
    else if (value.metaType().id() == QMetaType::LongLong)
        out += QByteArray::number(value.toLongLong());
    else
        out += QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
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
    appendLine(out, count, [&](std::size_t i) {
        const GridExportTable::Column& column = i < shown ? table.columns[i] : table.groupedColumns[i - shown];
        appendField(out, column.joinedCaption());
    });
    for (const GridExportTable::Row& row : table.rows) {
        if (row.kind != GridExportTable::RowKind::Data)
            continue;
        appendLine(out, count,
                   [&](std::size_t i) { appendValue(out, i < shown ? row.cells[i] : row.groupedCells[i - shown]); });
    }
    return out;
}

void GridCsvWriter::save(const GridExportTable& table, const QString& path)
{
    if (const QString error = SafeFileWriter::writeFile(path, serialize(table)); !error.isEmpty())
        throw XlsError(error);
}
