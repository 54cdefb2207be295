// A row-focus change (Down, then Up) in the grid of the largest district, as
// the user waits for it: the key, every event it posts and the painting of
// what changed, with the comparison panel hidden and shown. The difference
// is what the panel costs a focus change. Beside them: the panel's series
// worked out alone, and the panel painted alone.
//
//   bench_comparison [benchmark options]
//
// Without QT_QPA_PLATFORM it runs itself twice, on the offscreen platform and,
// where DISPLAY names an X display (Xvfb will do), on xcb; each run must end
// within its time limit or the program fails.
#include "BenchOptions.h"
#include "BenchPlatform.h"
#include "ComparisonPanel.h"
#include "ComparisonSeriesBuilder.h"
#include "ComparisonTallies.h"
#include "dm.h"
#include "frmMain.h"
#include "LargestTerritories.h"
#include "Settle.h"
#include "SubjectGrid.h"
#include "TableResources.h"
#include "view/GridView.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using BenchOptions::registerWithFastest;

constexpr int kRunSeconds = 120;  // the time limit of one platform's run

struct Viewer
{
    explicit Viewer(const TableResources& resources) : form(resources)
    {
        form.resize(1280, 800);
        form.showNormal();
        settle();
        LargestTerritories::focus(LargestTerritories::district(data, 0));
        settle();
    }

    TDataM data;  // before the form: its creation loads the tables into DataM
    TMainForm form;
};

Viewer* gViewer = nullptr;  // owned by main, alive while benchmarks run

GridView& shownView()
{
    return gViewer->form.grid(gViewer->form.pcGrid()->currentIndex())->view();
}

void press(QWidget& widget, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &up);
}

void showPanel(bool shown)
{
    gViewer->form.acCompare()->setChecked(shown);
    settle();
}

void BM_RowFocusPainted(benchmark::State& state, bool panelShown)
{
    showPanel(panelShown);
    GridView& view = shownView();
    view.setFocus();
    view.setFocusedRow(0);
    settle();
    bool down = true;
    for (auto _ : state) {
        press(view, down ? Qt::Key_Down : Qt::Key_Up);
        settle();
        down = !down;
    }
    state.counters["rows"] = view.controller().rowCount();
    state.counters["series"] = static_cast<double>(gViewer->form.pnCompare()->series().size());
    showPanel(false);
}

// The floor of the panel's work out of painting: the five series of a row.
void BM_BuildSeries(benchmark::State& state)
{
    ComparisonSeriesBuilder builder(gViewer->data);
    GridView& view = shownView();
    int row = 0;
    qsizetype series = 0;
    for (auto _ : state) {
        series = builder.build(0, view.controller(), row).size();
        row = (row + 1) % std::max(1, view.controller().rowCount());
    }
    state.counters["series"] = static_cast<double>(series);
}

// The one-off work of a subject's first comparison: its school-level
// records counted by district, region, type and for the country.
void BM_CountSubject(benchmark::State& state)
{
    const TMemTable& schools = gViewer->data.schoolTable(0);
    for (auto _ : state) {
        const ComparisonTallies tallies(schools);
        benchmark::DoNotOptimize(tallies.country().participants());
    }
    state.counters["records"] = schools.recordCount();
}

// The floor of the panel's painting: the shown panel painted anew, synchronously.
void BM_RepaintPanel(benchmark::State& state)
{
    showPanel(true);
    ComparisonPanel& panel = *gViewer->form.pnCompare();
    for (auto _ : state)
        panel.repaint();
    state.counters["width"] = panel.width();
    state.counters["height"] = panel.height();
    showPanel(false);
}

void registerBenchmarks()
{
    const auto us = benchmark::kMicrosecond;
    registerWithFastest("BM_RowFocusPainted/PanelHidden", us, BM_RowFocusPainted, false);
    registerWithFastest("BM_RowFocusPainted/PanelShown", us, BM_RowFocusPainted, true);
    registerWithFastest("BM_BuildSeries", us, BM_BuildSeries);
    registerWithFastest("BM_CountSubject", us, BM_CountSubject);
    registerWithFastest("BM_RepaintPanel", us, BM_RepaintPanel);
}

int runHere(int argc, char** argv)
{
    const BenchPlatform::Watchdog watchdog("bench_comparison", kRunSeconds);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BenchPlatform::report();
    {
        Viewer viewer(TableResources::embedded());
        gViewer = &viewer;
        registerBenchmarks();
        benchmark::RunSpecifiedBenchmarks();
        gViewer = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}

// One run of this program on `platform`, its output passed on.
int runOn(const char* platform, int argc, char** argv)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
    child.setProcessEnvironment(env);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    child.start(QString::fromLocal8Bit(argv[0]), arguments);
    if (!child.waitForFinished((kRunSeconds + 10) * 1000)) {
        child.kill();
        child.waitForFinished();
        std::fprintf(stderr, "bench_comparison: the %s run did not end in time\n", platform);
        return 3;
    }
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 3;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return runHere(argc, argv);
    QCoreApplication app(argc, argv);
    int status = runOn("offscreen", argc, argv);
    if (status == 0 && !qEnvironmentVariableIsEmpty("DISPLAY"))
        status = runOn("xcb", argc, argv);
    return status;
}
