// A click on a territory in the real main window, measured to the settled
// screen: the selection, the re-filter and re-binding of all thirteen views,
// every event it posts, and the painting of what it changed. Each iteration
// moves the focus from the country to the territory; the way back is not
// timed. The territories are the largest district and the largest region of
// the data, by the rows their thirteen views show.
//
// The floors beside it, in the same run: the same window repainting what a
// click paints, with nothing re-bound; the thirteen re-filters alone; one
// repaint of the rows on screen, of the tree and of each scroll bar.
//
//   bench_focus_change [--tables DIR] [--district ID] [--region ID] [benchmark options]
//
// DIR: a folder of the 28 table streams (as `verktool pack` writes them);
// without it, the tables linked into the program. --district and --region
// name the territories instead: in a widened set the copies of a district
// tie with it, and the lowest code may be a copy of another district. It
// paints on xcb where DISPLAY is set, else offscreen, and says which.
#include "BenchOptions.h"
#include "BenchPlatform.h"
#include "BenchTables.h"
#include "dm.h"
#include "frmMain.h"
#include "pipeline/GridTextRanker.h"
#include "SubjectCatalogue.h"
#include "SubjectGrid.h"
#include "TableIndex.h"
#include "TableResources.h"
#include "TerritoryForest.h"
#include "TerritoryTree.h"
#include "view/GridView.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QHash>
#include <QPaintEvent>
#include <QPointer>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

namespace {

using BenchOptions::registerWithFastest;
using BenchOptions::takeOption;

constexpr int kRunLimitSeconds = 600;

// Counts the grid rows that paint events of the grids' viewports cover.
class PaintedRows final : public QObject
{
public:
    explicit PaintedRows(TMainForm& form)
    {
        for (int s = 0; s < kSubjectCount; ++s) {
            GridView& view = form.grid(s)->view();
            view.viewport()->installEventFilter(this);
            m_views.insert(view.viewport(), &view);
        }
    }

    int take() { return std::exchange(m_rows, 0); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            if (GridView* view = m_views.value(watched)) {
                const QRegion region = static_cast<QPaintEvent*>(event)->region();
                for (QModelIndex i = view->indexAt(QPoint(1, region.boundingRect().top())); i.isValid();
                     i = view->indexBelow(i)) {
                    const QRect row = view->visualRect(i);
                    if (row.top() > region.boundingRect().bottom())
                        break;
                    if (region.intersects(QRect(0, row.top(), view->viewport()->width(), row.height())))
                        ++m_rows;
                }
            }
        }
        return false;
    }

private:
    QHash<QObject*, GridView*> m_views;
    int m_rows = 0;
};

// Every posted event sent and the event dispatcher run dry: queued layouts,
// deferred updates and the paint of every dirty region are done.
void settle()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    do
        QCoreApplication::sendPostedEvents();
    while (dispatcher->processEvents(QEventLoop::AllEvents));
}

