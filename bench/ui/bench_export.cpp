// The export of the "Математика" grid of the real main window: the largest
// region's district rows and the largest district's schools, built into a
// workbook in memory and written to a file through ExportGridToXls, with the
// window's repaint after the lock is released. xlwt builds and saves the same
// cells, formats, merges and sizes in the same run; to a file, as safely as
// ours (a synced temporary file renamed over the target), and also plainly.
#include "dm.h"
#include "export/ExportGridToXls.h"
#include "export/GridXlsExporter.h"
#include "frmMain.h"
#include "LargestTerritories.h"
#include "SubjectGrid.h"
#include "TableResources.h"
#include "view/GridView.h"
#include "XlsSheet.h"
#include "XlsWriter.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int kMathematics = 2;

struct Viewer
{
    std::unique_ptr<TDataM> data = std::make_unique<TDataM>();
    std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>(TableResources::embedded());
    QTemporaryDir folder;

    Viewer()
    {
        form->showNormal();
        form->resize(1280, 800);
        form->show();
        form->pcGrid()->setCurrentIndex(kMathematics);
        QCoreApplication::processEvents();
    }
};
Viewer* g_viewer = nullptr;

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QJsonArray rgbOf(const std::optional<XlsRgb>& c)
{
    return c ? QJsonArray{c->red, c->green, c->blue} : QJsonArray{};
}

// The sheet as the xlwt script reads it.
QByteArray describe(const XlsSheet& sheet, const QString& name)
{
    QJsonArray formats;
    for (const XlsCellFormat& f : sheet.formats())
        formats.append(QJsonObject{{"font", f.font.name},
                                   {"height", f.font.heightTwips},
                                   {"bold", f.font.bold},
                                   {"colour", rgbOf(f.font.color)},
                                   {"align", int(f.alignment)},
                                   {"border", rgbOf(f.borderLeft)},
                                   {"fill", rgbOf(f.fill)}});
    QJsonArray cells;
    for (int c = 0; c < sheet.columnCount(); ++c)
        for (int r = 0; r < sheet.rowCount(); ++r) {
            const XlsCell& cell = sheet.cell(r, c);
            const QJsonValue value =
                cell.kind == XlsCell::Kind::Number ? QJsonValue(cell.number) : QJsonValue(cell.text);
            cells.append(QJsonArray{r, c, int(cell.kind), value, cell.format});
        }
    QJsonArray merges;
    for (const XlsRange& m : sheet.mergedRanges())
        merges.append(QJsonArray{m.firstRow, m.firstColumn, m.lastRow, m.lastColumn});
    QJsonArray widths;
    for (int c = 0; c < sheet.columnCount(); ++c)
        widths.append(sheet.columnWidth(c));
    QJsonObject heights;
    for (auto it = sheet.rowHeights().cbegin(); it != sheet.rowHeights().cend(); ++it)
        heights[QString::number(it.key())] = it.value();
    return QJsonDocument(QJsonObject{{"name", name},
                                     {"formats", formats},
                                     {"cells", cells},
                                     {"merges", merges},
                                     {"widths", widths},
                                     {"heights", heights}})
        .toJson(QJsonDocument::Compact);
}

struct XlwtTimes
{
    double memory = 0;
    double file = 0;       // written as the viewer writes: a synced temporary file renamed
    double plainFile = 0;  // written straight to the file, not synced
};

XlwtTimes xlwtTimes(const XlsSheet& sheet, const QString& name)
{
    const QString json = g_viewer->folder.filePath(name + QStringLiteral(".json"));
    QFile f(json);
    if (!f.open(QIODevice::WriteOnly) || f.write(describe(sheet, name)) < 0)
        return {};
    f.close();
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VERK_XLWT_SHEET_SCRIPT), json,
                                                      g_viewer->folder.filePath(name + QStringLiteral("-xlwt.xls"))});
    if (!python.waitForFinished(300000) || python.exitCode() != 0) {
        std::fprintf(stderr, "xlwt comparison not run: %s\n", python.readAllStandardError().constData());
        return {};
    }
    const QString out = QString::fromUtf8(python.readAllStandardOutput());
    const auto number = [&](const char* key) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("%1=([0-9.]+)").arg(QLatin1String(key))).match(out);
        return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
    };
    return {number("mean_ms"), number("file_mean_ms"), number("plain_file_mean_ms")};
}

void report(benchmark::State& state, double oursMs, double xlwtMs, int rows, qint64 bytes)
{
    state.counters["rows"] = rows;
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["ours_ms"] = oursMs;
    state.counters["xlwt_ms"] = xlwtMs;
    state.counters["times_faster"] = xlwtMs > 0 && oursMs > 0 ? xlwtMs / oursMs : 0;
}

void exportView(benchmark::State& state, const QString& territory, bool toFile)
{
    LargestTerritories::focus(territory);
    SubjectGrid* grid = g_viewer->form->grid(kMathematics);
    GridView& view = grid->view();
    const QString name = toFile ? QStringLiteral("file") : QStringLiteral("memory");
    const XlwtTimes xlwt = xlwtTimes(*GridXlsExporter(view).buildSheet({}), name);
    const QString path = g_viewer->folder.filePath(name + QStringLiteral(".xls"));
    qint64 bytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (toFile) {
            ExportGridToXls(path, grid, true, true, true, QStringLiteral("xls"));
        } else {
            const QByteArray file = XlsWriter::serialize(*GridXlsExporter(view).buildSheet({}), name);
            bytes = file.size();
            benchmark::DoNotOptimize(file.constData());
        }
        settle();
    }
    const double ours = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count()
                        / static_cast<double>(state.iterations());
    if (toFile)
        bytes = QFileInfo(path).size();
    report(state, ours, toFile ? xlwt.file : xlwt.memory, view.controller().rowCount(), bytes);
    if (toFile)
        state.counters["xlwt_plain_file_ms"] = xlwt.plainFile;
}

QString largestRegion()
{
    return LargestTerritories::region(*g_viewer->data, kMathematics);
}
QString largestDistrict()
{
    return LargestTerritories::district(*g_viewer->data, kMathematics);
}

void BM_ExportRegionToMemory(benchmark::State& state)
{
    exportView(state, largestRegion(), false);
}
void BM_ExportRegionToFile(benchmark::State& state)
{
    exportView(state, largestRegion(), true);
}
void BM_ExportDistrictToMemory(benchmark::State& state)
{
    exportView(state, largestDistrict(), false);
}
void BM_ExportDistrictToFile(benchmark::State& state)
{
    exportView(state, largestDistrict(), true);
}
BENCHMARK(BM_ExportRegionToMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportRegionToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportDistrictToMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportDistrictToFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Viewer viewer;
    g_viewer = &viewer;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_viewer = nullptr;
    return 0;
}
