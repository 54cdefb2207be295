#include "InfoRequest.h"
#include "TableResources.h"
#include "ViewerStartup.h"

#include <QApplication>

#include <cstdio>

namespace {

const char kHelp[] = "Usage: verk2012 [QT-OPTION...]\n"
                     "Shows the 2012 results of the national school-leaving test (VERK) by\n"
                     "territory, school and subject, in a window with a Ukrainian interface.\n"
                     "\n"
                     "  -h, --help     show this help and exit\n"
                     "      --version  show the version and exit\n"
                     "\n"
                     "Qt's own options are accepted too, for example -platform NAME or -style NAME.\n"
                     "See verk2012(1); verktool(1) prints and rebuilds the tables.\n";

}  // namespace

int main(int argc, char* argv[])
{
    switch (readInfoRequest(argc, argv)) {
    case InfoRequest::Help: std::fputs(kHelp, stdout); return finishStandardOutput("verk2012");
    case InfoRequest::Version: return printVersion("verk2012", VERK_VERSION);
    case InfoRequest::None: break;
    }

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(VERK_APP_ID));
    // Qt has taken its own options; the viewer itself takes none.
    const QStringList rest = app.arguments().mid(1);
    if (!rest.isEmpty()) {
        std::fprintf(stderr, "verk2012: unknown argument '%s'\nTry 'verk2012 --help'.\n", qPrintable(rest.first()));
        return 2;
    }
    return runViewer(app, TableResources::embedded());
}
