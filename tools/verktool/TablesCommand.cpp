/*
 * Lists the tables in load order with their record and byte counts, a total and the set's name,
 * and also dumps a single table by resource name. Both commands read the embedded streams unless a
 * folder is given, in which case the tables come already loaded from a FolderDataSet. The listing
 * gathers its output in one buffer and goes on past a bad table, counting failures that decide the
 * exit status at the end.
 */
#include "Commands.h"
#include "DataFolderOption.h"
#include "FolderDataSet.h"

#include "DataTables.h"
#include "StandardOutput.h"
#include "TableResources.h"
#include "TMemTable.h"

#include <cstdio>
#include <optional>

namespace {

struct Loaded
{
    std::optional<qint64> bytes;  // empty: not embedded
    int records = 0;
    QByteArray error;  // what loading raised
};

// Loads one embedded table and never lets a std::exception out: a missing stream leaves `bytes`
// empty, a failed load fills `error` and keeps the byte count.
Loaded load(const DataTables::Entry& entry)
{
    Loaded result;
    const std::optional<QByteArrayView> bytes = TableResources::embedded().find(QLatin1String(entry.resource));
    if (!bytes)
        return result;
    result.bytes = bytes->size();
    TMemTable table(QLatin1String(entry.name), DataTables::declaredFields(entry.kind));
    try {
        table.LoadFromStream(*bytes);
    } catch (const std::exception& e) {
        result.error = e.what();
    }
    // Read after a failed load too, so the row shows whatever count the table then holds.
    result.records = table.recordCount();
    return result;
}

// The tables of a data folder, which reading has checked whole.
std::vector<Loaded> loadFolder(const FolderDataSet& set)
{
    std::vector<Loaded> tables;
    // Sizes and records are parallel lists: index `i` means the same table in both.
    for (std::size_t i = 0; i < set.streamSizes().size(); ++i)
        tables.push_back({set.streamSizes()[i], set.records()[i].recordCount(), {}});
    return tables;
}

}  // namespace

int runTables(const QStringList& args)
{
    QStringList rest = args;
    std::optional<QString> folder;
    if (!DataFolderOption::take(rest, folder) || !rest.isEmpty()) {
        std::fputs("verktool tables: takes only --data DIR\nusage: verktool tables [--data DIR]\n", stderr);
        return 2;
    }
    // Declared outside the branch because the set's name is read from it after the loop.
    std::unique_ptr<FolderDataSet> set;
    if (folder) {
        int status = 0;
        set = DataFolderOption::read("tables", *folder, status);
        if (!set)
            return status;
    }
    const std::vector<Loaded> folderTables = set ? loadFolder(*set) : std::vector<Loaded>();

    QByteArray out("TABLE\tRESOURCE\tRECORDS\tBYTES\n");
    long long records = 0;
    long long bytes = 0;
    int failures = 0;
    const std::vector<DataTables::Entry>& entries = DataTables::inLoadOrder();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const DataTables::Entry& e = entries[i];
        // The folder's tables are matched to the entries by position alone, so both must keep the
        // load order.
        const Loaded l = set ? folderTables[i] : load(e);
        if (!l.bytes) {
            out += QByteArray(e.name) + '\t' + e.resource + "\t-\t-\n";
            std::fprintf(stderr, "verktool tables: %s is not embedded\n", e.resource);
            ++failures;
            // A table that is not embedded gets dashes and adds nothing to the totals; one that
            // fails to load still gets its row and is added below.
            continue;
        }
        out += QByteArray(e.name) + '\t' + e.resource + '\t' + QByteArray::number(l.records) + '\t'
               + QByteArray::number(*l.bytes) + '\n';
        if (!l.error.isEmpty()) {
            std::fprintf(stderr, "verktool tables: %s: %s\n", e.resource, l.error.constData());
            ++failures;
        }
        records += l.records;
        bytes += *l.bytes;
    }
    out += "total\t\t" + QByteArray::number(records) + '\t' + QByteArray::number(bytes) + '\n';
    const TableResources::Set recorded = set ? set->set() : TableResources::embedded().recordedSet();
    // A set with no recorded name counts as a failure, even when every table has loaded.
    if (recorded == TableResources::Set::Unrecorded) {
        out += "SET\t-\n";
        std::fputs("verktool tables: the build recorded no result set\n", stderr);
        ++failures;
    } else {
        out += "SET\t" + QByteArray(TableResources::setName(recorded).data(), TableResources::setName(recorded).size())
               + '\n';
    }
    const int written = writeStandardOutput("tables", out);
    // The listing is written whatever failed; any failure then makes the status 1, otherwise the
    // result of writing decides.
    return failures == 0 ? written : 1;
}

int dumpResource(const QString& name, const std::optional<QString>& folder)
{
    const DataTables::Entry* entry = DataTables::find(name);
    if (!entry) {
        std::fprintf(stderr, "verktool dump: no %s table named %s\n", folder ? "" : "embedded", qPrintable(name));
        return 2;
    }
    TMemTable table(QLatin1String(entry->name), DataTables::declaredFields(entry->kind));
    if (folder) {
        int status = 0;
        const std::unique_ptr<FolderDataSet> set = DataFolderOption::read("dump", *folder, status);
        if (!set)
            return status;
        // The distance from the start of the load-order list is the table's index in the folder:
        // the third entry gives 2. This holds only while `find` returns a pointer into that same
        // list.
        const auto index = static_cast<std::size_t>(entry - DataTables::inLoadOrder().data());
        // The records are moved out of the set, which is local to this branch and not used again.
        table.takeRecords(std::move(set->records()[index]));
        return printDump(table);
    }
    const std::optional<QByteArrayView> bytes = TableResources::embedded().find(QLatin1String(entry->resource));
    if (!bytes) {
        std::fprintf(stderr, "verktool dump: no embedded table named %s\n", qPrintable(name));
        return 2;
    }
    try {
        table.LoadFromStream(*bytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return printDump(table);
}
