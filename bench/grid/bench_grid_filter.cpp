// Filtering a subject grid of 12,000 rows: a filter of three conditions set
// on the grid on screen, and the "Назва" filter list opened, each beside a
// plain loop over the same cells in the same run.

#include "core/GridCollation.h"
#include "DataTables.h"
#include "filter/GridFilterMatcher.h"
#include "filter/GridFilterTextForm.h"
#include "filter/GridFilterValueList.h"
#include "filterui/GridFilterDropDown.h"
#include "filterui/GridFilterPanel.h"
#include "GridBenchMain.h"
#include "GridFonts.h"
#include "SchoolTables.h"
#include "Settle.h"
#include "source/GridCellReader.h"
#include "SubjectGrid.h"
#include "TDataSource.h"
#include "TMemTable.h"
#include "TStyleRepository.h"
#include "view/GridView.h"
#include "view/GridViewFilters.h"

#include <QApplication>
#include <QListView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

const char* const kFilter = "Тип = ліцей AND \"взяли участь\" > 50 AND Назва like %школа%";

struct Fixture
{
    Fixture()
        : types(QStringLiteral("mdSCType"), DataTables::declaredFields(DataTables::Kind::SchoolTypes)),
          table(QStringLiteral("mdUKR"), DataTables::declaredFields(DataTables::Kind::SchoolResults)),
          typeSource(&types), source(&table), grid(TStyleRepository::standard(), &typeSource, true), view(grid.view())
    {
        types.LoadFromStream(SchoolTables::typeStream());
        types.Open();
        table.LoadFromStream(SchoolTables::resultStream([](int r) {
            const int n = (r * 7919) % SchoolTables::kRecords;  // names in an order unlike load order
            return SchoolTables::School{QStringLiteral("0500000001"), SchoolTables::schoolName(n, n + 1),
                                        1 + r % SchoolTables::kTypeCount};
        }));
        table.Open();
        grid.resize(1260, 640);
        grid.show();
        grid.bind(&source);
        settle();
        filter = *GridFilterTextForm::parse(QString::fromUtf8(kFilter), view.controller().columns(), QLocale()).filter;
    }

    TMemTable types;
    TMemTable table;
    TDataSource typeSource;
    TDataSource source;
    SubjectGrid grid;
    GridView& view;
    GridFilter filter;
};

Fixture& fixture()
{
    return LazyFixture<Fixture>::get();
}

// The user's OK: the filter judged over every row, the kept rows sorted by
// name, the model reset, the panel shown and the grid painted.
void BM_FilterShownGrid(benchmark::State& state)
{
    Fixture& f = fixture();
    GridUserFilter& filter = f.view.filters().userFilter();
    for (auto _ : state) {
        filter.setFilter(f.filter);
        settle();
        f.view.viewport()->repaint();
        f.view.filters().panel().repaint();
    }
    state.counters["rows"] = f.view.controller().rowCount();
    filter.remove();
    settle();
}

// The filter alone: each record judged by the three conditions.
void BM_FilterMatcher(benchmark::State& state)
{
    Fixture& f = fixture();
    const GridDataController& c = f.view.controller();
    const GridFilterMatcher matcher(f.filter, GridCellReader(c.recordSource(), c.collator(), QLocale()));
    int kept = 0;
    for (auto _ : state) {
        kept = 0;
        for (int r = 0; r < f.table.recordCount(); ++r)
            kept += matcher.accepts(r) ? 1 : 0;
        benchmark::DoNotOptimize(kept);
    }
    state.counters["rows"] = kept;
}

// The floor: the same three tests written out by hand over the same cells.
void BM_PlainLoopFilter(benchmark::State& state)
{
    Fixture& f = fixture();
    const GridRecordSource& source = f.view.controller().recordSource();
    const std::vector<QString>& types = source.lookupTexts(SubjectGrid::ScTypeID);
    const int lyceum = static_cast<int>(std::find(types.begin(), types.end(), QStringLiteral("ліцей")) - types.begin());
    const int name = f.table.fieldIndex(u"SCName");
    const int participants = f.table.fieldIndex(u"C");
    const QString school = QStringLiteral("школа");
    int kept = 0;
    for (auto _ : state) {
        kept = 0;
        for (int r = 0; r < f.table.recordCount(); ++r) {
            kept += source.lookupTextIndex(r, SubjectGrid::ScTypeID) == lyceum && f.table.integer(r, participants) > 50
                    && f.table.text(r, name).contains(school, Qt::CaseInsensitive);
        }
        benchmark::DoNotOptimize(kept);
    }
    state.counters["rows"] = kept;
}

// A click on the filter button of "Назва": the names gathered, ordered and
// listed, the list shown and painted.
void BM_DropDownOfNames(benchmark::State& state)
{
    Fixture& f = fixture();
    GridViewFilters& filters = f.view.filters();
    for (auto _ : state) {
        filters.openDropDown(SubjectGrid::SCName);
        settle();
        filters.dropDown().list().viewport()->repaint();
        filters.dropDown().hide();
    }
    state.counters["entries"] = filters.dropDown().entryCount();
    settle();
}

// The list's values alone.
void BM_NameValues(benchmark::State& state)
{
    Fixture& f = fixture();
    int entries = 0;
    for (auto _ : state) {
        entries = static_cast<int>(f.view.filters().columnValues(SubjectGrid::SCName).size());
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = entries;
}

// The floor: the names read, sorted with the same comparison and made unique.
void BM_PlainSortOfNames(benchmark::State& state)
{
    Fixture& f = fixture();
    const GridDataController& c = f.view.controller();
    const GridCellReader reader(c.recordSource(), c.collator(), QLocale());
    const int name = f.table.fieldIndex(u"SCName");
    std::size_t entries = 0;
    for (auto _ : state) {
        std::vector<QString> names;
        names.reserve(static_cast<std::size_t>(f.table.recordCount()));
        for (const int r : f.table.visibleRecords())
            names.push_back(f.table.text(r, name).toString());
        std::sort(names.begin(), names.end(),
                  [&](const QString& a, const QString& b) { return reader.compareTexts(a, b) < 0; });
        names.erase(std::unique(names.begin(), names.end(),
                                [&](const QString& a, const QString& b) { return reader.compareTexts(a, b) == 0; }),
                    names.end());
        entries = names.size();
        benchmark::DoNotOptimize(names.data());
    }
    state.counters["entries"] = static_cast<double>(entries);
}

BENCHMARK(BM_FilterShownGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterMatcher)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoopFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DropDownOfNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameValues)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSortOfNames)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runGridBenchmarks(argc, argv, &LazyFixture<Fixture>::release);
}
