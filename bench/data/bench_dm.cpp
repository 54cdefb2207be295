// The data module at start-up and on a focus change: loading all 28 tables
// beside a plain copy of the same bytes, with the heap the tables hold, warm
// and in a fresh process beside a copy into fresh memory, with the reading
// threads the processor allows and with one and two (the smallest machine
// the program is for); and
// the re-filter of the 13 tables a focus change re-applies, at the school
// level for one district and at the district level for one region.
//
// The tables are the executable's own when it carries them; otherwise a
// synthetic set of the same record counts, built here.
#include "DataTables.h"
#include "dm.h"
#include "ResultStreamLayout.h"
#include "SubjectCatalogue.h"
#include "TableResources.h"
#include "TableStreamWriter.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QHash>
#include <QProcess>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <thread>

namespace {

std::size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// 27 regions of 28 districts (three more in the first), school rows spread
// over the districts as the record counts require.
class SyntheticResources final : public TableResources
{
public:
    SyntheticResources()
    {
        std::vector<QString> districts;
        TableStreamWriter t;
        t.addField("ID", 1, 10);
        t.addField("ParentID", 1, 10);
        t.addField("TerName", 1, 150);
        t.writeText(u"0000000000");
        t.writeNull();
        t.writeText(u"УКРАЇНА");
        for (int region = 1; region <= 27; ++region) {
            const QString regionId =
                QStringLiteral("%1").arg(region, 2, 10, QLatin1Char('0')) + QStringLiteral("00000000");
            t.writeText(regionId);
            t.writeText(u"0000000000");
            t.writeText(QStringLiteral("Область %1").arg(region));
            const int count = region == 1 ? 31 : 28;
            for (int d = 1; d <= count; ++d) {
                const QString id = regionId.left(2) + QStringLiteral("%1").arg(d * 100, 8, 10, QLatin1Char('0'));
                t.writeText(id);
                t.writeText(regionId);
                t.writeText(QStringLiteral("Район %1").arg(d));
                districts.push_back(id);
            }
        }
        add("MDREGIONS", t.bytes());
        TableStreamWriter types;
        types.addField("TypeID", 3, 4);
        types.addField("TypeName", 1, 70);
        types.writeInteger(1);
        types.writeText(u"середня загальноосвітня школа");
        add("MDSCTYPE", types.bytes());
        for (const Subject& s : SubjectCatalogue) {
            add(s.school.resource, results(districts, s.school.records, 8));
            add(s.district.resource, results(districts, s.district.records, 24));
        }
    }

    std::optional<QByteArrayView> find(QAnyStringView name) const override
    {
        const auto it = m_bytes.constFind(name.toString().toUpper());
        return it == m_bytes.cend() ? std::nullopt : std::optional<QByteArrayView>(*it);
    }

private:
    void add(const char* name, QByteArray bytes) { m_bytes.insert(QLatin1String(name), std::move(bytes)); }

    static QByteArray results(const std::vector<QString>& districts, int records, int code)
    {
        TableStreamWriter w;
        datagen::ResultStreamLayout::declare(w, code == 8 ? datagen::ResultStreamLayout::Level::School
                                                          : datagen::ResultStreamLayout::Level::District);
        std::mt19937 rng(2012);
        const QString name = QStringLiteral("Барська загальноосвітня школа І-ІІІ ступенів №%1 Барської районної ради");
        for (int r = 0; r < records; ++r) {
            // Rows of one district stand together, as in the shipped tables.
            const QString& id =
                districts[static_cast<std::size_t>(r) * districts.size() / static_cast<std::size_t>(records)];
            w.writeText(id);
            w.writeText(id.left(2) + QStringLiteral("00000000"));
            w.writeText(name.arg(r % 40 + 1));
            w.writeInteger(1);
            for (int k = 0; k < 10; ++k) {
                const QByteArray digits = QByteArray::number(static_cast<int>(rng() % 1000000));
                w.writeBcd(code == 8 ? QByteArray(32 - digits.size(), '0') + digits : digits + "00000000",
                           code == 8 ? 4 : 12);
            }
            w.writeInteger(static_cast<int>(rng() % 200) + 1);
        }
        return w.bytes();
    }

