// Builds the 28 table streams at build time: synthesises the result files
// (or takes real ones), then packs them with the territory and school-type
// files.
//
// usage: verk_tablegen --data DIR [--territories FILE] [--results DIR] OUTDIR
//   --data DIR        folder with territories.tsv, school-types.tsv, settlements.tsv
//   --territories F   another territory file
//   --results DIR     real result files UKR.tsv ... WHT.tsv: no synthesis
// The streams go to OUTDIR/streams, synthesised result files to OUTDIR/results,
// and OUTDIR/SET names the results embedded: "synthetic" or "real".

#include "ResultPacker.h"
#include "ResultSynthesizer.h"
#include "SettlementTable.h"
#include "TerritoryTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSaveFile>

#include <cstdio>
#include <exception>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "verk_tablegen: %s\n", qPrintable(message));
    return 1;
}

bool writeSetName(const QString& path, const QByteArray& name, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(name + '\n') != name.size() + 1 || !file.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

int run(const QStringList& args)
{
    QString dataDir, territories, results, outDir;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QStringLiteral("--data") && hasValue)
            dataDir = args[++i];
        else if (a == QStringLiteral("--territories") && hasValue)
            territories = args[++i];
        else if (a == QStringLiteral("--results") && hasValue)
            results = args[++i];
        else if (!a.startsWith(QLatin1Char('-')) && outDir.isEmpty())
            outDir = a;
        else
            return fail(QStringLiteral("usage: verk_tablegen --data DIR [--territories FILE] [--results DIR] OUTDIR"));
    }
    if (dataDir.isEmpty() || outDir.isEmpty())
        return fail(QStringLiteral("usage: verk_tablegen --data DIR [--territories FILE] [--results DIR] OUTDIR"));
    if (territories.isEmpty())
        territories = QDir(dataDir).filePath(QStringLiteral("territories.tsv"));

    QElapsedTimer timer;
    timer.start();
    const bool synthetic = results.isEmpty();
    if (synthetic) {
        datagen::InputError error;
        const auto table = datagen::TerritoryTable::read(territories, error);
        if (!table)
            return fail(error.toString());
        const auto settlements =
            datagen::SettlementTable::read(QDir(dataDir).filePath(QStringLiteral("settlements.tsv")), error);
        if (!settlements)
            return fail(error.toString());
        results = QDir(outDir).filePath(QStringLiteral("results"));
        QString writeError;
        if (!datagen::ResultSynthesizer::writeFiles(datagen::ResultSynthesizer::synthesize(*table, *settlements),
                                                    results, writeError))
            return fail(writeError);
    }
    QString packError;
    if (!datagen::ResultPacker::packInto(
            {territories, QDir(dataDir).filePath(QStringLiteral("school-types.tsv")), results},
            QDir(outDir).filePath(QStringLiteral("streams")), packError))
        return fail(packError);
    QString setError;
    if (!writeSetName(QDir(outDir).filePath(QStringLiteral("SET")), synthetic ? "synthetic" : "real", setError))
        return fail(setError);
    std::printf("verk_tablegen: the embedded tables in %lld ms\n", static_cast<long long>(timer.elapsed()));
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    try {
        return run(args);
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
}
