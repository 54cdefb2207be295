// Re-sorting a subject grid: the 300-row view on screen, painted, and the
// pipeline over a whole 12,000-row table, each beside a plain std::sort of
// the same names with the same comparison; the header menu's best fit of all
// columns on the view on screen; and grouping the whole table by "Тип", by
// "Назва" and by both, on screen and through the pipeline, beside a plain
// sort of the same keys; and twelve footer summaries over the whole table
// beside a plain loop summing one column.

#include "core/GridCollation.h"
#include "DataTables.h"
#include "GridBenchMain.h"
#include "GridFonts.h"
#include "pipeline/GridDataController.h"
#include "SchoolTables.h"
#include "Settle.h"
#include "SubjectGrid.h"
#include "TDataSource.h"
#include "TMemTable.h"
#include "TStyleRepository.h"
#include "view/GridView.h"

#include <QApplication>
#include <QHeaderView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kRecords = SchoolTables::kRecords;
constexpr int kShown = 300;  // a large district's schools

struct Fixture
{
    Fixture()
        : types(QStringLiteral("mdSCType"), DataTables::declaredFields(DataTables::Kind::SchoolTypes)),
          table(QStringLiteral("mdUKR"), DataTables::declaredFields(DataTables::Kind::SchoolResults)),
          typeSource(&types), source(&table), grid(TStyleRepository::standard(), &typeSource, /*nameGroupable=*/true)
    {
        types.LoadFromStream(SchoolTables::typeStream());
        // Every `kRecords / kShown`-th record is in the district "0500000001";
        // the names come in an order unlike load order.
        table.LoadFromStream(SchoolTables::resultStream([](int r) {
            const int n = (r * 7919) % kRecords;
            return SchoolTables::School{r % (kRecords / kShown) == 0 ? QStringLiteral("0500000001")
                                                                     : QStringLiteral("0500000002"),
                                        SchoolTables::schoolName(n, n + 1), 1 + r % SchoolTables::kTypeCount};
        }));
        const int id = table.fieldIndex(u"ID");
        districtOnly = [id](TMemTable& t, bool& accept) {
            accept = t.text(t.currentRecord(), id) == QLatin1String("0500000001");
        };
        grid.resize(1260, 640);
        grid.show();
        settle();
    }

    // The names of the records shown, as the plain sort gets them.
    std::vector<QString> names() const
    {
        std::vector<QString> list;
        const int field = table.fieldIndex(u"SCName");
        for (const int r : table.visibleRecords())
            list.push_back(table.text(r, field).toString());
        return list;
    }

    void filterToDistrict(bool on)
    {
        table.setOnFilterRecord(on ? districtOnly : std::function<void(TMemTable&, bool&)>());
        table.setFiltered(on);
    }

    TMemTable types;
    TMemTable table;
    TDataSource typeSource;
    TDataSource source;
    std::function<void(TMemTable&, bool&)> districtOnly;
    SubjectGrid grid;
};

Fixture& fixture()
{
    return LazyFixture<Fixture>::get();
}

// A click on "Назва" of the grid on screen: the re-sort, the layout change
// and the repaint of the rows in sight.
void BM_ResortShownGrid(benchmark::State& state)
{
    Fixture& f = fixture();
    f.filterToDistrict(true);
    f.grid.bind(&f.source);
    GridView& view = f.grid.view();
    view.setFocusedRow(kShown / 2);
    settle();
    bool ascending = false;
    for (auto _ : state) {
        view.controller().sortColumnAlone(SubjectGrid::SCName, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        ascending = !ascending;
        settle();
        view.viewport()->repaint();
        view.header()->viewport()->repaint();
    }
    state.counters["rows"] = view.controller().rowCount();
    f.grid.detach();
    f.filterToDistrict(false);
}

// "Best Fit (all columns)" on the grid on screen: every shown column's texts
// measured on one line, the new shares, the relayout and the repaint.
void BM_BestFitAllShownGrid(benchmark::State& state)
{
    Fixture& f = fixture();
    f.filterToDistrict(true);
    f.grid.bind(&f.source);
    GridView& view = f.grid.view();
    settle();
    for (auto _ : state) {
        view.bestFitAllColumns();
        settle();
        view.viewport()->repaint();
    }
    state.counters["rows"] = view.controller().rowCount();
    f.grid.detach();
    f.filterToDistrict(false);
}

// The pipeline alone over every record: filter, sort, groups, display rows.
void BM_ResortPipeline(benchmark::State& state)
{
    Fixture& f = fixture();
    f.filterToDistrict(state.range(0) == kShown);
    GridDataController controller;
    controller.setColumns(SubjectGrid::columnDefinitions(TStyleRepository::standard(), &f.typeSource, true));
    controller.setDataSource(&f.source);
    bool ascending = false;
    for (auto _ : state) {
        controller.sortColumnAlone(SubjectGrid::SCName, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        ascending = !ascending;
        benchmark::DoNotOptimize(controller.row(0).record);
    }
    state.counters["rows"] = controller.rowCount();
    f.filterToDistrict(false);
}

// The floor: std::sort of the same names with the same comparison.
void BM_PlainSortOfNames(benchmark::State& state)
{
    Fixture& f = fixture();
    f.filterToDistrict(state.range(0) == kShown);
    const std::vector<QString> names = f.names();
    const QCollator collator = GridCollation::collator();
    bool ascending = false;
    for (auto _ : state) {
        std::vector<QString> sorted = names;
        std::sort(sorted.begin(), sorted.end(), [&](const QString& a, const QString& b) {
            const int c = GridCollation::compare(collator, a, b);
            return ascending ? c < 0 : c > 0;
        });
        ascending = !ascending;
        benchmark::DoNotOptimize(sorted.front());
    }
    state.counters["rows"] = static_cast<double>(names.size());
    f.filterToDistrict(false);
}

// What a grouping benchmark groups by: "Тип", "Назва", or "Тип" then "Назва".
std::vector<int> groupingOf(int arg)
{
    switch (arg) {
    case 0: return {SubjectGrid::ScTypeID};
    case 1: return {SubjectGrid::SCName};
    default: return {SubjectGrid::ScTypeID, SubjectGrid::SCName};
    }
}

const char* groupingLabel(int arg)
{
    return arg == 0 ? "by type" : arg == 1 ? "by name" : "by type, then name";
}

// Grouping the whole table on screen (the columns drop out of the header,
// the groups start closed) and the repaint; ungrouping is not timed.
void BM_GroupShownGrid(benchmark::State& state)
{
    Fixture& f = fixture();
    f.grid.bind(&f.source);
    GridView& view = f.grid.view();
    GridDataController& controller = view.controller();
    const std::vector<int> grouping = groupingOf(static_cast<int>(state.range(0)));
    settle();
    for (auto _ : state) {
        for (const int column : grouping)
            controller.groupBy(column);
        settle();
        view.viewport()->repaint();
        view.header()->viewport()->repaint();
        state.PauseTiming();
        for (const int column : grouping)
            controller.ungroup(column);
        settle();
        state.ResumeTiming();
    }
    state.SetLabel(groupingLabel(static_cast<int>(state.range(0))));
    state.counters["records"] = static_cast<double>(f.table.visibleRecords().size());
    f.grid.detach();
}

// The pipeline alone: the sort with the grouping columns in front, the group
// rows and the display rows.
void BM_GroupPipeline(benchmark::State& state)
{
    Fixture& f = fixture();
    GridDataController controller;
    controller.setColumns(SubjectGrid::columnDefinitions(TStyleRepository::standard(), &f.typeSource, true));
    controller.setDefaultSort({{SubjectGrid::SCName, Qt::AscendingOrder}});
    controller.setDataSource(&f.source);
    const std::vector<int> grouping = groupingOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const int column : grouping)
            controller.groupBy(column);
        benchmark::DoNotOptimize(controller.row(0).record);
        state.PauseTiming();
        for (const int column : grouping)
            controller.ungroup(column);
        state.ResumeTiming();
    }
    state.SetLabel(groupingLabel(static_cast<int>(state.range(0))));
    state.counters["rows"] = controller.rowCount();
}

