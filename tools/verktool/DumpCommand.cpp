#include "Commands.h"

#include "DataTables.h"
#include "TMemTable.h"
#include "TableDump.h"

#include <QFile>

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
    std::fprintf(stderr, "verktool dump: %s\nusage: verktool dump --as regions|sctype|result FILE\n", message);
    return 2;
}

}  // namespace

int printDump(const TMemTable& table)
{
    const QByteArray text = TableDump::format(table);
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int runDump(const QStringList& args)
{
    if (args.size() == 2 && args[0] == QLatin1String("--resource"))
        return dumpResource(args[1]);
    if (args.size() != 3 || args[0] != QLatin1String("--as"))
        return usageError("expected --as KIND FILE");
    const QList<FieldDef> fields = fieldsOfKind(args[1]);
    if (fields.isEmpty())
        return usageError("KIND must be regions, sctype or result");
    QFile file(args[2]);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "verktool dump: cannot read %s: %s\n", qPrintable(args[2]),
                     qPrintable(file.errorString()));
        return 2;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        std::fprintf(stderr, "verktool dump: cannot read %s: %s\n", qPrintable(args[2]),
                     qPrintable(file.errorString()));
        return 2;
    }
    TMemTable table(args[1], fields);
    try {
        table.LoadFromStream(bytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return printDump(table);
}
