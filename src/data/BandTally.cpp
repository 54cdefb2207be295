/*
 * Looks up a result table's columns, turns each record's percentages back into head counts, sums
 * these as whole numbers and divides only when a share is asked for. Tallies can be built from
 * records, from other tallies or from both, in any order.
 */
#include "BandTally.h"

#include "TMemTable.h"

BandTally::Fields BandTally::Fields::of(const TMemTable& table)
{
    Fields f;
    f.participants = table.fieldIndex(u"C");
    for (int k = 0; k < kBands; ++k)
        f.percentages[static_cast<std::size_t>(k)] = table.fieldIndex(QStringLiteral("C%1Per").arg(k + 1));
    return f;
}

// With 37 participants and 13.5135 percent the product is 37 × 135135 = 4999995; adding 500000
// before dividing by 1000000 gives 5. A negative product is negated first because integer division
// drops the fraction towards zero.
std::int64_t BandTally::wholeParticipants(std::int64_t participants, Decimal4 percentage)
{
    // In ten-thousandths of a percent: C × units / (100 × 10000), half away from zero.
    constexpr std::int64_t kDivisor = 100 * Decimal4::kUnitsPerOne;
    const std::int64_t product = participants * percentage.units();
    const std::int64_t half = kDivisor / 2;
    return product >= 0 ? (product + half) / kDivisor : -((-product + half) / kDivisor);
}

// `fields` must come from Fields::of() for this same table, as it holds bare column indexes.
void BandTally::add(const TMemTable& table, const Fields& fields, int record)
{
    const std::int64_t c = table.integer(record, fields.participants);
    m_participants += c;
    for (int k = 0; k < kBands; ++k) {
        const auto i = static_cast<std::size_t>(k);
        m_bands[i] += wholeParticipants(c, table.decimal(record, fields.percentages[i]));
    }
}

void BandTally::add(const BandTally& other)
{
    m_participants += other.m_participants;
    for (std::size_t i = 0; i < m_bands.size(); ++i)
        m_bands[i] += other.m_bands[i];
}

// Doubling both sides keeps the half whole when the participant count is odd: a band of 2 out of 3
// gives (40000 + 3) / 6 = 6667, that is 66.67 percent.
Decimal4 BandTally::share(int k) const
{
    if (m_participants <= 0)
        return {};
    // Hundredths of a percent: band × 10000 / participants, half up.
    const std::int64_t hundredths = (2 * band(k) * 10000 + m_participants) / (2 * m_participants);
    return Decimal4::fromUnits(hundredths * 100);
}
