// The memory the viewer holds as the user leaves it: resident after its
// window has shown a region and a district in each of the 13 tabs, with the
// school search's index built, beside the bytes its tables hold and a bare
// Qt window's resident memory; then once more after the same folder set is
// opened a second time, which must add nothing. Beside each, its anonymous
// and file-backed parts and the heap in use. Each is measured in a fresh
// process of its own (this program started again), painting where the user
// would: on xcb where DISPLAY is set, else offscreen.
//
//   bench_resident [--data DIR] [benchmark options]
//
// DIR: a folder of result files or table streams to open twice; without it
// only the built-in tables are measured.
#include "AllocatorPolicy.h"
#include "BenchPlatform.h"
#include "DataTables.h"
#include "dm.h"
#include "frmMain.h"
#include "LargestTerritories.h"
#include "SchoolSearchIndex.h"
#include "Settle.h"
#include "SubjectCatalogue.h"
#include "TableResources.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int kChildLimitMs = 120000;

// This process's resident bytes, as the kernel counts them.
double residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024;
    }
    return 0;
}

// This process's resident bytes that are anonymous (heap, thread arenas,
// stacks, the libraries' relocated data) rather than pages of a file or a
// shared memory segment (the libraries' code, fonts, the window's image).
double anonymousBytes()
{
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith("Anonymous:"))
            return line.mid(10).trimmed().split(' ').value(0).toDouble() * 1024;
    }
    return 0;
}

// The bytes the allocator has handed out and not had back, its own
// bookkeeping included.
double heapBytesInUse()
{
#if defined(__GLIBC__)
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
#else
    return 0;
#endif
}

// The figures every measurement prints.
void printResident()
{
    const double resident = residentBytes();
    const double anonymous = anonymousBytes();
    std::printf("resident %.0f\nanonymous %.0f\nfile %.0f\nheap %.0f\n", resident, anonymous, resident - anonymous,
                heapBytesInUse());
}

double tableBytes(const TDataM& data)
{
    std::vector<const TMemTable*> tables;
    for (const DataTables::Entry& e : DataTables::inLoadOrder())
        tables.push_back(&(data.*e.table));
    return static_cast<double>(TMemTable::storageBytes(tables));
}

// Shows a region and a district in every tab, as a user visiting them would.
void visitAllTabs(TDataM& data, TMainForm& form)
{
    const QString region = LargestTerritories::region(data, 0);
    const QString district = LargestTerritories::district(data, 0);
    for (int tab = 0; tab < form.pcGrid()->count(); ++tab) {
        form.pcGrid()->setCurrentIndex(tab);
        for (const QString& id : {region, district}) {
            LargestTerritories::focus(id);
            settle();
        }
    }
}

// In the child: one measurement, printed as "name value" lines.
int measureViewer(const QString& folder)
{
    TDataM data;
    TMainForm form(TableResources::embedded());
    form.resize(1280, 800);
    form.showNormal();
    settle();
    if (!form.schoolIndex()->waitUntilBuilt(kChildLimitMs))
        return 1;
    settle();
    visitAllTabs(data, form);
    printResident();
    std::printf("tables %.0f\n", tableBytes(data));
    if (!folder.isEmpty()) {
        for (const char* name : {"resident_opened_once", "resident_opened_twice"}) {
            if (!form.openDataSet(folder) || !form.schoolIndex()->waitUntilBuilt(kChildLimitMs))
                return 1;
            settle();
            visitAllTabs(data, form);
            std::printf("%s %.0f\n", name, residentBytes());
        }
    }
    return 0;
}

int measureBare()
{
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    settle();
    printResident();
    return 0;
}

QString g_folder;

// Runs this program as a child measuring `what`; its figures by name.
QHash<QByteArray, double> measureInChild(benchmark::State& state, const char* what)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QStringLiteral("--child=%1").arg(QLatin1String(what))};
    if (!g_folder.isEmpty())
        arguments << g_folder;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QHash<QByteArray, double> figures;
    if (!child.waitForFinished(kChildLimitMs + 10000) || child.exitCode() != 0) {
        child.kill();
        state.SkipWithError("the measuring process failed");
        return figures;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            figures.insert(parts[0], parts[1].toDouble());
    }
    return figures;
}

void BM_ResidentAfterVisitingAllTabs(benchmark::State& state)
{
    QHash<QByteArray, double> viewer;
    QHash<QByteArray, double> bare;
    for (auto _ : state) {
        viewer = measureInChild(state, "viewer");
        bare = measureInChild(state, "bare");
    }
    const auto mb = [](double bytes) { return bytes / 1e6; };
    state.counters["resident_MB"] = mb(viewer.value("resident"));
    state.counters["tables_MB"] = mb(viewer.value("tables"));
    state.counters["bare_window_MB"] = mb(bare.value("resident"));
    // Where the resident bytes lie, the bare window's beside them.
    state.counters["anonymous_MB"] = mb(viewer.value("anonymous"));
    state.counters["file_MB"] = mb(viewer.value("file"));
    state.counters["heap_in_use_MB"] = mb(viewer.value("heap"));
    state.counters["bare_anonymous_MB"] = mb(bare.value("anonymous"));
    state.counters["bare_file_MB"] = mb(bare.value("file"));
    if (viewer.contains("resident_opened_twice")) {
        state.counters["opened_once_MB"] = mb(viewer.value("resident_opened_once"));
        state.counters["opened_twice_MB"] = mb(viewer.value("resident_opened_twice"));
    }
}
BENCHMARK(BM_ResidentAfterVisitingAllTabs)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    BenchPlatform::choosePainted();
    const BenchPlatform::Watchdog watchdog("bench_resident", 600);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc)
            g_folder = QString::fromLocal8Bit(argv[i + 1]);
    }
    if (argc >= 2 && std::strncmp(argv[1], "--child=", 8) == 0) {
        if (std::strcmp(argv[1], "--child=viewer") == 0)
            AllocatorPolicy::install();  // as the viewer's main does
        QApplication app(argc, argv);
        const QString folder = argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QString();
        return std::strcmp(argv[1], "--child=bare") == 0 ? measureBare() : measureViewer(folder);
    }
    // --data DIR is this program's own, not the benchmark library's.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc)
            ++i;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::printf("platform: %s\n", qgetenv("QT_QPA_PLATFORM").constData());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
