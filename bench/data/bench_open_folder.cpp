// Opening a folder set, as the toolbar's command and --data do, in a fresh
// process each time: the synthetic set as 13 result files and as the 28
// packed streams, at 1x and at the 10x widened set, beside the built-in
// tables' load and the floor of reading the same files' bytes into memory.
// Each iteration starts this program again as a child that times one open
// (FolderDataSet::read and the data module taking the tables over) and
// reports it; the child's whole run, process start included, is a counter.
//
// The folders are made by the build:
//   cmake --build --preset default --target bench_open_sets bench_tables_wide
#include "dm.h"
#include "FolderDataSet.h"
#include "TableResources.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kChildTimeLimitMs = 60000;

enum class Folder
{
    ResultFiles,
    Streams,
    WideResultFiles,
    WideStreams
};

QString folderPath(Folder f)
{
    switch (f) {
    case Folder::ResultFiles: return QStringLiteral(VERK_OPEN_SETS_DIR "/results");
    case Folder::Streams: return QStringLiteral(VERK_OPEN_SETS_DIR "/streams");
    case Folder::WideResultFiles: return QStringLiteral(VERK_WIDE_SET_DIR "/results");
    case Folder::WideStreams: return QStringLiteral(VERK_WIDE_STREAMS_DIR);
    }
    return {};
}

qint64 folderBytes(const QString& folder)
{
    qint64 total = 0;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files))
        total += info.size();
    return total;
}

template <typename Step>
std::int64_t nanosecondsOf(Step&& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
}

// Runs in the child: the measured step, timed, printed in nanoseconds.
int runChild(const char* task, const QString& folder)
{
    std::int64_t ns = 0;
    if (std::strcmp(task, "open") == 0) {
        TDataM dm;
        datagen::InputError refusal;
        bool read = false;
        ns = nanosecondsOf([&] {
            std::unique_ptr<FolderDataSet> set = FolderDataSet::read(folder, refusal);
            read = set != nullptr;
            if (set)
                dm.takeTables(std::move(set->records()));
        });
        if (!read) {
            std::fprintf(stderr, "%s\n", qPrintable(refusal.toString()));
            return 1;
        }
    } else if (std::strcmp(task, "embedded") == 0) {
        TDataM dm;
        ns = nanosecondsOf([&] { dm.loadAllTables(TableResources::embedded()); });
    } else if (std::strcmp(task, "read") == 0) {
        // The floor: every file of the folder read whole into memory.
        qint64 read = 0;
        ns = nanosecondsOf([&] {
            for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) {
                QFile file(info.filePath());
                if (file.open(QIODevice::ReadOnly))
                    read += file.readAll().size();
            }
        });
        if (read != folderBytes(folder))
            return 1;
    } else {
        return 2;
    }
    std::printf("%lld\n", static_cast<long long>(ns));
    return 0;
}

void inFreshProcess(benchmark::State& state, const char* task, const QString& folder)
{
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        state.SkipWithError("the folder is missing: build the targets bench_open_sets and bench_tables_wide");
        return;
    }
    double processMs = 0;
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer wall;
        wall.start();
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QLatin1String(task), folder});
        bool ok = false;
        const double ns = child.waitForFinished(kChildTimeLimitMs) && child.exitCode() == 0
                              ? child.readAllStandardOutput().trimmed().toDouble(&ok)
                              : 0;
        if (!ok) {
            child.kill();
            child.waitForFinished(kChildTimeLimitMs);
            state.SkipWithError("the child process did not report a time");
            break;
        }
        processMs += static_cast<double>(wall.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ns / 1e9);
    }
    if (state.iterations() > 0)
        state.counters["process_ms"] = processMs / static_cast<double>(state.iterations());
    if (!folder.isEmpty()) {
        state.counters["folder_bytes"] = static_cast<double>(folderBytes(folder));
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * folderBytes(folder));
    }
}

void BM_OpenFolder(benchmark::State& state)
{
    inFreshProcess(state, "open", folderPath(static_cast<Folder>(state.range(0))));
}

void BM_ReadSameBytesFloor(benchmark::State& state)
{
    inFreshProcess(state, "read", folderPath(static_cast<Folder>(state.range(0))));
}

void BM_LoadEmbeddedTables(benchmark::State& state)
{
    inFreshProcess(state, "embedded", {});
}

// 0: the 13 result files, 1: the 28 streams, 2 and 3: the same at 10x.
void folders(benchmark::internal::Benchmark* b)
{
    b->ArgName("folder")->DenseRange(0, 3)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_OpenFolder)->Apply(folders);
BENCHMARK(BM_ReadSameBytesFloor)->Apply(folders);
BENCHMARK(BM_LoadEmbeddedTables)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the module's styles use fonts
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argv[2], QString::fromLocal8Bit(argv[3]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::AddCustomContext("folders", "0 result files, 1 streams, 2 result files 10x, 3 streams 10x");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
