#pragma once

#include "BandTally.h"

#include <QString>

// One set of bars of the comparison panel: what it stands for, its name as
// the legend gives it, and its participants per band.
struct ComparisonSeries
{
    enum class Kind
    {
        Row,         // the focused row, or the focused group's rows
        Territory,   // the selected territory as a whole
        Region,      // the selected district's region
        Country,     // the whole country
        SchoolType,  // the row's school type across the country
    };

    Kind kind = Kind::Row;
    QString name;
    BandTally tally;

    // "Київська область, 5 213": the name and the participants.
    QString label() const;
    // The participants with the thousands grouped, as the label gives them.
    QString participantsText() const;
    // A band's share with two decimals and the user's decimal separator.
    QString shareText(int band) const;
};
