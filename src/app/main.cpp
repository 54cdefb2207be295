/*
 * Answers help and version requests from the raw arguments; otherwise starts Qt, reads what Qt
 * left of the command line and hands over to runViewer, with either a data folder or the embedded
 * tables. The exit status is 2 for an argument it does not know; on the other paths it is whatever
 * the called function returns.
 */
#include "AllocatorPolicy.h"
#include "InfoRequest.h"
#include "StartupTimeline.h"
#include "StartupWarmUp.h"
#include "TableResources.h"
#include "ViewerStartup.h"

#include <QApplication>

#include <cstdio>
#include <optional>

namespace {

const char kHelp[] = "Usage: verk2012 [--data DIR] [QT-OPTION...]\n"
                     "Shows the 2012 results of the national school-leaving test (VERK) by\n"
                     "territory, school and subject, in a window with a Ukrainian interface.\n"
                     "\n"
                     "      --data DIR show the results of DIR instead of the built-in ones: the 13\n"
                     "                 result files that verktool pack takes, or the 28 table\n"
                     "                 streams it writes\n"
                     "  -h, --help     show this help and exit\n"
                     "      --version  show the version and exit\n"
                     "\n"
                     "Qt's own options are accepted too, for example -platform NAME or -style NAME.\n"
                     "See verk2012(1); verktool(1) prints and rebuilds the tables.\n";

}  // namespace

int main(int argc, char* argv[])
{
    StartupTimeline::begin();
    switch (readInfoRequest(argc, argv)) {
    case InfoRequest::Help: std::fputs(kHelp, stdout); return finishStandardOutput("verk2012");
    case InfoRequest::Version: return printVersion("verk2012", VERK_VERSION);
    case InfoRequest::None: break;
    }

    AllocatorPolicy::install();
    // Declared ahead of `app`, so it is destroyed after it; applicationMade() is called once that
    // object exists.
    StartupWarmUp warmUp;
    QApplication app(argc, argv);
    warmUp.applicationMade();
    StartupTimeline::mark("QApplication");
    QGuiApplication::setDesktopFileName(QStringLiteral(VERK_APP_ID));
    // Qt has taken its own options; the viewer itself takes --data DIR.
    QStringList rest = app.arguments().mid(1);
    // Optional, so that an empty DIR still counts as given and goes to the folder overload instead
    // of the embedded tables.
    std::optional<QString> folder;
    // `--data A B` takes A and leaves B to be refused below; `--data` with no DIR is too short for
    // this test and is refused itself.
    if (rest.size() >= 2 && rest.first() == QLatin1String("--data")) {
        folder = rest[1];
        rest.remove(0, 2);
    }
    if (!rest.isEmpty()) {
        std::fprintf(stderr, "verk2012: unknown argument '%s'\nTry 'verk2012 --help'.\n", qPrintable(rest.first()));
        return 2;
    }
    if (folder)
        return runViewer(app, *folder);
    return runViewer(app, TableResources::embedded());
}
