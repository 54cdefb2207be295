// The school search in the real main window, measured per keystroke to the
// settled screen: the field's new text, the search over every school name,
// the list of matches and its count, and their painting. Each iteration is
// one keystroke of typing a query from its second character to its last,
// over and over.
//
// The floors beside it, in the same run: the index's search alone, a plain
// scan that folds and searches every name on each keystroke, and what
// building the index costs (the copy of the largest table, which the window
// makes between events, and the build on its own thread).
//
//   bench_school_search [--tables DIR] [benchmark options]
//
// DIR: a folder of the 28 table streams (as `verktool pack` writes them), such
// as the ten-times set of the target bench_tables_wide; without it, the tables
// linked into the program. It paints on xcb where DISPLAY is set, else
// offscreen, and says which; the whole run ends within kRunLimitSeconds: one
// that hangs reports so and exits with status 3.
#include "BenchOptions.h"
#include "BenchPlatform.h"
#include "BenchTables.h"
#include "dm.h"
#include "frmMain.h"
#include "SchoolIndex.h"
#include "SchoolMatchModel.h"
#include "SchoolSearchColumn.h"
#include "SchoolSearchIndex.h"
#include "SchoolSnapshot.h"
#include "Settle.h"
#include "TableResources.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPaintEvent>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using BenchOptions::registerWithFastest;
using BenchOptions::takeOption;

constexpr int kBuildTimeoutMs = 120000;
constexpr int kRunLimitSeconds = 600;

// Counts the paint events of the match list.
class PaintCount final : public QObject
{
public:
    int take() { return std::exchange(m_paints, 0); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints;
        return false;
    }

private:
    int m_paints = 0;
};

struct Viewer
{
    explicit Viewer(const TableResources& resources) : form(resources)
    {
        form.resize(1280, 800);
        form.showNormal();
        settle();
        built = form.schoolIndex()->waitUntilBuilt(kBuildTimeoutMs);
        form.schoolSearch()->list()->viewport()->installEventFilter(&listPaints);
    }

    TDataM data;  // before the form: its creation loads the tables into DataM
    TMainForm form;
    PaintCount listPaints;
    bool built = false;
};

Viewer* gViewer = nullptr;  // owned by main, alive while benchmarks run

// The texts typed: the query from its second character to its whole.
QStringList keystrokes(const QString& query)
{
    QStringList typed;
    for (qsizetype n = SchoolSearchColumn::kShortestQuery; n <= query.size(); ++n)
        typed.append(query.left(n));
    return typed;
}

// The window's school index; null, the benchmark skipped, before it is built.
std::shared_ptr<const SchoolIndex> builtIndex(benchmark::State& state)
{
    std::shared_ptr<const SchoolIndex> index = gViewer->form.schoolIndex()->index();
    if (!index)
        state.SkipWithError("no index");
    return index;
}

// One text of `typed` an iteration set in the field, painted and settled,
// in turn; the matches found and the list's paints counted per keystroke.
void typeEach(benchmark::State& state, SchoolSearchColumn& search, const QStringList& typed)
{
    qsizetype next = 0;
    double matches = 0;
    for (auto _ : state) {
        search.field()->setText(typed[next]);
        settle();
        matches += search.matches().total();
        next = (next + 1) % typed.size();
    }
    state.counters["matches"] = benchmark::Counter(matches, benchmark::Counter::kAvgIterations);
    state.counters["list_paints"] = benchmark::Counter(gViewer->listPaints.take(), benchmark::Counter::kAvgIterations);
}

void BM_KeystrokePainted(benchmark::State& state, const QString& query)
{
    SchoolSearchColumn& search = *gViewer->form.schoolSearch();
    if (!gViewer->built) {
        state.SkipWithError("the index was not built in time");
        return;
    }
    search.focusField();
    search.field()->clear();
    settle();
    gViewer->listPaints.take();
    const QStringList typed = keystrokes(query);
    typeEach(state, search, typed);
    search.field()->clear();
    settle();
}

// Queries taken from every school name in turn (a stride through the name
// order, so that neighbours differ): four characters from the middle of the
// name, typed from the second. Each keystroke mostly lists schools the list
// has not shown before, unlike one query typed again and again.
QStringList keystrokesOverEveryName(const SchoolIndex& index)
{
    QStringList typed;
    const int n = index.size();
    constexpr int kStride = 7919;  // a prime: every school once
    for (int i = 0, s = 0; i < n; ++i, s = (s + kStride) % n) {
        const QString& name = index.at(s).name;
        typed.append(keystrokes(name.mid(qMax<qsizetype>(0, name.size() / 2 - 2), 4)));
    }
    return typed;
}

