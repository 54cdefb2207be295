// Binding a banded grid to a table filtered to a district's rows: the steps a
// focus change in the territory tree costs each of the thirteen grids.
//
// Arguments: the rows shown, and whether the names are ranked (ranked 1, as
// the viewer has them once idle after start-up; 0, as before that).

#include "DataTables.h"
#include "GridBenchMain.h"
#include "GridFonts.h"
#include "pipeline/GridDataController.h"
#include "pipeline/GridTextRanker.h"
#include "SchoolTables.h"
#include "SubjectGrid.h"
#include "TDataSource.h"
#include "TMemTable.h"
#include "TStyleRepository.h"
#include "view/GridView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <utility>

namespace {

constexpr int kRecords = SchoolTables::kRecords;

// One table filtered to `shown` rows and a grid on screen, as a tab shows it.
struct Fixture
{
    Fixture(int shown, bool ranked)
        : types(QStringLiteral("mdSCType"), DataTables::declaredFields(DataTables::Kind::SchoolTypes)),
          table(QStringLiteral("mdUKR"), DataTables::declaredFields(DataTables::Kind::SchoolResults)),
          typeSource(&types), source(&table), grid(TStyleRepository::standard(), &typeSource, /*nameGroupable=*/true),
          view(grid.view())
    {
        types.LoadFromStream(SchoolTables::typeStream());
        // `shown` records are in the district "0500000001", the others in other districts.
        table.LoadFromStream(SchoolTables::resultStream([shown](int r) {
            const int step = kRecords / shown;
            const bool inDistrict = r % step == 0 && r / step < shown;
            return SchoolTables::School{inDistrict ? QStringLiteral("0500000001")
                                                   : QStringLiteral("05%1").arg(r % 700 + 2, 8, 10, QLatin1Char('0')),
                                        SchoolTables::schoolName(r / 3, r + 1), 1 + r % SchoolTables::kTypeCount};
        }));
        if (ranked) {
            GridTextRanker names;
            names.rankWhenIdle({{&table, table.fieldIndex(u"SCName")}});
            names.finishNow();
        }
        const int id = table.fieldIndex(u"ID");
        table.setOnFilterRecord([id](TMemTable& t, bool& accept) {
            accept = t.text(t.currentRecord(), id) == QLatin1String("0500000001");
        });
        table.setFiltered(true);
        grid.resize(1260, 640);
        grid.show();
        grid.bind(&source);
        QApplication::processEvents();
    }

    // The rows that show, their heights laid out again when `relayout`;
    // otherwise as the reset left them (a shown view lays out at once to keep
    // its focused row in sight).
    int rowsOnScreen(bool relayout)
    {
        if (relayout)
            view.doItemsLayout();
        int rows = 0;
        const int bottom = view.viewport()->height();
        for (QModelIndex i = view.indexAt(QPoint(1, 1)); i.isValid() && view.visualRect(i).top() < bottom;
             i = view.indexBelow(i))
            ++rows;
        return rows;
    }