// The regions of every widget painted while it is recording, merged per
// widget: what a click changed on screen.
class PaintedRegions final : public QObject
{
public:
    void record() { qApp->installEventFilter(this); }
    std::vector<std::pair<QPointer<QWidget>, QRegion>> stop()
    {
        qApp->removeEventFilter(this);
        std::vector<std::pair<QPointer<QWidget>, QRegion>> painted;
        for (auto it = m_regions.cbegin(); it != m_regions.cend(); ++it)
            painted.emplace_back(it.key(), it.value());
        m_regions.clear();
        return painted;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            m_regions[static_cast<QWidget*>(watched)] += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QHash<QWidget*, QRegion> m_regions;
};

struct Targets
{
    QString district;
    QString region;
};

// The district whose thirteen school-level views show the most rows, and the
// region whose thirteen district-level views do; the lowest code on a tie.
Targets largestTerritories(TDataM& data)
{
    const auto largest = [&](auto tableOf, bool byParent) {
        std::map<QString, int> rows;  // by code, so that a tie goes to the lowest
        for (int s = 0; s < kSubjectCount; ++s) {
            TMemTable& t = (data.*tableOf)(s);
            const int field = t.fieldIndex(byParent ? u"ParentID" : u"ID");
            for (int r = 0; r < t.recordCount(); ++r)
                ++rows[t.text(r, field).toString()];
        }
        const auto most = std::max_element(rows.begin(), rows.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        return most == rows.end() ? QString() : most->first;
    };
    return {largest(&TDataM::schoolTable, false), largest(&TDataM::districtTable, true)};
}

struct Viewer
{
    Viewer(const TableResources& resources, const Targets& chosen) : form(resources), painted(form)
    {
        form.resize(1280, 800);
        form.showNormal();
        settle();
        targets = largestTerritories(data);
        if (!chosen.district.isEmpty())
            targets.district = chosen.district;
        if (!chosen.region.isEmpty())
            targets.region = chosen.region;
    }

    TDataM data;  // before the form: its creation loads the tables into DataM
    TMainForm form;
    PaintedRows painted;
    Targets targets;
};

Viewer* gViewer = nullptr;  // owned by main, alive while benchmarks run

const TerritoryNode* node(benchmark::State& state, const QString& id)
{
    const TerritoryNode* n = gViewer->form.tlRegions()->nodes().findById(id);
    if (!n)
        state.SkipWithError("territory not found");
    return n;
}

void BM_FocusChangePainted(benchmark::State& state, bool district)
{
    TerritoryTree& tree = *gViewer->form.tlRegions();
    const TerritoryNode* country = tree.nodes().topLevel().empty() ? nullptr : tree.nodes().topLevel().front();
    const TerritoryNode* target = node(state, district ? gViewer->targets.district : gViewer->targets.region);
    if (!target || !country)
        return;
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tree.setFocusedNode(country);
        settle();
        gViewer->painted.take();
        state.ResumeTiming();

        tree.setFocusedNode(target);
        settle();

        state.PauseTiming();
        rows = gViewer->painted.take();
        state.ResumeTiming();
    }
    GridView& shown = gViewer->form.grid(gViewer->form.pcGrid()->currentIndex())->view();
    state.counters["grid_rows_painted"] = rows;
    state.counters["rows_bound"] = shown.model()->rowCount();
    state.SetLabel(target->name.toStdString());
}

// The floor of the click: the same window painting anew what the click
// painted (every widget and region, recorded from one click), in one pass
// as the click's own painting is, with nothing re-bound.
void BM_RepaintWhatTheClickPaints(benchmark::State& state, bool district)
{
    TerritoryTree& tree = *gViewer->form.tlRegions();
    const TerritoryNode* country = tree.nodes().topLevel().empty() ? nullptr : tree.nodes().topLevel().front();
    const TerritoryNode* target = node(state, district ? gViewer->targets.district : gViewer->targets.region);
    if (!target || !country)
        return;
    tree.setFocusedNode(country);
    settle();
    PaintedRegions recorder;
    recorder.record();
    tree.setFocusedNode(target);
    settle();
    const std::vector<std::pair<QPointer<QWidget>, QRegion>> painted = recorder.stop();
    std::size_t rects = 0;
    for (const auto& [widget, region] : painted) {
        rects += static_cast<std::size_t>(region.rectCount());
    }
    for (auto _ : state) {
        for (const auto& [widget, region] : painted) {
            if (widget)
                widget->update(region);
        }
        settle();
    }
    state.counters["widgets_painted"] = static_cast<double>(painted.size());
    state.counters["rects_painted"] = static_cast<double>(rects);
}

// The floor of the re-filter: the thirteen tables a click re-filters, their
// views held back meanwhile so that nothing but the filter runs.
void BM_Refilter(benchmark::State& state, bool district)
{
    TDataM& data = gViewer->data;
    TerritoryTree& tree = *gViewer->form.tlRegions();
    const TerritoryNode* target = node(state, district ? gViewer->targets.district : gViewer->targets.region);
    if (!target)
        return;
    tree.setFocusedNode(target);
    settle();
    const auto table = [&](int s) -> TMemTable& { return district ? data.schoolTable(s) : data.districtTable(s); };
    for (int s = 0; s < kSubjectCount; ++s)
        table(s).DisableControls();
    int kept = 0;
    for (auto _ : state) {
        kept = 0;
        for (int s = 0; s < kSubjectCount; ++s) {
            table(s).UpdateFilters();
            kept += table(s).visibleCount();
        }
    }
    for (int s = 0; s < kSubjectCount; ++s)
        table(s).EnableControls();
    settle();
    state.counters["records_kept"] = kept;
}

// The floor of painting: the rows on screen of the district's grid painted
// anew, synchronously.
void BM_RepaintGrid(benchmark::State& state)
{
    TerritoryTree& tree = *gViewer->form.tlRegions();
    if (const TerritoryNode* target = node(state, gViewer->targets.district)) {
        tree.setFocusedNode(target);
        settle();
    }
    GridView& shown = gViewer->form.grid(gViewer->form.pcGrid()->currentIndex())->view();
    gViewer->painted.take();
    for (auto _ : state)
        shown.viewport()->repaint();
    state.counters["grid_rows_painted"] = gViewer->painted.take() / static_cast<double>(state.iterations());
}

// The floor of the tree's share: its rows on screen painted anew,
// synchronously, with the district in focus.
void BM_RepaintTree(benchmark::State& state)
{
    TerritoryTree& tree = *gViewer->form.tlRegions();
    if (const TerritoryNode* target = node(state, gViewer->targets.district)) {
        tree.setFocusedNode(target);
        settle();
    }
    for (auto _ : state)
        tree.viewport()->repaint();
}

// The scroll bars' share: one of the shown grid's scroll bars painted anew,
// synchronously, with the district in focus.
void BM_RepaintScrollBar(benchmark::State& state, Qt::Orientation orientation)
{
    TerritoryTree& tree = *gViewer->form.tlRegions();
    if (const TerritoryNode* target = node(state, gViewer->targets.district)) {
        tree.setFocusedNode(target);
        settle();
    }
    GridView& shown = gViewer->form.grid(gViewer->form.pcGrid()->currentIndex())->view();
    QScrollBar* bar = orientation == Qt::Vertical ? shown.verticalScrollBar() : shown.horizontalScrollBar();
    if (!bar->isVisible()) {
        state.SkipWithError("the scroll bar is hidden");
        return;
    }
    for (auto _ : state)
        bar->repaint();
    state.counters["width"] = bar->width();
    state.counters["height"] = bar->height();
}

// What the territory indexes cost: both of them (by region, by district) for
// all 26 result tables, built from the loaded records.
void BM_BuildTerritoryIndexes(benchmark::State& state)
{
    TDataM& data = gViewer->data;
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (int s = 0; s < kSubjectCount; ++s) {
            for (TMemTable* t : {&data.schoolTable(s), &data.districtTable(s)}) {
                const int id = t->fieldIndex(u"ID");
                const int parent = t->fieldIndex(u"ParentID");
                const std::optional<TableIndex> byRegion = TableIndex::build(*t, {parent});
                const std::optional<TableIndex> byDistrict = TableIndex::build(*t, {parent, id});
                bytes += byRegion->storageBytes() + byDistrict->storageBytes();
            }
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The work the window does once idle after start-up so that a sort by name
// compares ranks: the names of all 26 result tables ranked, all at once
// here, where the window does it in slices between events.
void BM_RankAllNames(benchmark::State& state)
{
    TDataM& data = gViewer->data;
    std::vector<GridTextRanker::Target> names;
    for (int s = 0; s < kSubjectCount; ++s) {
        for (TMemTable* t : {&data.schoolTable(s), &data.districtTable(s)})
            names.push_back({t, t->fieldIndex(u"SCName")});
    }
    GridTextRanker ranker;
    for (auto _ : state) {
        ranker.rankWhenIdle(names);
        ranker.finishNow();
    }
    state.counters["tables"] = static_cast<double>(names.size());
}

void registerBenchmarks()
{
    const auto ms = benchmark::kMillisecond;
    registerWithFastest("BM_FocusChangePainted/District", ms, BM_FocusChangePainted, true);
    registerWithFastest("BM_FocusChangePainted/Region", ms, BM_FocusChangePainted, false);
    registerWithFastest("BM_RepaintWhatTheClickPaints/District", ms, BM_RepaintWhatTheClickPaints, true);
    registerWithFastest("BM_RepaintWhatTheClickPaints/Region", ms, BM_RepaintWhatTheClickPaints, false);
    registerWithFastest("BM_Refilter/District", ms, BM_Refilter, true);
    registerWithFastest("BM_Refilter/Region", ms, BM_Refilter, false);
    registerWithFastest("BM_RepaintGrid", ms, BM_RepaintGrid);
    registerWithFastest("BM_RepaintTree", ms, BM_RepaintTree);
    registerWithFastest("BM_RepaintScrollBar/Vertical", ms, BM_RepaintScrollBar, Qt::Vertical);
    registerWithFastest("BM_RepaintScrollBar/Horizontal", ms, BM_RepaintScrollBar, Qt::Horizontal);
    registerWithFastest("BM_BuildTerritoryIndexes", ms, BM_BuildTerritoryIndexes);
    registerWithFastest("BM_RankAllNames", ms, BM_RankAllNames);
}

}  // namespace

int main(int argc, char** argv)
{
    BenchPlatform::choosePainted();
    const BenchPlatform::Watchdog watchdog("bench_focus_change", kRunLimitSeconds);
    const std::optional<QString> tablesDir = takeOption(argc, argv, "tables");
    const Targets chosen{takeOption(argc, argv, "district").value_or(QString()),
                         takeOption(argc, argv, "region").value_or(QString())};
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BenchPlatform::report();

    const BenchTables tables(tablesDir, "bench_focus_change");
    if (!tables.ok())
        return 2;
    {
        Viewer viewer(tables.resources(), chosen);
        gViewer = &viewer;
        registerBenchmarks();
        benchmark::RunSpecifiedBenchmarks();
        gViewer = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
