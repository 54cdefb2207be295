#pragma once

#include "ResultRow.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace datagen {

class SettlementTable;
class TerritoryTable;

// Makes a synthetic but realistic result set: the same schools across the 13
// subjects, named like real ones after their settlements, with participant
// counts and score bands that vary by subject, school type and place. It
// meets the record counts of every subject table exactly, at school and
// district level, and is the same on every run for a given seed.
class ResultSynthesizer final
{
public:
    static constexpr std::uint64_t kSeed = 2012;

    // The rows of the 13 result files, in subject order, each sorted by
    // district, type and name.
    static std::vector<std::vector<ResultRow>>
    synthesize(const TerritoryTable& territories, const SettlementTable& settlements, std::uint64_t seed = kSeed);

    // Writes <CODE>.tsv for each subject into `dir` (created when missing),
    // and the mark SET naming the set synthetic: all of them or none; on
    // failure the old files stay as they were.
    static bool writeFiles(const std::vector<std::vector<ResultRow>>& files, const QString& dir, QString& error);
};

}  // namespace datagen
