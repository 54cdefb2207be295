// The export of the "Математика" grid of the real main window: the largest
// region's district rows and the largest district's schools, built into a
// workbook in memory and written to a file through ExportGridToXls, with the
// window's repaint after the lock is released. xlwt builds and saves the same
// cells, formats, merges and sizes in the same run; to a file, as safely as
// ours (a synced temporary file renamed over the target), and also plainly.
// The largest region's grid also as .xlsx to a file on a memory-backed
// folder, beside XlsxWriter writing the same cells there (each timed in its
// own process), and as CSV to memory.
#include "BenchPlatform.h"
#include "export/ExportGrid.h"
#include "export/ExportGridToXls.h"
#include "export/GridCsvWriter.h"
#include "export/GridExportCollector.h"
#include "export/GridExportSheet.h"
#include "export/GridXlsExporter.h"
#include "MathematicsWindow.h"
#include "view/GridView.h"
#include "XlsSheet.h"
#include "XlsWriter.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// The window, and a folder for the files written.
struct Viewer : MathematicsWindow
{
    // Holds the JSON descriptions and the .xls files; the directory and its contents are removed
    // when the viewer is destroyed.
    QTemporaryDir folder;
};
// Points at the local in main. It is set before the benchmarks run and cleared after them, so the
// functions below may use it without a check.
Viewer* g_viewer = nullptr;

// Delivers the posted events first and then runs the pending ones, so that the repaint an export
// causes falls inside the pass that caused it.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A colour that is not set becomes an empty array, which keeps it distinct from black, written as
// [0,0,0].
QJsonArray rgbOf(const std::optional<XlsRgb>& c)
{
    return c ? QJsonArray{c->red, c->green, c->blue} : QJsonArray{};
}

// The sheet as the xlwt script reads it.
QByteArray describe(const XlsSheet& sheet, const QString& name)
{
    QJsonArray formats;
    // The order must stay that of the sheet, because a cell refers to its format by number alone.
    for (const XlsCellFormat& f : sheet.formats())
        formats.append(QJsonObject{{"font", f.font.name},
                                   {"height", f.font.heightTwips},
                                   {"bold", f.font.bold},
                                   {"colour", rgbOf(f.font.color)},
                                   {"align", int(f.alignment)},
                                   {"border", rgbOf(f.borderLeft)},
                                   {"fill", rgbOf(f.fill)}});
    QJsonArray cells;
    // Cells go out column by column here; describeForXlsx replaces this list with one in row
    // order.
    for (int c = 0; c < sheet.columnCount(); ++c)
        for (int r = 0; r < sheet.rowCount(); ++r) {
            const XlsCell& cell = sheet.cell(r, c);
            // Only the Number kind carries its number; every other kind carries its text, and the
            // kind written beside the value tells the script which it got.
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
    // JSON object keys are strings, hence the conversion of the row number. Only rows present in
    // the map are written.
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

// Mean milliseconds for one workbook. A zero means that no figure was obtained, and report then
// gives no ratio.
struct XlwtTimes
{
    double memory = 0;
    double file = 0;       // written as the viewer writes: a synced temporary file renamed
    double plainFile = 0;  // written straight to the file, not synced
};

// Hands the sheet to the Python script as a JSON file and reads the means from its standard
// output. A failure at any step yields zeros, so our own timing still goes ahead without the
// comparison.
XlwtTimes xlwtTimes(const XlsSheet& sheet, const QString& name)
{
    const QString json = g_viewer->folder.filePath(name + QStringLiteral(".json"));
    QFile f(json);
    if (!f.open(QIODevice::WriteOnly) || f.write(describe(sheet, name)) < 0)
        return {};
    // Flushes the buffered JSON to disk; without it the script could open an incomplete file.
    f.close();
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VERK_XLWT_SHEET_SCRIPT), json,
                                                      g_viewer->folder.filePath(name + QStringLiteral("-xlwt.xls"))});
    // Waits up to five minutes. A Python that cannot be started also makes the wait return false
    // and ends here.
    if (!python.waitForFinished(300000) || python.exitCode() != 0) {
        std::fprintf(stderr, "xlwt comparison not run: %s\n", python.readAllStandardError().constData());
        return {};
    }
    const QString out = QString::fromUtf8(python.readAllStandardOutput());
    // Finds the first "key=number" in the output. The key is not anchored, so mean_ms also matches
    // inside file_mean_ms; the script has to print the bare mean_ms first. From "mean_ms=5
    // file_mean_ms=9" the two keys give 5 and 9.
    const auto number = [&](const char* key) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("%1=([0-9.]+)").arg(QLatin1String(key))).match(out);
        return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
    };
    // Positional, so the order must follow the members of XlwtTimes.
    return {number("mean_ms"), number("file_mean_ms"), number("plain_file_mean_ms")};
}

