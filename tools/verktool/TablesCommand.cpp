#include "Commands.h"

#include "DataTables.h"
#include "StandardOutput.h"
#include "TableResources.h"
#include "TMemTable.h"

#include <cstdio>
#include <optional>

namespace {

struct Loaded
{
    std::optional<QByteArrayView> bytes;  // empty: not embedded
    int records = 0;
    QByteArray error;  // what loading raised
};

Loaded load(const DataTables::Entry& entry)
{
    Loaded result;
    result.bytes = TableResources::embedded().find(QLatin1String(entry.resource));
    if (!result.bytes)
        return result;
    TMemTable table(QLatin1String(entry.name), DataTables::declaredFields(entry.kind));
    try {
        table.LoadFromStream(*result.bytes);
    } catch (const std::exception& e) {
        result.error = e.what();
    }
    result.records = table.recordCount();
    return result;
}

}  // namespace

int runTables(const QStringList& args)
{
    if (!args.isEmpty()) {
        std::fputs("verktool tables: takes no arguments\nusage: verktool tables\n", stderr);
        return 2;
    }
    QByteArray out("TABLE\tRESOURCE\tRECORDS\tBYTES\n");
    long long records = 0;
    long long bytes = 0;
    int failures = 0;
    for (const DataTables::Entry& e : DataTables::inLoadOrder()) {
        const Loaded l = load(e);
        if (!l.bytes) {
            out += QByteArray(e.name) + '\t' + e.resource + "\t-\t-\n";
            std::fprintf(stderr, "verktool tables: %s is not embedded\n", e.resource);
            ++failures;
            continue;
        }
        out += QByteArray(e.name) + '\t' + e.resource + '\t' + QByteArray::number(l.records) + '\t'
               + QByteArray::number(l.bytes->size()) + '\n';
        if (!l.error.isEmpty()) {
            std::fprintf(stderr, "verktool tables: %s: %s\n", e.resource, l.error.constData());
            ++failures;
        }
        records += l.records;
        bytes += l.bytes->size();
    }
    out += "total\t\t" + QByteArray::number(records) + '\t' + QByteArray::number(bytes) + '\n';
    const TableResources::Set set = TableResources::embedded().recordedSet();
    if (set == TableResources::Set::Unrecorded) {
        out += "SET\t-\n";
        std::fputs("verktool tables: the build recorded no result set\n", stderr);
        ++failures;
    } else {
        out += "SET\t" + QByteArray(TableResources::setName(set).data(), TableResources::setName(set).size()) + '\n';
    }
    const int written = writeStandardOutput("tables", out);
    return failures == 0 ? written : 1;
}

int dumpResource(const QString& name)
{
    const DataTables::Entry* entry = DataTables::find(name);
    const std::optional<QByteArrayView> bytes =
        entry ? TableResources::embedded().find(QLatin1String(entry->resource)) : std::nullopt;
    if (!bytes) {
        std::fprintf(stderr, "verktool dump: no embedded table named %s\n", qPrintable(name));
        return 2;
    }
    TMemTable table(QLatin1String(entry->name), DataTables::declaredFields(entry->kind));
    try {
        table.LoadFromStream(*bytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return printDump(table);
}
