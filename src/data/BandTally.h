#pragma once

#include "Decimal4.h"

#include <array>
#include <cstdint>

class TMemTable;

// Whole participants per score band, summed over school-level result
// records. A record's percentages are shares of whole participants (each
// C × CkPer / 100 lies within 0.01 of a whole number), so each record adds
// those whole numbers, and a sum over many records gives exact shares rather
// than an average of percentages.
class BandTally final
{
public:
    static constexpr int kBands = 10;

    // Where a result table keeps C and C1Per … C10Per.
    struct Fields
    {
        int participants = -1;
        std::array<int, kBands> percentages{};

        static Fields of(const TMemTable& table);
    };

    // C × percentage / 100, rounded to the nearest whole number.
    static std::int64_t wholeParticipants(std::int64_t participants, Decimal4 percentage);

    void add(const TMemTable& table, const Fields& fields, int record);
    void add(const BandTally& other);

    bool isEmpty() const { return m_participants == 0; }
    std::int64_t participants() const { return m_participants; }
    std::int64_t band(int k) const { return m_bands[static_cast<std::size_t>(k)]; }
    // The band's share of the participants in percent, rounded half up to
    // two decimals; zero when there are no participants.
    Decimal4 share(int k) const;

private:
    std::int64_t m_participants = 0;
    std::array<std::int64_t, kBands> m_bands{};
};
