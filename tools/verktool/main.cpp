#include "Commands.h"

#include <QCoreApplication>

#include <cstdio>
#include <iterator>

namespace {

struct Command
{
    const char* name;
    const char* usage;
    int (*run)(const QStringList& args);
};

const Command kCommands[] = {
    {"dump", "dump --as regions|sctype|result FILE | dump --resource NAME", runDump},
    {"texts", "texts", runTexts},
    {"tables", "tables", runTables},
    {"synth", "synth [--territories FILE] [--settlements FILE] OUTDIR", runSynth},
    {"pack", "pack [--territories FILE] [--school-types FILE] INDIR OUTDIR", runPack},
};

int usage()
{
    std::fputs("usage: verktool COMMAND [ARGS]\ncommands:\n", stderr);
    for (const Command& c : kCommands)
        std::fprintf(stderr, "  verktool %s\n", c.usage);
    return 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    if (args.isEmpty())
        return usage();
    const QString name = args.takeFirst();
    for (const Command& c : kCommands) {
        if (name == QLatin1String(c.name))
            return c.run(args);
    }
    std::fprintf(stderr, "verktool: unknown command '%s'\n", qPrintable(name));
    return usage();
}