    TMemTable types;
    TMemTable table;
    TDataSource typeSource;
    TDataSource source;
    SubjectGrid grid;  // the subject grid's own bands, columns, styles and sort
    GridView& view;
};

// The fixtures by rows shown, made on first use; main clears them before the
// application ends, so that their widgets go first.
using Fixtures = std::map<std::pair<int, bool>, std::unique_ptr<Fixture>>;
Fixtures& allFixtures()
{
    static Fixtures fixtures;
    return fixtures;
}

Fixture& fixture(const benchmark::State& state)
{
    const auto shown = static_cast<int>(state.range(0));
    const bool ranked = state.range(1) != 0;
    std::unique_ptr<Fixture>& f = allFixtures()[{shown, ranked}];
    if (!f)
        f = std::make_unique<Fixture>(shown, ranked);
    return *f;
}

// Reading the visible records and the lookup texts, without sorting.
void BM_ControllerRebuild(benchmark::State& state)
{
    Fixture& f = fixture(state);
    GridDataController controller;
    controller.setColumns(f.view.controller().columns());
    controller.setDataSource(&f.source);
    for (auto _ : state) {
        controller.rebuild();
        benchmark::DoNotOptimize(controller.rowCount());
    }
    state.counters["rows"] = controller.rowCount();
}

// Sorting the rows by name with the Ukrainian collation.
void BM_SortByName(benchmark::State& state)
{
    Fixture& f = fixture(state);
    GridDataController controller;
    controller.setColumns(f.view.controller().columns());
    controller.setDataSource(&f.source);
    controller.setSortKeys({{SubjectGrid::SCName, Qt::AscendingOrder}});
    for (auto _ : state) {
        controller.resort();
        benchmark::DoNotOptimize(controller.row(0).record);
    }
}

// Sorting by the looked-up type, then by name.
void BM_SortByTypeAndName(benchmark::State& state)
{
    Fixture& f = fixture(state);
    GridDataController controller;
    controller.setColumns(f.view.controller().columns());
    controller.setDataSource(&f.source);
    controller.setSortKeys({{SubjectGrid::ScTypeID, Qt::AscendingOrder}, {SubjectGrid::SCName, Qt::AscendingOrder}});
    for (auto _ : state) {
        controller.resort();
        benchmark::DoNotOptimize(controller.row(0).record);
    }
}

// The model reset alone, for a grid on a tab that is not shown (twelve of
// the thirteen): the rows stay in their order, the view resets and puts the
// focus back, and lays nothing out until it is shown.
void BM_ModelReset(benchmark::State& state)
{
    Fixture& f = fixture(state);
    GridView hidden;
    hidden.controller().setColumns(f.view.controller().columns());
    hidden.controller().setDataSource(&f.source);
    hidden.controller().setSortKeys({});
    for (auto _ : state) {
        hidden.controller().resort();
        benchmark::DoNotOptimize(hidden.focusedRow());
    }
}

// The table's refresh reaching the grid on screen: rebuild, sort, model
// reset, the focus put back and the rows on screen laid out.
void BM_RefreshShownGrid(benchmark::State& state)
{
    Fixture& f = fixture(state);
    for (auto _ : state) {
        f.view.controller().rebuild();
        benchmark::DoNotOptimize(f.rowsOnScreen(false));
    }
}

// After a reset: the heights of the rows on screen, their names wrapped anew.
void BM_RowHeightsOnScreen(benchmark::State& state)
{
    Fixture& f = fixture(state);
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.view.controller().resort();
        state.ResumeTiming();
        rows = f.rowsOnScreen(true);
    }
    state.counters["rows on screen"] = rows;
}

// The whole of one grid's share of a focus change: detach, bind with the
// table's controls disabled, re-filter the 12,000 records, enable.
void BM_RebindThroughDataSource(benchmark::State& state)
{
    Fixture& f = fixture(state);
    for (auto _ : state) {
        f.view.controller().setDataSource(nullptr);
        f.table.DisableControls();
        f.view.controller().setDataSource(&f.source);
        f.table.UpdateFilters();
        f.table.EnableControls();
        benchmark::DoNotOptimize(f.rowsOnScreen(false));
    }
}

// Names ranked, with 49 and 300 rows.
void ranked(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"rows", "ranked"})->Args({49, 1})->Args({300, 1})->Unit(benchmark::kMicrosecond);
}
// The same and, for what sorts by name, 300 rows before the names are ranked.
void rankedAndNot(benchmark::internal::Benchmark* b)
{
    ranked(b);
    b->Args({300, 0});
}

BENCHMARK(BM_ControllerRebuild)->Apply(ranked);
BENCHMARK(BM_SortByName)->Apply(rankedAndNot);
BENCHMARK(BM_SortByTypeAndName)->Apply(rankedAndNot);
BENCHMARK(BM_ModelReset)->Apply(ranked);
BENCHMARK(BM_RefreshShownGrid)->Apply(rankedAndNot);
BENCHMARK(BM_RowHeightsOnScreen)->Apply(ranked);
BENCHMARK(BM_RebindThroughDataSource)->Apply(rankedAndNot);

}  // namespace

int main(int argc, char** argv)
{
    return runGridBenchmarks(argc, argv, [] { allFixtures().clear(); });
}
