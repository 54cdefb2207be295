// Feeds arbitrary bytes to the table stream reader, into tables declared like
// the viewer's, and touches every stored value.
#include "DataTables.h"
#include "TableDump.h"
#include "TMemTable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QList<FieldDef> fields = DataTables::declaredFields(DataTables::Kind::SchoolResults);
    TMemTable table(QStringLiteral("fuzz"), fields);
    try {
        table.LoadFromStream(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    } catch (const TableDataError&) {
        if (table.recordCount() != 0)
            __builtin_trap();
        return 0;
    }
    if (table.ControlsDisabled() || table.visibleCount() != table.recordCount())
        __builtin_trap();
    // Everything stored must be readable.
    volatile qsizetype sink = TableDump::format(table).size();
    (void)sink;
    return 0;
}
