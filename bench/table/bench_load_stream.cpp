// Throughput of LoadFromStream on a synthetic school-level stream of 12,000
// records, beside a plain copy of the same bytes, and the memory the loaded
// table holds.
#include "DataTables.h"
#include "ResultStreamLayout.h"
#include "TableStreamWriter.h"
#include "TMemTable.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstring>
#include <random>

namespace {

// Builds one synthetic stream, then times two ways of consuming it: parsing into a fresh TMemTable
// and a bare memcpy as the reference speed. Both benchmarks take the bytes from schoolStream,
// which makes them on first use, so their bytes per second compare directly. The load benchmark
// also reads the allocator's totals around each load to report what the table keeps.
constexpr int kRecords = 12000;

// Names of about 90 characters, percentages with four places, p = 32.
const QByteArray& schoolStream()
{
    // Built once and kept; the fixed seed makes the figures repeat from run to run.
    static const QByteArray bytes = [] {
        TableStreamWriter w;
        datagen::ResultStreamLayout::declare(w, datagen::ResultStreamLayout::Level::School);
        std::mt19937 rng(2012);
        const QString base = QStringLiteral("Барська загальноосвітня школа І-ІІІ ступенів №%1 Барської районної ради");
        for (int r = 0; r < kRecords; ++r) {
            // Zero-padded to eight digits after 05: r = 0 gives 0500000100, and 700 different
            // codes recur in turn.
            w.writeText(QStringLiteral("05%1").arg(r % 700 + 100, 8, 10, QLatin1Char('0')));
            w.writeText(u"0500000000");
            w.writeText(base.arg(r % 40 + 1));
            w.writeInteger(1);
            for (int k = 0; k < 10; ++k) {
                QByteArray digits = QByteArray::number(static_cast<int>(rng() % 1000000));
                // At most six digits, so the padding is never negative; 123456 with scale 4 stands
                // for 12.3456.
                w.writeBcd(QByteArray(32 - digits.size(), '0') + digits, 4);
            }
            w.writeInteger(static_cast<int>(rng() % 200) + 1);
        }
        return w.bytes();
    }();
    return bytes;
}

std::size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    // Large blocks are mapped outside the arena, so uordblks alone would miss them.
    return m.uordblks + m.hblkhd;
}

void BM_LoadFromStream(benchmark::State& state)
{
    const QByteArray& bytes = schoolStream();
    const QList<FieldDef> fields = DataTables::declaredFields(DataTables::Kind::SchoolResults);
    std::size_t held = 0;
    std::size_t storage = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        auto table = std::make_unique<TMemTable>(QStringLiteral("mdUKR"), fields);
        table->LoadFromStream(bytes);
        // Read while the table is still alive; its destruction at the end of the pass is timed
        // too.
        held = heapInUse() - before;
        storage = table->storageBytes();
        benchmark::DoNotOptimize(table->recordCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes.size());
    state.counters["stream_bytes"] = static_cast<double>(bytes.size());
    state.counters["heap_held_bytes"] = static_cast<double>(held);
    state.counters["storage_bytes"] = static_cast<double>(storage);
}
BENCHMARK(BM_LoadFromStream)->Unit(benchmark::kMillisecond);

void BM_PlainCopy(benchmark::State& state)
{
    const QByteArray& bytes = schoolStream();
    std::vector<char> target(static_cast<std::size_t>(bytes.size()));
    for (auto _ : state) {
        std::memcpy(target.data(), bytes.constData(), target.size());
        // Keeps the compiler from dropping a copy nobody reads.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes.size());
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
