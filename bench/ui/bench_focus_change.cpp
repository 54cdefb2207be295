// A change of the focused territory in the real main window: the selection,
// the re-filter and re-binding of all thirteen views, and the layout of the
// grid on screen. Painting is not included. Each iteration flips between two
// territories of the same level, so every step is a real change.
#include "GridView.h"
#include "SubjectGrid.h"
#include "TableResources.h"
#include "TerritoryForest.h"
#include "TerritoryTree.h"
#include "dm.h"
#include "frmMain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Viewer
{
    std::unique_ptr<TDataM> data = std::make_unique<TDataM>();
    std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>(TableResources::embedded());

    Viewer()
    {
        form->showNormal();
        form->resize(1280, 800);
        QCoreApplication::processEvents();
    }
};

Viewer& viewer()
{
    static Viewer v;
    return v;
}

void flip(benchmark::State& state, const char* first, const char* second)
{
    TMainForm& form = *viewer().form;
    TerritoryTree& tree = *form.tlRegions();
    const TerritoryNode* a = tree.nodes().findById(QString::fromLatin1(first));
    const TerritoryNode* b = tree.nodes().findById(QString::fromLatin1(second));
    if (!a || !b) {
        state.SkipWithError("territory not found");
        return;
    }
    bool toA = true;
    int rows = 0;
    for (auto _ : state) {
        tree.setFocusedNode(toA ? a : b);
        GridView& onScreen = form.grid(form.pcGrid()->currentIndex())->view();
        onScreen.doItemsLayout();
        rows = onScreen.model()->rowCount();
        toA = !toA;
    }
    state.counters["rows_on_screen"] = rows;
}

// Київська область <-> Львівська область: thirteen district-level tables.
void BM_FocusRegion(benchmark::State& state)
{
    flip(state, "3200000000", "4600000000");
}
BENCHMARK(BM_FocusRegion)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// м.Київ. Голосіївський район міста <-> м.Бориспіль: thirteen school-level tables.
void BM_FocusDistrict(benchmark::State& state)
{
    flip(state, "8036100000", "3210500000");
}
BENCHMARK(BM_FocusDistrict)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