    QHash<QString, QByteArray> m_bytes;
};

const TableResources& resources()
{
    static const bool embedded = TableResources::embedded().find(u"MDREGIONS").has_value();
    if (embedded)
        return TableResources::embedded();
    static const SyntheticResources synthetic;
    return synthetic;
}

std::vector<QByteArrayView> allStreams()
{
    std::vector<QByteArrayView> streams;
    for (const DataTables::Entry& e : DataTables::inLoadOrder()) {
        if (const auto bytes = resources().find(QLatin1String(e.resource)))
            streams.push_back(*bytes);
    }
    return streams;
}

std::int64_t totalBytes()
{
    std::int64_t total = 0;
    for (const QByteArrayView s : allStreams())
        total += s.size();
    return total;
}

void BM_LoadAllTables(benchmark::State& state)
{
    std::size_t held = 0;
    std::size_t storage = 0;
    int records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto dm = std::make_unique<TDataM>();
        const std::size_t before = heapInUse();
        state.ResumeTiming();
        dm->loadAllTables(resources(), static_cast<unsigned>(state.range(0)));
        state.PauseTiming();
        held = heapInUse() - before;
        records = 0;
        std::vector<const TMemTable*> tables;
        for (const DataTables::Entry& e : DataTables::inLoadOrder()) {
            tables.push_back(&(dm.get()->*e.table));
            records += (dm.get()->*e.table).recordCount();
        }
        storage = TMemTable::storageBytes(tables);
        dm.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * totalBytes());
    state.counters["records"] = records;
    state.counters["stream_bytes"] = static_cast<double>(totalBytes());
    state.counters["heap_held_bytes"] = static_cast<double>(held);
    state.counters["storage_bytes"] = static_cast<double>(storage);
}
// Threads 0: as many as the processor runs at once, which is what the viewer takes.
BENCHMARK(BM_LoadAllTables)->ArgName("threads")->Arg(0)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

// What the load writes: the bytes all 28 tables hold once loaded, measured
// once by a load of its own.
std::size_t loadedBytes()
{
    static const std::size_t bytes = [] {
        TDataM dm;
        dm.loadAllTables(resources());
        std::vector<const TMemTable*> tables;
        for (const DataTables::Entry& e : DataTables::inLoadOrder())
            tables.push_back(&(dm.*e.table));
        return TMemTable::storageBytes(tables);
    }();
    return bytes;
}

// The threads a load with `asked` threads reads on: 0 is as many as the
// processor runs at once, at most eight, as the reader takes them.
unsigned loadThreads(unsigned asked)
{
    return asked != 0 ? asked : std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
}

// The floor of a load: `bytes` bytes of the streams, one after the other,
// copied to `target` in as many shares as there are threads, the calling
// thread taking one, as the load shares its streams out.
void copyAsTheLoadWrites(char* target, std::size_t bytes, unsigned threads)
{
    const std::vector<QByteArrayView> streams = allStreams();
    const auto copyRange = [&](std::size_t from, std::size_t to) {
        std::size_t at = 0;  // where the current stream starts in the run of all streams
        for (const QByteArrayView s : streams) {
            const auto size = static_cast<std::size_t>(s.size());
            const std::size_t begin = std::max(from, at);
            const std::size_t end = std::min(to, at + size);
            if (begin < end)
                std::memcpy(target + begin, s.data() + (begin - at), end - begin);
            at += size;
            if (at >= to)
                break;
        }
    };
    const std::size_t available = std::min<std::size_t>(bytes, static_cast<std::size_t>(totalBytes()));
    std::vector<std::jthread> helpers;
    for (unsigned t = 1; t < threads; ++t)
        helpers.emplace_back(copyRange, available * t / threads, available * (t + 1) / threads);
    copyRange(0, available / threads);
    if (bytes > available)  // more written than the streams hold: the rest of it from their start
        copyAsTheLoadWrites(target + available, bytes - available, threads);
}

void BM_PlainCopyOfTheSameBytes(benchmark::State& state)
{
    const std::size_t bytes = loadedBytes();
    std::vector<char> target(bytes);
    for (auto _ : state) {
        copyAsTheLoadWrites(target.data(), bytes, loadThreads(static_cast<unsigned>(state.range(0))));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
    state.counters["bytes_written"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PlainCopyOfTheSameBytes)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// What every start pays: the load in a fresh process, where the embedded
// bytes are touched for the first time and the heap has never held the
// tables. Each iteration starts this program again as a child that times one
// load (or, for the floor, a copy of as many bytes as the load writes into
// fresh memory, on as many threads) and reports it; process start-up itself
// is not counted.
enum class FreshTask
{
    Load,
    Copy
};

const char* freshArgument(FreshTask task)
{
    return task == FreshTask::Load ? "--fresh-child=load" : "--fresh-child=copy";
}

// Runs in the child: the measured step, timed, printed in nanoseconds.
int runFreshChild(FreshTask task, unsigned threads, std::size_t bytes)
{
    std::int64_t ns = 0;
    if (task == FreshTask::Load) {
        TDataM dm;
        const auto start = std::chrono::steady_clock::now();
        dm.loadAllTables(resources(), threads);
        ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(dm.mdRegions.recordCount());
    } else {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<char[]> target(new char[bytes]);
        copyAsTheLoadWrites(target.get(), bytes, loadThreads(threads));
        benchmark::DoNotOptimize(target.get());
        benchmark::ClobberMemory();
        ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    }
    std::printf("%lld\n", static_cast<long long>(ns));
    return 0;
}

void freshProcess(benchmark::State& state, FreshTask task)
{
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QLatin1String(freshArgument(task)), QString::number(state.range(0)),
                     QString::number(task == FreshTask::Copy ? loadedBytes() : 0)});
        bool ok = false;
        const double ns = child.waitForFinished(60000) && child.exitCode() == 0
                              ? child.readAllStandardOutput().trimmed().toDouble(&ok)
                              : 0;
        if (!ok) {
            state.SkipWithError("the child process did not report a time");
            break;
        }
        state.SetIterationTime(ns / 1e9);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations())
                            * (task == FreshTask::Copy ? static_cast<std::int64_t>(loadedBytes()) : totalBytes()));
}