// The ratio is theirs over ours: 120 ms against 10 ms gives 12. If either time is zero it is
// reported as 0, which also avoids a division by zero.
void report(benchmark::State& state, double oursMs, double xlwtMs, int rows, qint64 bytes)
{
    state.counters["rows"] = rows;
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["ours_ms"] = oursMs;
    state.counters["xlwt_ms"] = xlwtMs;
    state.counters["times_faster"] = xlwtMs > 0 && oursMs > 0 ? xlwtMs / oursMs : 0;
}

// The common body of the four region and district .xls benchmarks. The library may call it several
// times while it looks for an iteration count, and everything outside the loop, the Python run
// included, is then repeated.
void exportView(benchmark::State& state, const QString& territory, bool toFile)
{
    SubjectGrid* grid = &g_viewer->focusOn(territory);
    GridView& view = grid->view();
    const QString name = toFile ? QStringLiteral("file") : QStringLiteral("memory");
    // The sheet comes from the same view as the timed export, so both sides write the same cells.
    // The temporary sheet lives until the call returns.
    const XlwtTimes xlwt = xlwtTimes(*GridXlsExporter(view).buildSheet({}), name);
    const QString path = g_viewer->folder.filePath(name + QStringLiteral(".xls"));
    qint64 bytes = 0;
    // A clock of its own, because the mean is needed below as a number to divide by. It starts
    // after the Python run, which must not count as our time.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (toFile) {
            ExportGridToXls(path, grid, true, true, true, QStringLiteral("xls"));
        } else {
            const QByteArray file = XlsWriter::serialize(*GridXlsExporter(view).buildSheet({}), name);
            bytes = file.size();
            benchmark::DoNotOptimize(file.constData());
        }
        // Inside the loop for both targets, so event handling is part of our mean in memory as
        // well as to a file.
        settle();
    }
    // Elapsed time over passes: 500 ms for 20 iterations gives 25 ms.
    const double ours = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count()
                        / static_cast<double>(state.iterations());
    // The export leaves its result on disk, so the size is read there once, outside the measured
    // span. The memory case already has it from its last buffer.
    if (toFile)
        bytes = QFileInfo(path).size();
    // Our file export is set against the synced and renamed xlwt file; the plain write appears
    // only as an extra counter.
    report(state, ours, toFile ? xlwt.file : xlwt.memory, view.controller().rowCount(), bytes);
    if (toFile)
        state.counters["xlwt_plain_file_ms"] = xlwt.plainFile;
}

