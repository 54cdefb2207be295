// Building and serialising a region's grid as a workbook in memory, beside
// xlwt doing the same cells in the same run.

#include "XlsSheet.h"
#include "XlsSizes.h"
#include "XlsWriter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <chrono>
#include <cstdio>

namespace {

// Fills a sheet of two header rows and 300 data rows, serialises it to bytes in memory and
// compares the mean time with that of an external Python run. The cell values are computed from
// row and column, so repeated runs build the same sheet. The Python figure is taken once in main,
// before the benchmarks, and reaches the benchmark through a global, where 0 means there is
// nothing to compare with.
constexpr int kRows = 300;
constexpr int kColumns = 13;
constexpr XlsRgb kGridLine{0, 128, 128};

QString regionName(int row)
{
    QString text = QStringLiteral("Загальноосвітня школа І-ІІІ ступенів № %1 м.Біла Церква").arg(row + 1);
    // Rows 0, 10, 20 and so on, 30 of the 300, get the suffix twice over, so the text column mixes
    // short and long strings.
    if (row % 10 == 0)
        text += QStringLiteral(" імені Тараса Григоровича Шевченка Київської обласної ради").repeated(2);
    return text;
}

// Gives a repeatable value from 0 up to but not including 100, with at most four decimals. Row 0,
// column 3 gives 303 / 10000 = 0.0303; row 299, column 12 gives 12275 / 10000 = 1.2275.
double percentage(int row, int column)
{
    return ((row * 37 + column * 101) % 1000000) / 10000.0;
}

XlsCellFormat dataFormat(XlsRgb fill, bool bold, XlsHorizontalAlignment alignment)
{
    XlsCellFormat format;
    format.font.name = QStringLiteral("Tahoma");
    // A twip is a twentieth of a point, so 160 is 8 points; the header's 120 is 6.
    format.font.heightTwips = 160;
    format.font.bold = bold;
    format.font.charSet = 204;
    format.alignment = alignment;
    format.setBorders(kGridLine);
    format.fill = fill;
    return format;
}

// Needs at least kRows names, since the data loop indexes them by row. The formats are registered
// with the sheet first, because the cells refer to them by the index addFormat returns.
QByteArray buildAndSerialise(const QStringList& names)
{
    XlsSheet sheet(2 + kRows, kColumns);
    XlsCellFormat header;
    header.font.name = QStringLiteral("MS Sans Serif");
    header.font.heightTwips = 120;
    header.font.color = XlsRgb{0, 0, 204};
    header.alignment = XlsHorizontalAlignment::Centre;
    header.setBorders(XlsRgb{160, 160, 160});
    header.fill = XlsRgb{240, 240, 240};
    const int headerFormat = sheet.addFormat(header);
    // The first index is the row's parity, which picks the fill. The second picks the use: 0 for
    // left-aligned text, 1 for the bold count, 2 for the percentages.
    int formats[2][3];
    const XlsRgb fills[2]{{0xF4, 0xF8, 0xFD}, {0xF9, 0xFB, 0xFB}};
    for (int parity = 0; parity < 2; ++parity) {
        formats[parity][0] = sheet.addFormat(dataFormat(fills[parity], false, XlsHorizontalAlignment::Left));
        formats[parity][1] = sheet.addFormat(dataFormat(fills[parity], true, XlsHorizontalAlignment::Right));
        formats[parity][2] = sheet.addFormat(dataFormat(fills[parity], false, XlsHorizontalAlignment::Right));
    }

    // Static, so the captions are built on the first call only and later iterations don't pay for
    // them. The list must keep kColumns entries, as the loop below reads one for each column.
    static const QStringList kCaptions{QStringLiteral("Назва"),
                                       QStringLiteral("Тип"),
                                       QStringLiteral("взяли участь"),
                                       QStringLiteral("від 100 до 123.5"),
                                       QStringLiteral("від 124 до 135.5"),
                                       QStringLiteral("від 136 до 150"),
                                       QStringLiteral("від 150.5 до 161.5"),
                                       QStringLiteral("від 162 до 172.5"),
                                       QStringLiteral("від 173 до 183"),
                                       QStringLiteral("від 183.5 до 190"),
                                       QStringLiteral("від 190.5 до 195"),
                                       QStringLiteral("від 195.5 до 199.5"),
                                       QStringLiteral("200")};
    sheet.setText(0, 0, QStringLiteral("Район/Місто"), headerFormat);
    // Cells that a merge will cover still get the header format, so the fill and borders are set
    // across the whole merged range and not just on its first cell.
    sheet.setBlank(0, 1, headerFormat);
    sheet.setText(0, 2, QStringLiteral("Всього"), headerFormat);
    sheet.setText(0, 3, QStringLiteral("% абітурієнтів, які отримали відповідний результат за шкалою 100-200 балів"),
                  headerFormat);
    for (int column = 4; column < kColumns; ++column)
        sheet.setBlank(0, column, headerFormat);
    sheet.merge({0, 0, 0, 1});
    // Spans columns 3 to 12, the ten percentage bands; the last index must follow kColumns if that
    // changes.
    sheet.merge({0, 3, 0, 12});
    for (int column = 0; column < kColumns; ++column) {
        sheet.setText(1, column, kCaptions[column], headerFormat);
        sheet.setColumnWidth(column, XlsSizes::columnWidth(column == 0 ? 240 : 70));
    }
    sheet.setRowHeight(0, XlsSizes::rowHeight(34));
    for (int row = 0; row < kRows; ++row) {
        const int* format = formats[row % 2];
        const int r = row + 2;
        sheet.setText(r, 0, names[row], format[0]);
        sheet.setText(r, 1, QStringLiteral("ЗОШ"), format[0]);
        // Runs from 10 to 99 and starts over: row 89 gives 99, row 90 gives 10 again.
        sheet.setNumber(r, 2, 10 + row % 90, format[1]);
        for (int column = 3; column < kColumns; ++column)
            sheet.setNumber(r, column, percentage(row, column), format[2]);
    }
    return XlsWriter::serialize(sheet, QStringLiteral("Математика Київська область"));
}

double g_xlwtMilliseconds = 0;

void BM_RegionWorkbook(benchmark::State& state)
{
    QStringList names;
    for (int row = 0; row < kRows; ++row)
        names.append(regionName(row));
    qint64 bytes = 0;
    // The loop is also timed by hand, because the ratio to xlwt needs a mean in milliseconds
    // inside this function. The names are made beforehand and are not counted.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const QByteArray file = buildAndSerialise(names);
        bytes = file.size();
        benchmark::DoNotOptimize(file.constData());
    }
    const double ours = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count()
                        / static_cast<double>(state.iterations());
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["ours_ms"] = ours;
    state.counters["xlwt_ms"] = g_xlwtMilliseconds;
    // Above 1 means this writer is quicker: 30 ms against 2 ms gives 15. Without an xlwt time the
    // counter is 0.
    state.counters["times_faster"] = g_xlwtMilliseconds > 0 ? g_xlwtMilliseconds / ours : 0;
}
BENCHMARK(BM_RegionWorkbook)->Unit(benchmark::kMicrosecond);

// xlwt's mean time for the same sheet, measured inside Python; 0 when it
// cannot be run.
double measureXlwt()
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VERK_XLWT_SCRIPT), QStringLiteral("30")});
    // The wait is false when the interpreter cannot start or runs past 120 seconds. Either case,
    // like a non-zero exit code, drops the comparison but lets the benchmark go on.
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        std::fprintf(stderr, "xlwt comparison not run: %s\n", python.readAllStandardError().constData());
        return 0;
    }
    const QString output = QString::fromUtf8(python.readAllStandardOutput());
    // Picks the number out of whatever else the script prints: "mean_ms=12.5" gives 12.5, and
    // output without that mark gives 0.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("mean_ms=([0-9.]+)")).match(output);
    return match.hasMatch() ? match.captured(1).toDouble() : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Waits for the Python process to end before the benchmarks start, so the two don't compete
    // for the processor.
    g_xlwtMilliseconds = measureXlwt();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