void BM_FindEveryName(benchmark::State& state)
{
    const std::shared_ptr<const SchoolIndex> index = builtIndex(state);
    if (!index)
        return;
    const QStringList typed = keystrokesOverEveryName(*index);
    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index->find(typed[next], SchoolSearchColumn::kListed));
        next = (next + 1) % typed.size();
    }
}

void BM_KeystrokePaintedEveryName(benchmark::State& state)
{
    SchoolSearchColumn& search = *gViewer->form.schoolSearch();
    const std::shared_ptr<const SchoolIndex> index = builtIndex(state);
    if (!index)
        return;
    const QStringList typed = keystrokesOverEveryName(*index);
    search.focusField();
    settle();
    gViewer->listPaints.take();
    typeEach(state, search, typed);
    state.counters["keystrokes_over_all_names"] = static_cast<double>(typed.size());
    search.field()->clear();
    settle();
}

// The floor: the index's search of the same keystrokes, nothing shown.
void BM_Find(benchmark::State& state, const QString& query)
{
    const std::shared_ptr<const SchoolIndex> index = builtIndex(state);
    if (!index)
        return;
    const QStringList typed = keystrokes(query);
    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index->find(typed[next], SchoolSearchColumn::kListed));
        next = (next + 1) % typed.size();
    }
    state.counters["schools"] = index->size();
}

// The plain way: every school's name folded and searched on each keystroke.
void BM_PlainScan(benchmark::State& state, const QString& query)
{
    const std::shared_ptr<const SchoolIndex> index = builtIndex(state);
    if (!index)
        return;
    const QStringList typed = keystrokes(query);
    qsizetype next = 0;
    for (auto _ : state) {
        const QString needle = SchoolIndex::fold(typed[next]);
        int total = 0;
        for (int s = 0; s < index->size(); ++s)
            total += SchoolIndex::fold(index->at(s).name).contains(needle) ? 1 : 0;
        benchmark::DoNotOptimize(total);
        next = (next + 1) % typed.size();
    }
}

// The window's longest turn while it copies the tables: the largest table.
void BM_CopyLargestTable(benchmark::State& state)
{
    TDataM& data = gViewer->data;
    int largest = 0;
    for (int s = 1; s < kSubjectCount; ++s) {
        if (data.schoolTable(s).recordCount() > data.schoolTable(largest).recordCount())
            largest = s;
    }
    for (auto _ : state) {
        SchoolSnapshot snapshot;
        snapshot.addSchools(largest, data.schoolTable(largest));
        benchmark::DoNotOptimize(snapshot.rows.data());
    }
    state.counters["records"] = data.schoolTable(largest).recordCount();
}

// The build on its own thread, from a copy of all the tables.
void BM_BuildIndex(benchmark::State& state)
{
    TDataM& data = gViewer->data;
    SchoolSnapshot snapshot;
    for (int s = 0; s < kSubjectCount; ++s)
        snapshot.addSchools(s, data.schoolTable(s));
    snapshot.setTerritories(data.mdRegions);
    snapshot.setTypes(data.mdSCType);
    int schools = 0;
    for (auto _ : state)
        schools = SchoolIndex::build(snapshot)->size();
    state.counters["rows"] = static_cast<double>(snapshot.rows.size());
    state.counters["schools"] = schools;
}

void registerBenchmarks()
{
    // A query matching thousands of schools, one matching a few, one matching none.
    const std::pair<const char*, QString> queries[] = {
        {"Common", QStringLiteral("школа")},
        {"Rare", QStringLiteral("Мар'янівськ")},
        {"None", QStringLiteral("жжжжж")},
    };
    for (const auto& [name, query] : queries) {
        const std::string suffix = std::string("/") + name;
        registerWithFastest("BM_KeystrokePainted" + suffix, benchmark::kMicrosecond, BM_KeystrokePainted, query);
        benchmark::RegisterBenchmark(("BM_Find" + suffix).c_str(), BM_Find, query)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_PlainScan" + suffix).c_str(), BM_PlainScan, query)
            ->Unit(benchmark::kMicrosecond);
    }
    registerWithFastest("BM_KeystrokePainted/EveryName", benchmark::kMicrosecond, BM_KeystrokePaintedEveryName);
    benchmark::RegisterBenchmark("BM_Find/EveryName", BM_FindEveryName)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_CopyLargestTable", BM_CopyLargestTable)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BuildIndex", BM_BuildIndex)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv)
{
    BenchPlatform::choosePainted();
    const BenchPlatform::Watchdog watchdog("bench_school_search", kRunLimitSeconds);
    const std::optional<QString> tablesDir = takeOption(argc, argv, "tables");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BenchPlatform::report();

    const BenchTables tables(tablesDir, "bench_school_search");
    if (!tables.ok())
        return 2;
    {
        Viewer viewer(tables.resources());
        gViewer = &viewer;
        registerBenchmarks();
        benchmark::RunSpecifiedBenchmarks();
        gViewer = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
