// verktool pack [--territories FILE] [--school-types FILE] INDIR OUTDIR
// Packs the 13 result files of INDIR with the territory and school-type files
// into the 28 table streams, written to OUTDIR under their resource names
// with the set's mark SET: the whole set replaces the old one, or nothing
// changes.

#include "Commands.h"

#include "ResultPacker.h"
#include "SourceData.h"

#include <cstdio>

int runPack(const QStringList& args)
{
    const QString data = datagen::SourceData::folder();
    datagen::ResultPacker::Sources sources{
        datagen::SourceData::territories(data), datagen::SourceData::schoolTypes(data), {}};
    QStringList positional;
    bool bad = false;
    for (qsizetype i = 0; i < args.size() && !bad; ++i) {
        const QString& a = args[i];
        if (a == QStringLiteral("--territories") && i + 1 < args.size())
            sources.territories = args[++i];
        else if (a == QStringLiteral("--school-types") && i + 1 < args.size())
            sources.schoolTypes = args[++i];
        else if (a.startsWith(QLatin1Char('-')))
            bad = true;
        else
            positional << a;
    }
    if (bad || positional.size() != 2) {
        std::fputs("usage: verktool pack [--territories FILE] [--school-types FILE] INDIR OUTDIR\n", stderr);
        return 2;
    }
    sources.resultsDir = positional[0];

    datagen::InputError inputError;
    auto streams = datagen::ResultPacker::pack(sources, inputError);
    const auto mark = streams ? datagen::ResultPacker::setMark(sources, inputError) : std::nullopt;
    if (!streams || !mark) {
        std::fprintf(stderr, "verktool pack: %s\n", qPrintable(inputError.toString()));
        return inputError.unreadable ? 2 : 1;
    }
    streams->push_back(*mark);
    QString writeError;
    if (!datagen::ResultPacker::write(*streams, positional[1], writeError)) {
        std::fprintf(stderr, "verktool pack: %s\n", qPrintable(writeError));
        return 1;
    }
    return 0;
}
