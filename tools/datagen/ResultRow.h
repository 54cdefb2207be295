#pragma once

#include "SubjectTargets.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace datagen {

// One line of a result file <CODE>.tsv: a school, its district and region,
// its type, its participants and the share of them in each score band, in
// ten-thousandths of a percent.
struct ResultRow
{
    QString id;
    QString parentId;
    QString name;
    int typeId = 0;
    int participants = 0;
    std::array<std::int64_t, kBands> percentUnits{};

    static const QStringList& header();
    // "12.3456": the four decimals the files always carry.
    static QString formatPercent(std::int64_t units);
    // One tab-separated line, without the line break.
    QString toLine() const;
};

}  // namespace datagen
