// Building the territory tree over the 787 territories the viewer ships:
// the nodes alone, and the bound widget (nodes, model reset, focus, first
// level expanded and laid out), on xcb where DISPLAY is set.
#include "BenchPlatform.h"
#include "TableStreamWriter.h"
#include "TDataSource.h"
#include "TerritoryForest.h"
#include "TerritoryTree.h"
#include "TMemTable.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// Times two stages over the same data: building the node forest directly from a table, and binding
// a shown widget to that table. The tab-separated file is re-encoded as a table stream and loaded
// into a TMemTable before either timed loop starts, so file reading and parsing stay out of the
// figures. Both benchmarks report records per second from the iteration count and the table's
// record count.
std::unique_ptr<TMemTable> territoryTable()
{
    QFile file(QStringLiteral(VERK_TERRITORIES_TSV));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", VERK_TERRITORIES_TSV);
    TableStreamWriter w;
    w.addField("ID", 1, 11);
    w.addField("ParentID", 1, 11);
    w.addField("TerName", 1, 151);
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Starts at 1 to skip the file's first line. A final newline leaves an empty last piece, which
    // splits into one field, not three, and is passed over below.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].split('\t');
        if (f.size() != 3)
            continue;
        w.writeText(QString::fromUtf8(f[0]));
        // An empty parent goes in as null, not as empty text.
        if (f[1].isEmpty())
            w.writeNull();
        else
            w.writeText(QString::fromUtf8(f[1]));
        w.writeText(QString::fromUtf8(f[2]).trimmed());
    }
    auto table = std::make_unique<TMemTable>(
        QStringLiteral("mdRegions"),
        QList<FieldDef>{FieldDef::text("ID", 10), FieldDef::text("ParentID", 10), FieldDef::text("TerName", 150)});
    table->LoadFromStream(w.bytes());
    return table;
}

void BM_BuildNodes(benchmark::State& state)
{
    const auto table = territoryTable();
    for (auto _ : state) {
        auto forest = TerritoryForest::build(*table);
        benchmark::DoNotOptimize(forest.get());
    }
    state.SetItemsProcessed(state.iterations() * table->recordCount());
}
BENCHMARK(BM_BuildNodes)->Unit(benchmark::kMicrosecond);

void BM_BindTree(benchmark::State& state)
{
    const auto table = territoryTable();
    TDataSource source(table.get());
    TerritoryTree tree;
    tree.resize(273, 700);
    tree.show();
    // Binding, expanding and layout are timed. Unbinding is not, and it makes the next pass start
    // from a tree without a source.
    for (auto _ : state) {
        tree.setDataSource(&source);
        tree.expandFocusedOneLevel();
        tree.doItemsLayout();
        state.PauseTiming();
        tree.setDataSource(nullptr);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * table->recordCount());
}
BENCHMARK(BM_BindTree)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform while QApplication is constructed, so the choice must come first.
    BenchPlatform::choosePainted();
    const BenchPlatform::Watchdog watchdog("bench_territory_tree", 300);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BenchPlatform::report();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
