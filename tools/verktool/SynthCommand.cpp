// verktool synth [--territories FILE] [--settlements FILE] OUTDIR
// Writes the 13 synthetic result files UKR.tsv ... WHT.tsv into OUTDIR, all
// of them or none.

#include "Commands.h"

#include "InputError.h"
#include "ResultSynthesizer.h"
#include "SettlementTable.h"
#include "SourceData.h"
#include "TerritoryTable.h"

#include <cstdio>
#include <exception>

// Options may stand before or after OUTDIR, and a second positional argument is refused. Both
// tables are read before anything is synthesized, and only writeFiles is given the output folder.
int runSynth(const QStringList& args)
{
    QString territories = datagen::SourceData::territories(datagen::SourceData::folder());
    QString settlements = datagen::SourceData::settlements(datagen::SourceData::folder());
    QString outDir;
    bool bad = false;
    for (qsizetype i = 0; i < args.size() && !bad; ++i) {
        const QString& a = args[i];
        // An option in last place has no value, so it fails this test and, as it starts with a
        // dash, ends in the bad branch. With `--territories a.tsv out`, the increment steps over
        // a.tsv and out becomes OUTDIR.
        if (a == QStringLiteral("--territories") && i + 1 < args.size())
            territories = args[++i];
        else if (a == QStringLiteral("--settlements") && i + 1 < args.size())
            settlements = args[++i];
        else if (!a.startsWith(QLatin1Char('-')) && outDir.isEmpty())
            outDir = a;
        else
            bad = true;
    }
    if (bad || outDir.isEmpty()) {
        std::fputs("usage: verktool synth [--territories FILE] [--settlements FILE] OUTDIR\n", stderr);
        return 2;
    }

    datagen::InputError error;
    const auto territoryTable = datagen::TerritoryTable::read(territories, error);
    // Skipped when the territories failed, so that error still holds that first failure when it is
    // printed.
    const auto settlementTable = territoryTable ? datagen::SettlementTable::read(settlements, error) : std::nullopt;
    if (!territoryTable || !settlementTable) {
        std::fprintf(stderr, "verktool synth: %s\n", qPrintable(error.toString()));
        // An input marked unreadable gives 2, the status of bad usage; other input errors give 1.
        return error.unreadable ? 2 : 1;
    }
    try {
        const auto files = datagen::ResultSynthesizer::synthesize(*territoryTable, *settlementTable);
        QString writeError;
        if (!datagen::ResultSynthesizer::writeFiles(files, outDir, writeError)) {
            std::fprintf(stderr, "verktool synth: %s\n", qPrintable(writeError));
            return 1;
        }
    } catch (const std::exception& e) {
        // A territory file too small for the planned data set.
        std::fprintf(stderr, "verktool synth: %s\n", e.what());
        return 1;
    }
    return 0;
}