void BM_LoadAllTablesFresh(benchmark::State& state)
{
    freshProcess(state, FreshTask::Load);
}
BENCHMARK(BM_LoadAllTablesFresh)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_PlainCopyIntoFreshMemoryFresh(benchmark::State& state)
{
    freshProcess(state, FreshTask::Copy);
}
BENCHMARK(BM_PlainCopyIntoFreshMemoryFresh)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// A loaded module with mdRegions' current record on the territory that has
// the most rows in the first subject's table of the level.
struct FocusFixture
{
    TDataM dm;
    int level;

    explicit FocusFixture(int territoryLevel) : level(territoryLevel)
    {
        dm.loadAllTables(resources());
        TMemTable& rows = level == 2 ? dm.schoolTable(0) : dm.districtTable(0);
        const int key = rows.fieldIndex(level == 2 ? u"ID" : u"ParentID");
        std::map<QString, int> perTerritory;
        for (int r = 0; r < rows.recordCount(); ++r)
            ++perTerritory[rows.text(r, key).toString()];
        QString busiest;
        int most = 0;
        for (const auto& [id, count] : perTerritory) {
            if (count > most) {
                most = count;
                busiest = id;
            }
        }
        dm.mdRegions.setCurrentRecord(dm.mdRegions.findVisible(dm.mdRegions.fieldIndex(u"ID"), busiest));
    }

    TMemTable& table(int subject) { return level == 2 ? dm.schoolTable(subject) : dm.districtTable(subject); }
};

void refilterAll(benchmark::State& state, int level)
{
    FocusFixture f(level);
    TerritoryLevel = level;
    int kept = 0;
    int scanned = 0;
    for (auto _ : state) {
        kept = 0;
        scanned = 0;
        for (int s = 0; s < kSubjectCount; ++s) {
            TMemTable& t = f.table(s);
            t.DisableControls();
            t.UpdateFilters();
            t.EnableControls();
            kept += t.visibleCount();
            scanned += t.offeredCount();
        }
    }
    TerritoryLevel = 0;
    state.counters["records_offered"] = scanned;
    state.counters["records_kept"] = kept;
    state.counters["ns_per_record"] =
        benchmark::Counter(static_cast<double>(scanned) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RefilterSchoolLevelForADistrict(benchmark::State& state)
{
    refilterAll(state, 2);
}
BENCHMARK(BM_RefilterSchoolLevelForADistrict)->Unit(benchmark::kMicrosecond);

void BM_RefilterDistrictLevelForARegion(benchmark::State& state)
{
    refilterAll(state, 1);
}
BENCHMARK(BM_RefilterDistrictLevelForARegion)->Unit(benchmark::kMicrosecond);

// The same school-level pass with a predicate that keeps everything: what
// visiting the records costs without the territory test.
void BM_RefilterSchoolLevelTrivialPredicate(benchmark::State& state)
{
    FocusFixture f(2);
    for (int s = 0; s < kSubjectCount; ++s)
        f.table(s).setOnFilterRecord([](TMemTable&, bool& accept) { accept = true; });
    for (auto _ : state) {
        for (int s = 0; s < kSubjectCount; ++s)
            f.table(s).UpdateFilters();
    }
}
BENCHMARK(BM_RefilterSchoolLevelTrivialPredicate)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the module's styles use fonts
    for (const FreshTask task : {FreshTask::Load, FreshTask::Copy}) {
        if (argc == 4 && std::strcmp(argv[1], freshArgument(task)) == 0)
            return runFreshChild(task, static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)),
                                 static_cast<std::size_t>(std::strtoull(argv[3], nullptr, 10)));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const bool embedded = &resources() == &TableResources::embedded();
    benchmark::AddCustomContext("tables", embedded ? "embedded" : "synthetic, built by the benchmark");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
