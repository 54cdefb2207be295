/*
 * Prints one table as text, read either from a stream file whose kind the caller names or from a
 * named resource. The arguments are sorted into these two forms first; the resource form is handed
 * to dumpResource, and both end in printDump. Exit status 2 stands for wrong usage or an
 * unreadable file, 1 for a file whose content does not load.
 */
#include "Commands.h"

#include "DataFolderOption.h"
#include "DataTables.h"
#include "TableDump.h"
#include "TMemTable.h"

#include "FileReader.h"
#include "StandardOutput.h"

#include <cstdio>

namespace {

// The declared fields of each kind of table the viewer carries; empty for an unknown kind.
QList<FieldDef> fieldsOfKind(const QString& kind)
{
    if (kind == QLatin1String("regions"))
        return DataTables::declaredFields(DataTables::Kind::Territories);
    if (kind == QLatin1String("sctype"))
        return DataTables::declaredFields(DataTables::Kind::SchoolTypes);
    if (kind == QLatin1String("result"))
        return DataTables::declaredFields(DataTables::Kind::SchoolResults);
    return {};
}

int usageError(const char* message)
{
    std::fprintf(
        stderr,
        "verktool dump: %s\nusage: verktool dump --as regions|sctype|result FILE | dump --resource NAME [--data DIR]\n",
        message);
    return 2;
}

}  // namespace

int printDump(const TMemTable& table)
{
    return writeStandardOutput("dump", TableDump::format(table));
}

int runDump(const QStringList& args)
{
    // `take` edits its list, so it gets a copy: `--resource NAME --data DIR` shrinks to the two
    // words tested below.
    QStringList rest = args;
    std::optional<QString> folder;
    const bool folderTaken = DataFolderOption::take(rest, folder);
    if (folderTaken && rest.size() == 2 && rest[0] == QLatin1String("--resource"))
        return dumpResource(rest[1], folder);
    if (!folderTaken || folder)
        return usageError("--data takes one folder, once, with --resource");
    // No `--data` was found if control gets here, so `args` and `rest` are equal.
    if (args.size() != 3 || args[0] != QLatin1String("--as"))
        return usageError("expected --as KIND FILE");
    const QList<FieldDef> fields = fieldsOfKind(args[1]);
    // An empty field list is how fieldsOfKind reports an unknown kind.
    if (fields.isEmpty())
        return usageError("KIND must be regions, sctype or result");
    QByteArray bytes;
    if (const QString error = FileReader::readAll(args[2], bytes); !error.isEmpty()) {
        std::fprintf(stderr, "verktool dump: %s\n", qPrintable(error));
        return 2;
    }
    TMemTable table(args[1], fields);
    try {
        table.LoadFromStream(bytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "verktool dump: %s: %s\n", qPrintable(args[2]), e.what());
        return 1;
    }
    return printDump(table);
}
