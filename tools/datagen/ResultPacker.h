#pragma once

#include "InputError.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace datagen {

// Turns the territory file, the school-type file and the 13 result files
// into the 28 table streams, computing the district-level tables from the
// school level. Every input is checked before anything is written; the first
// fault refuses the whole set with its file, line and reason.
class ResultPacker final
{
public:
    struct Sources
    {
        QString territories;
        QString schoolTypes;
        QString resultsDir;  // holds UKR.tsv ... WHT.tsv
    };

    struct Stream
    {
        QString name;  // the resource name: MDREGIONS, MDSCTYPE, MDUKR, MDUKR_A, ...
        QByteArray bytes;
    };

    // The 28 streams: territories, school types, the school-level tables in
    // subject order, then the district-level tables in subject order.
    static std::optional<std::vector<Stream>> pack(const Sources& sources, InputError& error);

    // Writes each stream as OUTDIR/<name> (the folder is created when
    // missing), all of them or none: on failure the old set stays as it was.
    static bool write(const std::vector<Stream>& streams, const QString& outDir, QString& error);

    // The mark SET of the results folder as a stream beside the 28: what it
    // names, or real results when the folder has none. Empty when refused.
    static std::optional<Stream> setMark(const Sources& sources, InputError& error);

    // pack and setMark, then write only when every input is sound; `error`
    // says why not.
    static bool packInto(const Sources& sources, const QString& outDir, QString& error);
};

}  // namespace datagen
