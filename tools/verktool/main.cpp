#include "Commands.h"
#include "InfoRequest.h"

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

void printCommands(std::FILE* out)
{
    std::fputs("usage: verktool COMMAND [ARGS]\ncommands:\n", out);
    for (const Command& c : kCommands)
        std::fprintf(out, "  verktool %s\n", c.usage);
}

int usage()
{
    printCommands(stderr);
    return 2;
}

int help()
{
    printCommands(stdout);
    std::fputs("options:\n"
               "  verktool -h, --help  show this help and exit\n"
               "  verktool --version   show the version and exit\n"
               "synth and pack read territories.tsv, school-types.tsv and settlements.tsv\n"
               "from " VERK_DATADIR_FROM_BIN " beside the program unless told otherwise.\n"
               "See verktool(1).\n",
               stdout);
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    switch (readInfoRequest(argc, argv)) {
    case InfoRequest::Help:
        return help();
    case InfoRequest::Version:
        printVersion("verktool", VERK_VERSION);
        return 0;
    case InfoRequest::None:
        break;
    }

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
