// The printed pages of the "Математика" grid of the real main window as a
// PDF in memory: the largest region's district rows (the target: at most
// 50 ms) and the largest district's schools, from the view as shown to the
// finished file's bytes. Beside them the parts: collecting the rows alone,
// and a floor that writes the same texts in the same fonts to a PDF at fixed
// places, with no layout, wrapping, fills or lines. And what Ctrl+P costs
// the user: the region's print preview opened, its pages made and painted,
// on the offscreen platform, or on the X display with QT_QPA_PLATFORM=xcb.
// A watchdog ends the run after two minutes.
#include "export/ExportGrid.h"
#include "export/GridExportCollector.h"
#include "export/GridPdfWriter.h"
#include "export/GridPrintDocument.h"
#include "export/GridPrintLayout.h"
#include "export/GridPrintPreview.h"
#include "frmMain.h"
#include "MathematicsWindow.h"
#include "Settle.h"
#include "view/GridView.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace {

constexpr std::chrono::seconds kTimeLimit{120};

MathematicsWindow* g_viewer = nullptr;

void printToPdf(benchmark::State& state, const QString& territory)
{
    SubjectGrid& grid = g_viewer->focusOn(territory);
    qint64 bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        const GridPrintDocument document = PrintDocumentOf(&grid, g_viewer->form->printTitle());
        const QByteArray pdf = GridPdfWriter::serialize(document);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    {
        const GridPrintDocument document = PrintDocumentOf(&grid, g_viewer->form->printTitle());
        QByteArray sink;
        QBuffer buffer(&sink);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(GridPdfWriter::defaultPageLayout());
        pages = document.print(pdf);
    }
    state.counters["rows"] = grid.view().controller().rowCount();
    state.counters["pages"] = pages;
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}

void BM_PrintRegionToPdf(benchmark::State& state)
{
    printToPdf(state, g_viewer->largestRegion());
}

void BM_PrintDistrictToPdf(benchmark::State& state)
{
    printToPdf(state, g_viewer->largestDistrict());
}

// The collection the pages are made from, alone.
void BM_CollectRegionForPrint(benchmark::State& state)
{
    SubjectGrid& grid = g_viewer->focusOn(g_viewer->largestRegion());
    GridExportCollector::Options options;
    options.footers = true;
    for (auto _ : state) {
        GridExportTable table = GridExportCollector(grid.view()).collect(options);
        benchmark::DoNotOptimize(table.rows.data());
    }
}

// The floor: every text of the same rows in its font, drawn where a fixed
// grid puts it, on pages of the same size, to a PDF in memory.
void BM_FloorRegionTextsToPdf(benchmark::State& state)
{
    SubjectGrid& grid = g_viewer->focusOn(g_viewer->largestRegion());
    GridExportCollector::Options options;
    options.footers = true;
    const GridExportTable table = GridExportCollector(grid.view()).collect(options);
    for (auto _ : state) {
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter pdf(&buffer);
            pdf.setPageLayout(GridPdfWriter::defaultPageLayout());
            QPainter painter(&pdf);
            const double rowHeight = pdf.height() / 50.0;
            const double columnWidth =
                pdf.width() / static_cast<double>(std::max<std::size_t>(table.columns.size(), 1));
            double y = rowHeight;
            for (const GridExportTable::Row& row : table.rows) {
                if (y > pdf.height()) {
                    pdf.newPage();
                    y = rowHeight;
                }
                for (std::size_t c = 0; c < row.cells.size(); ++c) {
                    const GridExportLook& look = table.looks[static_cast<std::size_t>(row.cells[c].look)];
                    painter.setFont(GridPrintLayout::inPoints(look.font, table.dotsPerInch));
                    painter.drawText(QPointF(static_cast<double>(c) * columnWidth, y), row.cells[c].text);
                }
                y += rowHeight;
            }
        }
        benchmark::DoNotOptimize(bytes.constData());
    }
}

// Ctrl+P until the preview shows its first page.
void BM_PreviewRegionShown(benchmark::State& state)
{
    SubjectGrid& grid = g_viewer->focusOn(g_viewer->largestRegion());
    settle();
    int pages = 0;
    for (auto _ : state) {
        const GridPrintDocument document = PrintDocumentOf(&grid, g_viewer->form->printTitle());
        GridPrintPreview preview(document, g_viewer->form.get());
        preview.dialog().show();
        settle();
        auto* shown = preview.dialog().findChild<QPrintPreviewWidget*>();
        if (!shown) {
            state.SkipWithError("the preview shows no pages");
            return;
        }
        shown->repaint();
        pages = shown->pageCount();
        state.PauseTiming();
        preview.dialog().close();
        settle();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}

BENCHMARK(BM_PrintRegionToPdf)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PrintDistrictToPdf)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CollectRegionForPrint)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FloorRegionTextsToPdf)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PreviewRegionShown)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Ends the process, saying so, when the run takes longer than its limit.
class Watchdog final
{
public:
    Watchdog()
        : m_thread([this] {
              std::unique_lock lock(m_mutex);
              if (!m_done.wait_for(lock, kTimeLimit, [this] { return m_finished; })) {
                  std::fprintf(stderr, "bench_print: over the time limit of %lld s\n",
                               static_cast<long long>(kTimeLimit.count()));
                  std::_Exit(1);
              }
          })
    {}
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_thread.join();
    }
    Q_DISABLE_COPY_MOVE(Watchdog)

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const Watchdog watchdog;
    QApplication app(argc, argv);
    MathematicsWindow viewer;
    g_viewer = &viewer;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_viewer = nullptr;
    return 0;
}
