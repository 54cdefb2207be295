// Opening a large filter file in the filter builder: reading the file and
// showing its filter until the dialog is painted and settled, for the
// 2,000-condition file (20 KB) and the largest file the reader accepts
// (104,846 conditions, just under 1 MB). Beside them: reading the files
// alone, the floor of the work.
#include "filter/GridFilterFile.h"
#include "filterui/GridFilterBuilderDialog.h"
#include "GridBenchMain.h"
#include "Settle.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// "VERK2012-FILTER 1", then `count` conditions "C > n" joined by AND: ten
// bytes a condition, as users' generated filters come.
QByteArray filterFile(int count)
{
    QByteArray text = "VERK2012-FILTER 1\n";
    text.reserve(count * 10 + 32);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += " AND ";
        text += "C > " + QByteArray::number(i % 10);
    }
    return text + '\n';
}

struct Files
{
    QTemporaryDir folder;
    QString path(int conditions)
    {
        const QString p = folder.filePath(QStringLiteral("%1.flt").arg(conditions));
        if (!QFile::exists(p)) {
            QFile f(p);
            if (!f.open(QIODevice::WriteOnly) || f.write(filterFile(conditions)) < 0)
                std::abort();
        }
        return p;
    }
};

Files& files()
{
    static Files f;
    return f;
}

QList<GridColumn> columns()
{
    QList<GridColumn> c(3);
    c[0].caption = QStringLiteral("Назва");
    c[0].fieldName = QStringLiteral("SCName");
    c[1].caption = QStringLiteral("Тип");
    c[1].fieldName = QStringLiteral("ScTypeID");
    c[2].caption = QStringLiteral("взяли участь");
    c[2].fieldName = QStringLiteral("C");
    c[2].format = GridDisplayFormat::fromMask(QStringLiteral("0"));
    return c;
}

// What the viewer offers for "взяли участь": the values the column shows.
QStringList valuesOf(int)
{
    QStringList values;
    for (int v = 1; v <= 400; ++v)
        values << QString::number(v);
    return values;
}

void BM_ReadFilterFile(benchmark::State& state)
{
    const QString path = files().path(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const GridFilterFile::Result r = GridFilterFile::read(path, columns());
        if (!r.filter)
            state.SkipWithError(qPrintable(r.detail));
        benchmark::DoNotOptimize(r.filter->root().children.size());
    }
}

// From the file's name to the builder showing its filter, painted.
void BM_OpenInBuilder(benchmark::State& state)
{
    const QString path = files().path(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        GridFilterBuilderDialog builder(columns(), valuesOf, GridFilter(),
                                        QLocale(QLocale::Ukrainian, QLocale::Ukraine));
        builder.resize(640, 360);
        builder.show();
        settle();
        const GridFilterFile::Result r = GridFilterFile::read(path, columns());
        builder.setFilter(*r.filter);
        settle();
        builder.repaint();
    }
}

}  // namespace

BENCHMARK(BM_ReadFilterFile)->Arg(2000)->Arg(104846)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_OpenInBuilder)
    ->Arg(GridFilterBuilderDialog::kMaxTreeConditions)
    ->Arg(2000)
    ->Arg(104846)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv)
{
    return runGridBenchmarks(argc, argv, [] {});
}