void BM_ExportRegionToMemory(benchmark::State& state)
{
    exportView(state, g_viewer->largestRegion(), false);
}
void BM_ExportRegionToFile(benchmark::State& state)
{
    exportView(state, g_viewer->largestRegion(), true);
}
void BM_ExportDistrictToMemory(benchmark::State& state)
{
    exportView(state, g_viewer->largestDistrict(), false);
}
void BM_ExportDistrictToFile(benchmark::State& state)
{
    exportView(state, g_viewer->largestDistrict(), true);
}
// The sheet as the XlsxWriter script reads it.
QByteArray describeForXlsx(const GridExportTable& table, const GridExportSheet& layout, const QString& name)
{
    const XlsSheet& sheet = layout.sheet();
    // Starts from the xlwt description, parsed back into an object, so formats, merges, widths and
    // heights stay the same for both scripts. The cells are replaced and the remaining keys added.
    QJsonObject o = QJsonDocument::fromJson(describe(sheet, name)).object();
    QJsonArray cells;
    for (int r = 0; r < sheet.rowCount(); ++r)
        for (int c = 0; c < sheet.columnCount(); ++c) {
            const XlsCell& cell = sheet.cell(r, c);
            const QJsonValue value =
                cell.kind == XlsCell::Kind::Number ? QJsonValue(cell.number) : QJsonValue(cell.text);
            // One element more than in describe: whether the cell belongs to a merge.
            cells.append(QJsonArray{r, c, int(cell.kind), value, cell.format, cell.merged});
        }
    // Runs parallel to the merges list: entry n is the format of the top left cell of merge n.
    QJsonArray mergeFormats;
    for (const XlsRange& m : sheet.mergedRanges())
        mergeFormats.append(sheet.cell(m.firstRow, m.firstColumn).format);
    QJsonArray levels;
    // Outline levels by sheet row. Rows that no table row maps to, such as headers, keep 0, and a
    // table row without a sheet row gives a negative number and is passed over. With a first
    // record of level 1 on sheet row 2, the list begins 0, 0, 1.
    std::vector<int> byRow(static_cast<std::size_t>(sheet.rowCount()), 0);
    for (std::size_t i = 0; i < table.rows.size(); ++i)
        if (const int row = layout.sheetRowOf(static_cast<int>(i)); row >= 0)
            byRow[static_cast<std::size_t>(row)] = table.rows[i].level;
    for (const int level : byRow)
        levels.append(level);
    o[QStringLiteral("cells")] = cells;
    o[QStringLiteral("merge_formats")] = mergeFormats;
    o[QStringLiteral("levels")] = levels;
    o[QStringLiteral("header_rows")] = layout.headerRowCount();
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// A memory-backed folder, or empty when there is none.
QString memoryFolder()
{
    const QString shm = QStringLiteral("/dev/shm");
    // The type is checked as well as the path, since /dev/shm may be absent or an ordinary
    // directory on disk.
    return QStorageInfo(shm).fileSystemType() == "tmpfs" ? shm : QString();
}

// The description goes to the viewer's folder and only the workbook to the given one. Returns 0
// when the script could not be run or printed no mean.
double xlsxwriterMs(const QByteArray& description, const QString& folder)
{
    const QString json = g_viewer->folder.filePath(QStringLiteral("xlsx.json"));
    QFile f(json);
    if (!f.open(QIODevice::WriteOnly) || f.write(description) < 0)
        return 0;
    f.close();
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(VERK_XLSXWRITER_SHEET_SCRIPT), json, folder + QStringLiteral("/xlsxwriter.xlsx")});
    const bool done = python.waitForFinished(300000) && python.exitCode() == 0;
    // Removed before the result is looked at, so a failed run leaves no partial workbook in memory
    // either.
    QFile::remove(folder + QStringLiteral("/xlsxwriter.xlsx"));
    if (!done) {
        std::fprintf(stderr, "XlsxWriter comparison not run: %s\n", python.readAllStandardError().constData());
        return 0;
    }
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("mean_ms=([0-9.]+)"))
                                          .match(QString::fromUtf8(python.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

void BM_ExportRegionToXlsxOnTmpfs(benchmark::State& state)
{
    const QString folder = memoryFolder();
    if (folder.isEmpty()) {
        // The skip only marks the benchmark; the return is still needed to keep the code below
        // from running with an empty folder.
        state.SkipWithError("no memory-backed folder (/dev/shm) to write to");
        return;
    }
    SubjectGrid* grid = &g_viewer->focusOn(g_viewer->largestRegion());
    GridView& view = grid->view();
    const GridExportTable table = GridExportCollector(view).collect({true, true, false});
    const double theirs =
        xlsxwriterMs(describeForXlsx(table, GridExportSheet(table, true), QStringLiteral("region")), folder);
    // This path lies outside the viewer's temporary folder, so nothing deletes it automatically;
    // the last line of the function does.
    const QString path = folder + QStringLiteral("/verk-bench-region.xlsx");
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ExportGridAs(path, grid, GridExportFormat::Xlsx);
        settle();
    }
    const double ours = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count()
                        / static_cast<double>(state.iterations());
    // Passing 0 for xlwt makes report set a ratio of 0. The next lines drop the xlwt counter and
    // put the XlsxWriter time and ratio in its place. The file size has to be read before the file
    // is removed.
    report(state, ours, 0, view.controller().rowCount(), QFileInfo(path).size());
    state.counters.erase("xlwt_ms");
    state.counters["xlsxwriter_ms"] = theirs;
    state.counters["times_faster"] = theirs > 0 && ours > 0 ? theirs / ours : 0;
    QFile::remove(path);
}

// The CSV, and beside it the .xls to memory, of the same rows.
void BM_ExportRegionCsvToMemory(benchmark::State& state)
{
    GridView& view = g_viewer->focusOn(g_viewer->largestRegion()).view();
    qint64 bytes = 0;
    for (auto _ : state) {
        // The rows are collected anew in each pass, so the time covers reading the view as well as
        // producing the text.
        const QByteArray csv = GridCsvWriter::serialize(GridExportCollector(view).collect({true, true, false}));
        bytes = csv.size();
        benchmark::DoNotOptimize(csv.constData());
    }
    state.counters["rows"] = view.controller().rowCount();
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

// Where the region's export to memory spends its time: collecting the rows
// from the view, laying them out as a sheet, writing the workbook.
void BM_ExportRegionToMemorySteps(benchmark::State& state)
{
    GridView& view = g_viewer->focusOn(g_viewer->largestRegion()).view();
    using Clock = std::chrono::steady_clock;
    // The braces matter: a duration declared without them starts with an indeterminate value, and
    // these are summed into.
    Clock::duration collecting{}, layingOut{}, writing{};
    for (auto _ : state) {
        const auto start = Clock::now();
        const GridExportTable table = GridExportCollector(view).collect({true, true, false});
        const auto collected = Clock::now();
        // Ownership of the sheet moves out before the temporary layout is destroyed, so writing
        // can be timed apart from it.
        std::unique_ptr<XlsSheet> sheet = GridExportSheet(table, true).takeSheet();
        const auto laidOut = Clock::now();
        const QByteArray file = XlsWriter::serialize(*sheet, QStringLiteral("memory"));
        benchmark::DoNotOptimize(file.constData());
        // The clock is read here before the other sums are updated. The three spans join without
        // gaps, but freeing the table, sheet and buffer falls in none of them, so they add up to
        // less than the benchmark's own time.
        writing += Clock::now() - laidOut;
        layingOut += laidOut - collected;
        collecting += collected - start;
    }
    // Turns a sum over all passes into the mean of one: 300 ms over 10 iterations is 30.
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["collect_ms"] = ms(collecting);
    state.counters["layout_ms"] = ms(layingOut);
    state.counters["write_ms"] = ms(writing);
}

// The unit applies to the library's own time columns; the counters named with _ms are in
// milliseconds already.
BENCHMARK(BM_ExportRegionToMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportRegionToMemorySteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportRegionToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportDistrictToMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportDistrictToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportRegionToXlsxOnTmpfs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportRegionCsvToMemory)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, which is when the platform is chosen. It
    // replaces a value inherited from the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");  // the workbook never depends on the display
    // Created first so that start-up and the Python runs fall under the limit too.
    const BenchPlatform::Watchdog watchdog("bench_export", 600);
    QApplication app(argc, argv);
    // Widgets need a QApplication, so the viewer comes after it and, as a later local, is
    // destroyed before it.
    Viewer viewer;
    g_viewer = &viewer;
    // QApplication has by now taken its own options out of argc and argv, leaving the rest for the
    // benchmark library.
    benchmark::Initialize(&argc, argv);
    BenchPlatform::report();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_viewer = nullptr;
    return 0;
}