// The floor: std::sort of the records by the same keys with the same
// comparison (the type's name, then the name; by name alone for "Назва").
void BM_PlainSortOfGroupKeys(benchmark::State& state)
{
    Fixture& f = fixture();
    const bool byType = state.range(0) != 1;
    const QCollator collator = GridCollation::collator();
    const int nameField = f.table.fieldIndex(u"SCName");
    const int typeField = f.table.fieldIndex(u"ScTypeID");
    struct Row
    {
        QString type;
        QString name;
    };
    std::vector<Row> rows;
    for (const int r : f.table.visibleRecords()) {
        const int type = f.table.integer(r, typeField);
        rows.push_back({SchoolTables::typeName(type), f.table.text(r, nameField).toString()});
    }
    for (auto _ : state) {
        std::vector<Row> sorted = rows;
        std::sort(sorted.begin(), sorted.end(), [&](const Row& a, const Row& b) {
            if (byType) {
                const int c = GridCollation::compare(collator, a.type, b.type);
                if (c != 0)
                    return c < 0;
            }
            return GridCollation::compare(collator, a.name, b.name) < 0;
        });
        benchmark::DoNotOptimize(sorted.front());
    }
    state.SetLabel(groupingLabel(static_cast<int>(state.range(0))));
    state.counters["rows"] = static_cast<double>(rows.size());
}

// A footer summary chosen from the menu: every footer summary worked out
// again, twelve of them (the participants' sum, the ten percentages'
// averages, a count of names), over all 12,000 records.
void BM_FooterSummaries(benchmark::State& state)
{
    Fixture& f = fixture();
    GridDataController controller;
    controller.setColumns(SubjectGrid::columnDefinitions(TStyleRepository::standard(), &f.typeSource, true));
    controller.setDataSource(&f.source);
    controller.setFooterSummary(SubjectGrid::SCName, GridSummaryKind::Count);
    for (int c = SubjectGrid::C1Per; c <= SubjectGrid::C10Per; ++c)
        controller.setFooterSummary(c, GridSummaryKind::Average);
    bool sum = false;
    for (auto _ : state) {
        sum = !sum;
        controller.setFooterSummary(SubjectGrid::C, sum ? GridSummaryKind::Sum : GridSummaryKind::Max);
        benchmark::DoNotOptimize(controller.footerValue(SubjectGrid::C).units);
    }
    state.counters["records"] = controller.rowCount();
}

// The floor: one plain loop summing the participants over the same records.
void BM_PlainColumnSum(benchmark::State& state)
{
    Fixture& f = fixture();
    const int field = f.table.fieldIndex(u"C");
    const std::vector<int>& records = f.table.visibleRecords();
    for (auto _ : state) {
        std::int64_t total = 0;
        for (const int r : records) {
            if (!f.table.isNull(r, field))
                total += f.table.integer(r, field);
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["records"] = static_cast<double>(records.size());
}

BENCHMARK(BM_ResortShownGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FooterSummaries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainColumnSum)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroupShownGrid)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupPipeline)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSortOfGroupKeys)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BestFitAllShownGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResortPipeline)->Arg(kShown)->Arg(kRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSortOfNames)->Arg(kShown)->Arg(kRecords)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runGridBenchmarks(argc, argv, &LazyFixture<Fixture>::release);
}
