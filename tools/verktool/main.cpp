#include "AllocatorPolicy.h"
#include "Commands.h"
#include "InfoRequest.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

struct Command
{
    const char* name;
    const char* usage;
    int (*run)(const QStringList& args);
};

const Command kCommands[] = {
    {"dump", "dump --as regions|sctype|result FILE | dump --resource NAME [--data DIR]", runDump},
    {"texts", "texts", runTexts},
    {"tables", "tables [--data DIR]", runTables},
    {"synth", "synth [--territories FILE] [--settlements FILE] OUTDIR", runSynth},
    {"pack", "pack [--territories FILE] [--school-types FILE] INDIR OUTDIR", runPack},
    {"export",
     "export --territory ID --subject CODE [--size WxH] [--group-by FIELD]... [--where CONDITION]... [--data DIR] -o "
     "FILE",
     runExport},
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
               "tables, dump --resource and export read the built-in tables, or with --data DIR\n"
               "the 13 result files or the 28 table streams of DIR, checked as the viewer checks them.\n"
               "See verktool(1).\n",
               stdout);
    return finishStandardOutput("verktool");
}

}  // namespace

int main(int argc, char* argv[])
{
    switch (readInfoRequest(argc, argv)) {
    case InfoRequest::Help: return help();
    case InfoRequest::Version: return printVersion("verktool", VERK_VERSION);
    case InfoRequest::None: break;
    }

    // A process holds one application object, so it is picked before one
    // exists. The export draws no window, but its grid is a widget: always on
    // the offscreen platform, so that the desktop's palette and resolution,
    // whatever session the caller runs in, never reach the file.
    AllocatorPolicy::install();
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && std::strcmp(argv[1], "export") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Standard error says only what the export has to say; the platform's
        // notes about the missing desktop are not the user's concern.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", qPrintable(message));
        });
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QStringList args = app->arguments();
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
