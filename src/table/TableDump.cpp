/*
 * Writes a whole table as text, walking records by load order, so neither the filter nor the
 * current record affects the result. Names and texts go through escape, which keeps a cell from
 * breaking its line or column.
 */
#include "TableDump.h"

#include "TMemTable.h"

namespace TableDump {

QByteArray escape(QStringView text)
{
    QByteArray out = text.toUtf8();
    // Most texts need no second copy. Looking at single bytes works because UTF-8 never uses ASCII
    // bytes inside a longer character.
    if (!out.contains('\\') && !out.contains('\t') && !out.contains('\n') && !out.contains('\r'))
        return out;
    QByteArray escaped;
    escaped.reserve(out.size() + 8);
    for (const char c : out) {
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case '\t': escaped += "\\t"; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

QByteArray format(const TMemTable& table)
{
    QByteArray out = "RecId";
    for (const FieldDef& f : table.fields())
        out += '\t' + escape(f.name);
    out += '\n';
    const int fieldCount = static_cast<int>(table.fields().size());
    for (int r = 0; r < table.recordCount(); ++r) {
        out += QByteArray::number(TMemTable::recId(r));
        for (int f = 0; f < fieldCount; ++f) {
            out += '\t';
            if (table.isNull(r, f)) {
                // Written without escape, which doubles backslashes: a text reading \N comes out
                // as \\N and stays distinct from null.
                out += "\\N";
                continue;
            }
            switch (table.fields()[f].type) {
            case FieldType::Text: out += escape(table.text(r, f)); break;
            case FieldType::Integer: out += QByteArray::number(table.integer(r, f)); break;
            case FieldType::Decimal: out += table.decimal(r, f).toString().toLatin1(); break;
            }
        }
        out += '\n';
    }
    return out;
}

}  // namespace TableDump
