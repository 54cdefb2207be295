/*
 * Invents a complete set of result files from the territory and settlement tables and a seed.
 * Builder works in stages: territories become units, units are paired with school types, pairs
 * receive schools, and schools receive names; then each subject picks its schools, draws
 * participants and turns random scores into rounded shares. The stages refer to each other by
 * index into shared vectors, so a vector must not be reordered once a later stage has stored its
 * indexes. Each stage forks a generator from m_rng, which itself advances, so the order of the
 * forks shapes the data too. Targets that cannot be met end in std::logic_error.
 */
#include "ResultSynthesizer.h"

#include "PlaceNames.h"
#include "Prng.h"
#include "ResultSetMark.h"
#include "SchoolNamer.h"
#include "SettlementTable.h"
#include "TerritoryTable.h"
#include "WeightedSampler.h"

#include "FileSetCommit.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>

namespace datagen {

namespace {

// Pairs (district, type) and schools of the whole set; every subject's
// tables are subsets of it. The most widely taken subject needs all pairs.
constexpr int kPairs = 1632;
// An exact target: sizePairs adds or removes rural schools until the sum matches, and throws if it
// cannot.
constexpr int kSchools = 12110;
// Names above this length lose their optional parts, and makeLongestName brings one school to
// exactly this length. It has to stay within the 255 characters the packer accepts.
constexpr int kMaxNameLength = 244;
// The position of a type in this list is its position in SubjectProfile::typeWeight.
constexpr std::array<int, 6> kTypes = {1, 3, 5, 8, 9, 10};
// Limits only the growth step in sizePairs; the first draw gives a centre 4 schools at most.
constexpr int kMaxCentreSchools = 6;

// Towns left empty since 1986 (Прип'ять) have no schools.
const QSet<QString> kUninhabited = {QStringLiteral("3211100000")};

// The order matters: the values index kindWeight in the subject profiles and the rows of byKind in
// choosePairs, so a new or moved kind needs those tables changed with it.
enum class UnitKind
{
    Rayon,
    City,
    CityWithDistricts,
    CityDistrict,
    CapitalDistrict
};

struct Region
{
    const TerritoryTable::Territory* territory = nullptr;
    QString genitive;
    int effect = 0;  // score points
    // Some regions name their schools' owners without the region itself.
    bool shortOwners = false;
};

struct Unit
{
    const TerritoryTable::Territory* territory = nullptr;
    // Index into m_regions.
    int region = 0;
    UnitKind kind = UnitKind::Rayon;
    bool regionCentre = false;
    QString adjective;  // feminine; empty for a capital's district
    QString owner;
    QString numberKey;  // the school numbers of a city run across its districts
    // Distinct feminine adjectives in shuffled order, filled for rayons only. Their number caps
    // villageSchools, since each village school takes the next entry as its name.
    QStringList villages;
};

// One future district-level row: a unit and a school type. The three counts are a plan that
// sizePairs settles; makeSchools then creates that many schools and records them in the list.
struct Pair
{
    int unit = 0;
    int type = 0;
    int centreSchools = 0;   // rayon type 1: numbered schools of the centre
    int villageSchools = 0;  // rayon type 1: schools in councils' centres
    int otherSchools = 0;
    // Indexes into m_schools; in a rayon's type 1 pair the centre's schools come first, then the
    // village ones.
    std::vector<int> schools;
    int size() const { return centreSchools + villageSchools + otherSchools; }
};

struct School
{
    int pair = 0;
    bool village = false;
    int cohort = 0;     // final-year pupils
    double effect = 0;  // the school's own score offset
    SchoolNamer::Parts parts;
    QString name;
};

// What distinguishes the subjects: how many of a school's final year take
// them, how they score, and where they are taken at all.
struct SubjectProfile
{
    // The chance, in thousandths, that one final-year pupil takes the subject, before the
    // adjustments in drawParticipants.
    int participationPerMille;
    double scoreOffset;
    // Multiplies a roughly standard normal draw, so it is about the standard deviation of the
    // pupils' scores in points.
    double spread;
    std::array<int, 6> typeWeight;  // by kTypes
    std::array<int, 5> kindWeight;  // by UnitKind
    // Compared with the first two digits of a territory ID.
    std::vector<const char*> favouredRegions;
    int favouredFactor;  // weight multiplier of those regions; 0: only they take it
};

// The entries are matched to kSubjects by position, so both lists must keep the same order.
// Weights matter only relative to each other, and a zero weight keeps that type or kind of place
// out of the subject.
const std::array<SubjectProfile, 13>& subjectProfiles()
{
    static const std::array<SubjectProfile, 13> profiles = {{
        {930, 0, 17, {100, 100, 100, 100, 100, 100}, {100, 100, 100, 100, 100}, {}, 1},
        {620, -1, 17, {100, 100, 40, 100, 100, 100}, {100, 100, 100, 100, 100}, {}, 1},
        {560, -2, 18, {100, 100, 40, 100, 100, 100}, {100, 100, 100, 100, 100}, {}, 1},
        {130, 1, 18, {100, 100, 5, 100, 100, 100}, {90, 100, 100, 100, 100}, {}, 1},
        {90, 2, 18, {100, 100, 5, 100, 100, 100}, {90, 100, 100, 100, 100}, {}, 1},
        {320, 0, 17, {100, 100, 40, 100, 100, 100}, {100, 100, 100, 100, 100}, {}, 1},
        {210, -1, 16, {100, 100, 20, 100, 100, 100}, {100, 100, 100, 100, 100}, {}, 1},
        {280, 1, 21, {100, 120, 5, 100, 100, 100}, {90, 100, 100, 100, 100}, {}, 1},
        {60, 3, 19, {15, 200, 1, 120, 80, 80}, {8, 60, 100, 100, 200}, {"80", "51", "46", "63", "12", "32", "01"}, 3},
        {90,
         -1,
         19,
         {60, 150, 1, 100, 80, 80},
         {50, 80, 100, 100, 120},
         {"07", "21", "26", "46", "56", "61", "68", "73", "18"},
         3},
        {60, 4, 18, {30, 200, 0, 100, 100, 80}, {5, 60, 100, 100, 150}, {"80", "63", "12", "51", "46"}, 0},
        {160,
         3,
         17,
         {100, 60, 10, 60, 60, 60},
         {60, 100, 100, 100, 100},
         {"01", "85", "14", "44", "63", "12", "23", "51", "48", "65"},
         6},
        {130, 0, 17, {60, 120, 5, 150, 150, 150}, {60, 100, 120, 120, 150}, {}, 1},
    }};
    return profiles;
}

// The type must be one of kTypes; for any other the result is 6, one past the last weight.
int typeIndex(int type)
{
    return static_cast<int>(std::find(kTypes.begin(), kTypes.end(), type) - kTypes.begin());
}

// Score points added to the school's mean in makeRows; type 1 takes the default of zero.
double typeScoreEffect(int type)
{
    switch (type) {
    case 3: return 6;
    case 5: return -10;
    case 8: return 7;
    case 9: return 9;
    case 10: return 8;
    default: return 0;
    }
}

// "м.Київ" becomes "Київ"; a name without the prefix comes back unchanged.
QString withoutCityPrefix(const QString& name)
{
    return name.startsWith(QStringLiteral("м.")) ? name.mid(2) : name;
}

// Score bands of the 100-200 scale by their lower bounds, in half points.
int bandOf(int halfPoints)
{
    // Each bound is the first value outside its band: 247 half points (123.5) fall in band 0 and
    // 248 (124) in band 1. With 400 as the last bound, only a full 200 reaches the tenth band.
    static constexpr std::array<int, 9> upper = {248, 272, 301, 324, 346, 367, 381, 391, 400};
    for (int k = 0; k < 9; ++k) {
        if (halfPoints < upper[static_cast<std::size_t>(k)])
            return k;
    }
    return 9;
}

// Meant for a single run: the stages append to the members and do not clear them first.
class Builder final
{
public:
    Builder(const TerritoryTable& territories, const SettlementTable& settlements, std::uint64_t seed)
        : m_territories(territories), m_settlements(settlements), m_rng(seed)
    {}

    // chosen[s] and participants[s] run in parallel, one entry per school. The participants of all
    // subjects must exist before fixLargestDistrict, which compares across subjects, and the rows
    // must wait until it has changed the counts.
    std::vector<std::vector<ResultRow>> run()
    {
        buildUnits();
        choosePairs();
        sizePairs();
        makeSchools();
        nameSchools();
        std::vector<std::vector<int>> chosen(kSubjects.size());
        for (std::size_t s = 0; s < kSubjects.size(); ++s)
            chosen[s] = chooseSchools(static_cast<int>(s));
        std::vector<std::vector<int>> participants(kSubjects.size());
        for (std::size_t s = 0; s < kSubjects.size(); ++s)
            participants[s] = drawParticipants(static_cast<int>(s), chosen[s]);
        fixLargestDistrict(chosen, participants);
        std::vector<std::vector<ResultRow>> files(kSubjects.size());
        for (std::size_t s = 0; s < kSubjects.size(); ++s)
            files[s] = makeRows(static_cast<int>(s), chosen[s], participants[s]);
        return files;
    }

private:
    // Goes over the territories twice, because whether a city has districts of its own depends on
    // other entries, which may stand after it.
    void buildUnits()
    {
        QHash<QString, int> regionIndex;
        QSet<QString> citiesWithDistricts;
        for (const auto& t : m_territories.territories()) {
            // A third digit of 1 with a tail other than 00000 marks a district of a city, and the
            // first five digits name the city. An ID like 1210136600 puts 12101 into the set, so
            // that 1210100000 later counts as a city with districts.
            if (t.level == 2 && t.id[2] == u'1' && t.id.mid(5) != QStringLiteral("00000"))
                citiesWithDistricts.insert(t.id.left(5));
        }
        // The salts differ from stage to stage: 1 to 5 for building the schools, 100, 200 and 400
        // plus the subject's index for the per-subject draws, and 300 for the largest district.
        Prng rng = m_rng.fork(1);
        for (const auto& t : m_territories.territories()) {
            if (t.level == 1) {
                regionIndex.insert(t.id, static_cast<int>(m_regions.size()));
                const int effect = rng.between(-4, 4) + (t.id == QStringLiteral("8000000000") ? 3 : 0);
                // One region in five gets short owners. The draw stands inside a braced list,
                // whose elements are evaluated from left to right.
                m_regions.push_back({&t, PlaceNames::regionGenitive(t.name), effect, rng.chance(200)});
                continue;
            }
            if (t.level != 2 || kUninhabited.contains(t.id))
                continue;
            Unit u;
            u.territory = &t;
            // A region must stand before its districts in the table: for a parent not yet seen,
            // value returns 0, which is the index of the first region.
            u.region = regionIndex.value(t.parentId);
            const Region& region = m_regions[static_cast<std::size_t>(u.region)];
            const QString regionName = region.territory->name;
            // The first word of the region's name, "Вінницька" of "Вінницька область", is compared
            // with the city's adjective below to recognise the region's centre.
            const QString regionAdjective = regionName.section(QLatin1Char(' '), 0, 0);
            const QString ownerRegion = region.shortOwners ? QString() : QLatin1Char(' ') + region.genitive;
            // The third digit of the ID decides the kind: 2 is a rayon, 3 a district of a capital,
            // and the rest are cities or their districts.
            if (t.id[2] == u'2') {
                u.kind = UnitKind::Rayon;
                // "Барський район" gives "Барський", then the feminine "Барська" that agrees with
                // the school, then "Барської районної ради" for the owner.
                const QString masculine = t.name.section(QStringLiteral(" район"), 0, 0);
                u.adjective = PlaceNames::feminineOf(masculine);
                u.owner = PlaceNames::genitiveFeminine(u.adjective) + QStringLiteral(" районної ради") + ownerRegion;
                u.numberKey = t.id;
                u.villages = villageAdjectives(t.id, u.adjective, rng);
            } else if (t.id[2] == u'3') {
                u.kind = UnitKind::CapitalDistrict;
                const QString district =
                    t.name.section(QStringLiteral(". "), 1).section(QStringLiteral(" район"), 0, 0);
                const QString city = withoutCityPrefix(regionName);
                // "Київ" changes its vowel in the genitive and is spelled out. Another city loses
                // its last letter and gains "я", as "Севастополь" becomes "Севастополя".
                u.owner = PlaceNames::genitiveMasculine(district) + QStringLiteral(" району міста ")
                          + (city == QStringLiteral("Київ") ? QStringLiteral("Києва")
                                                            : city.chopped(1) + QStringLiteral("я"));
                // The parent's ID is shared by all districts of the capital, so their schools draw
                // on one series of numbers.
                u.numberKey = t.parentId;
            } else {
                const QString cityName = withoutCityPrefix(t.name.section(QStringLiteral(". "), 0, 0));
                const bool wholeCity = t.id.mid(5) == QStringLiteral("00000");
                u.kind = !wholeCity                                   ? UnitKind::CityDistrict
                         : citiesWithDistricts.contains(t.id.left(5)) ? UnitKind::CityWithDistricts
                                                                      : UnitKind::City;
                u.adjective = PlaceNames::feminineAdjective(cityName);
                // When the full name yields no adjective, the part after the last hyphen is tried.
                // A name without a hyphen is just tried again and stays empty.
                if (u.adjective.isEmpty())
                    u.adjective = PlaceNames::feminineAdjective(cityName.section(QLatin1Char('-'), -1));
                u.owner = PlaceNames::genitiveFeminine(u.adjective) + QStringLiteral(" міської ради") + ownerRegion;
                u.numberKey = t.id.left(5);
                // "Вінниця" gives "Вінницька", the first word of its region, and is therefore the
                // centre. The autonomous republic's name begins with another word, so its centre
                // is named outright. Districts of a centre city pass the test as well, since
                // cityName is the city's.
                u.regionCentre = u.adjective == regionAdjective
                                 || (regionName.startsWith(QStringLiteral("Автономна"))
                                     && cityName == QStringLiteral("Сімферополь"));
            }
            m_units.push_back(std::move(u));
        }
    }

    // Collects the adjectives village schools are named by: those of the councils as the table
    // gives them, then those derived from town names.
    QStringList villageAdjectives(const QString& rayonId, const QString& rayonAdjective, Prng& rng) const
    {
        QStringList result;
        auto addOnce = [&](const QString& adjective) {
            // The rayon's own adjective is left out because the schools of its centre use it;
            // repeats would give two villages one name.
            if (!adjective.isEmpty() && adjective != rayonAdjective && !result.contains(adjective)
                && !adjective.contains(QLatin1Char(' ')))
                result << adjective;
        };
        for (const QString& council : m_settlements.councils(rayonId))
            addOnce(council);
        for (const QString& town : m_settlements.towns(rayonId))
            addOnce(PlaceNames::feminineAdjective(town));
        // A Fisher-Yates shuffle on the project's own generator, as std::shuffle may order the
        // list differently from one library to another. Each step swaps entry i with one of the
        // entries 0 to i.
        for (qsizetype i = result.size() - 1; i > 0; --i)
            result.swapItemsAt(i, static_cast<qsizetype>(rng.below(static_cast<std::uint64_t>(i) + 1)));
        return result;
    }

    // Every district has its main kind of school; the other kinds are drawn
    // so that the set holds exactly kPairs pairs, towns more often than rayons.
    void choosePairs()
    {
        struct Candidate
        {
            int unit;
            int type;
        };
        std::vector<Candidate> candidates;
        std::vector<std::uint64_t> weights;
        for (std::size_t i = 0; i < m_units.size(); ++i) {
            const Unit& u = m_units[i];
            const int unit = static_cast<int>(i);
            // The main pair is added without a draw, so each unit has at least one row. Neither
            // main type can be drawn again for its unit: type 1 is not among the candidates, and
            // type 9 weighs 0 for a city with districts.
            const int mainType = u.kind == UnitKind::CityWithDistricts ? 9 : 1;
            m_pairs.push_back({unit, mainType, 0, 0, 0, {}});
            // Weights of types 3, 5, 8, 9, 10 by kind of place.
            static const std::array<std::array<int, 5>, 5> byKind = {{
                {60, 80, 300, 120, 15},     // rayon
                {500, 250, 450, 400, 60},   // city
                {400, 300, 300, 0, 400},    // city with districts (its main type is 9)
                {800, 300, 600, 500, 120},  // district of a city
                {950, 500, 900, 800, 400},  // district of a capital
            }};
            static const std::array<int, 5> others = {3, 5, 8, 9, 10};
            const auto& w = byKind[static_cast<std::size_t>(u.kind)];
            for (std::size_t k = 0; k < others.size(); ++k) {
                if (w[k] == 0)
                    continue;
                candidates.push_back({unit, others[k]});
                // A region's centre is twice as likely to get each further type of school.
                weights.push_back(static_cast<std::uint64_t>(w[k]) * (u.regionCentre ? 2 : 1));
            }
        }
        Prng rng = m_rng.fork(2);
        // With 700 units, for example, 932 more pairs have to be drawn.
        const int extra = kPairs - static_cast<int>(m_pairs.size());
        if (extra < 0)
            throw std::logic_error("more districts than district-level rows");
        for (int index : WeightedSampler::sample(weights, extra, rng))
            m_pairs.push_back({candidates[static_cast<std::size_t>(index)].unit,
                               candidates[static_cast<std::size_t>(index)].type,
                               0,
                               0,
                               0,
                               {}});
        // Puts the pairs in order of unit and type. This must happen before makeSchools, which
        // stores indexes into m_pairs.
        std::sort(m_pairs.begin(), m_pairs.end(),
                  [](const Pair& a, const Pair& b) { return a.unit != b.unit ? a.unit < b.unit : a.type < b.type; });
    }

    // Counts the planned schools of all types in a unit, going through every pair, so it reflects
    // changes made a moment ago.
    int unitSchools(int unit) const
    {
        int n = 0;
        for (const Pair& p : m_pairs) {
            if (p.unit == unit)
                n += p.size();
        }
        return n;
    }

    // Works in three steps: draw a size for each pair, trim units above the district limit, then
    // add or remove rural schools one at a time until the total is kSchools.
    void sizePairs()
    {
        Prng rng = m_rng.fork(3);
        for (Pair& p : m_pairs) {
            const Unit& u = m_units[static_cast<std::size_t>(p.unit)];
            // Narrower than the test of the same name in makeSchools, which also counts city
            // districts and cities with districts as big.
            const bool big = u.regionCentre || u.kind == UnitKind::CapitalDistrict;
            switch (p.type) {
            case 1:
                if (u.kind == UnitKind::Rayon) {
                    p.centreSchools = rng.chance(300) ? 1 : rng.between(2, 4);
                    // A rayon with few known villages gets fewer schools than drawn, because
                    // nameSchools needs one adjective for each.
                    p.villageSchools = std::min<int>(rng.between(6, 24), static_cast<int>(u.villages.size()));
                } else if (u.kind == UnitKind::CapitalDistrict) {
                    p.otherSchools = rng.between(22, 38);
                } else if (u.kind == UnitKind::CityDistrict) {
                    p.otherSchools = rng.between(10, 28);
                } else {
                    p.otherSchools = big ? rng.between(24, 40) : rng.between(2, 13);
                }
                break;
            case 3: p.otherSchools = u.kind == UnitKind::Rayon ? 1 : big ? rng.between(2, 7) : rng.between(1, 3); break;
            case 8:
                p.otherSchools = u.kind == UnitKind::Rayon ? (rng.chance(150) ? 2 : 1)
                                 : big                     ? rng.between(2, 4)
                                                           : rng.between(1, 2);
                break;
            case 9:
                p.otherSchools = u.kind == UnitKind::Rayon               ? 1
                                 : u.kind == UnitKind::CityWithDistricts ? rng.between(2, 6)
                                 : big                                   ? rng.between(1, 4)
                                                                         : rng.between(1, 2);
                break;
            default: p.otherSchools = u.kind == UnitKind::CapitalDistrict ? rng.between(1, 2) : 1; break;
            }
        }
        // No more than the district tables allow under one code.
        for (std::size_t i = 0; i < m_units.size(); ++i) {
            int excess = unitSchools(static_cast<int>(i)) - kMaxSchoolsPerDistrict;
            for (Pair& p : m_pairs) {
                if (excess <= 0 || p.unit != static_cast<int>(i) || p.type != 1)
                    continue;
                // At least one school stays, so the pair keeps its row. In a town, 38 schools with
                // an excess of 5 become 33, and with an excess of 40 they become 1.
                const int cut = std::min(excess, p.size() - 1);
                p.otherSchools -= std::min(cut, p.otherSchools);
                excess -= cut;
            }
        }
        // Rural schools make up the difference to the planned size of the set.
        std::vector<int> rural;
        for (std::size_t i = 0; i < m_pairs.size(); ++i) {
            // Only type 1 pairs of rayons are resized afterwards; the town sizes stay as drawn and
            // trimmed.
            if (m_pairs[i].type == 1 && m_units[static_cast<std::size_t>(m_pairs[i].unit)].kind == UnitKind::Rayon)
                rural.push_back(static_cast<int>(i));
        }
        int total = 0;
        for (const Pair& p : m_pairs)
            total += p.size();
        // Without a rayon there is nothing to resize.
        for (int guard = 0; total != kSchools && !rural.empty() && guard < 1000000; ++guard) {
            // A random pair is tried in each round, which spreads the change over the country. A
            // pair that cannot change uses up a round, and the guard ends the loop if none can.
            Pair& p = m_pairs[static_cast<std::size_t>(rural[rng.below(rural.size())])];
            const Unit& u = m_units[static_cast<std::size_t>(p.unit)];
            if (total < kSchools) {
                // The limit covers the whole unit with all its types, not just this pair.
                if (unitSchools(p.unit) >= kMaxSchoolsPerDistrict)
                    continue;
                // Villages are used up first, one adjective per school; after that the centre
                // grows up to its own cap.
                if (p.villageSchools < u.villages.size())
                    ++p.villageSchools;
                else if (p.centreSchools < kMaxCentreSchools)
                    ++p.centreSchools;
                else
                    continue;
                ++total;
            } else {
                // Shrinking leaves a pair its last two village schools and does not touch the
                // centre.
                if (p.villageSchools > 2)
                    --p.villageSchools;
                else
                    continue;
                --total;
            }
        }
        if (total != kSchools)
            throw std::logic_error("the territories leave no room for the planned number of schools");
    }

    // Creates the schools in the order of m_pairs, so the schools of a pair are neighbours in
    // m_schools and sorting by school index also groups them by pair.
    void makeSchools()
    {
        Prng rng = m_rng.fork(4);
        for (std::size_t pi = 0; pi < m_pairs.size(); ++pi) {
            Pair& p = m_pairs[pi];
            const Unit& u = m_units[static_cast<std::size_t>(p.unit)];
            const bool urban = u.kind != UnitKind::Rayon;
            const bool big = u.regionCentre || u.kind == UnitKind::CapitalDistrict || u.kind == UnitKind::CityDistrict
                             || u.kind == UnitKind::CityWithDistricts;
            for (int k = 0; k < p.size(); ++k) {
                School s;
                s.pair = static_cast<int>(pi);
                // In a rayon's type 1 pair the first centreSchools entries belong to the centre
                // and the rest to villages; nameSchools relies on this flag to choose the
                // adjective.
                s.village = p.type == 1 && u.kind == UnitKind::Rayon && k >= p.centreSchools;
                if (p.type == 5)
                    s.cohort = urban ? rng.between(4, 14) : rng.between(3, 10);
                else if (p.type == 1)
                    s.cohort = s.village ? rng.between(4, 15)
                               : !urban  ? rng.between(20, 44)
                               : big     ? rng.between(20, 44)
                                         : rng.between(18, 46);
                else
                    s.cohort = !urban ? rng.between(18, 40) : big ? rng.between(30, 72) : rng.between(20, 50);
                // Shifts the school's mean by a standard deviation of about 5 points, at most
                // about 17.3 either way. It is drawn once per school, so a strong school is strong
                // in all its subjects.
                s.effect = rng.normalish() * 5.0;
                // The size before the push is the index the new school is about to get.
                p.schools.push_back(static_cast<int>(m_schools.size()));
                m_schools.push_back(std::move(s));
            }
        }
    }

    const SchoolNamer::Form* pickForm(int type, bool village, bool urban, Prng& rng) const
    {
        const auto forms = SchoolNamer::forms(type);
        std::vector<std::uint64_t> weights;
        for (const SchoolNamer::Form* f : forms) {
            const bool preschool = QStringView(f->phrase).contains(QStringLiteral("дошкільний"), Qt::CaseInsensitive);
            // Forms that mention preschool education are left to village schools; elsewhere their
            // weight becomes 0.
            const int w = preschool && (urban || !village) ? 0 : f->weight;
            weights.push_back(static_cast<std::uint64_t>(w));
        }
        WeightedSampler sampler(weights);
        return forms[static_cast<std::size_t>(sampler.draw(rng))];
    }

    int nextNumber(const QString& key, int type, Prng& rng)
    {
        // Ordinary and in-depth schools share the city's numbers; remedial
        // schools, gymnasiums, lyceums and collegiums are counted apart.
        const int family = type == 8 ? 1 : type == 9 ? 2 : type == 10 ? 3 : type == 5 ? 4 : 0;
        // A new key starts at 0, so its first number is 1, and no random draw is spent on it.
        // Later numbers go up by 1 in three cases of four and otherwise by 2 or 3, which leaves
        // gaps as in 1, 2, 5.
        int& last = m_numbers[key + QString::number(family)];
        last += last == 0 || rng.chance(750) ? 1 : rng.between(2, 3);
        return last;
    }

    // Gives each school its parts and composes the name from them. Numbers depend on the order in
    // which schools are visited, so a change to the pair order changes the names too.
    void nameSchools()
    {
        Prng rng = m_rng.fork(5);
        for (const Pair& p : m_pairs) {
            const Unit& u = m_units[static_cast<std::size_t>(p.unit)];
            const bool urban = u.kind != UnitKind::Rayon;
            int village = 0;
            for (std::size_t k = 0; k < p.schools.size(); ++k) {
                School& s = m_schools[static_cast<std::size_t>(p.schools[k])];
                SchoolNamer::Parts& parts = s.parts;
                parts.owner = u.owner;
                parts.form = pickForm(p.type, s.village, urban, rng);
                if (u.kind != UnitKind::Rayon) {
                    parts.adjective = u.adjective;
                    // The only special school, gymnasium or other type from 8 up in an ordinary
                    // city goes without a number.
                    const bool single = p.type >= 8 && p.size() == 1 && u.kind == UnitKind::City && !u.regionCentre;
                    parts.number = single ? 0 : nextNumber(u.numberKey, p.type, rng);
                } else if (p.type == 1) {
                    if (s.village) {
                        // The index stays within the list because sizePairs holds villageSchools
                        // to the number of villages.
                        parts.adjective = u.villages[village++];
                    } else {
                        parts.adjective = u.adjective;
                        // A number is needed only where the centre has more than one such school.
                        parts.number = p.centreSchools > 1 ? nextNumber(u.numberKey, 1, rng) : 0;
                    }
                } else {
                    // Seven in ten of these schools carry the rayon's own adjective. The empty
                    // test must come first, since below(0) would divide by zero.
                    parts.adjective = u.villages.isEmpty() || rng.chance(700)
                                          ? u.adjective
                                          : u.villages[static_cast<qsizetype>(
                                              rng.below(static_cast<std::uint64_t>(u.villages.size())))];
                }
                // Chances in thousandths by school type: 3 % of type 1 schools bear an honorary
                // name, and a quarter of type 10.
                static const QHash<int, int> honoured = {{1, 30}, {3, 50}, {5, 20}, {8, 200}, {9, 150}, {10, 250}};
                if (rng.chance(honoured.value(p.type)))
                    parts.honoree = SchoolNamer::honorees()[rng.below(SchoolNamer::honorees().size())];
                if (parts.form->withProfile) {
                    // One draw a statement: the order of a call's arguments is the compiler's.
                    const auto& areas = SchoolNamer::studyAreas();
                    const QString& first = areas[rng.below(areas.size())];
                    // One profile in twenty has a second study area; the area is drawn only when
                    // it is needed.
                    const QString second = rng.chance(50) ? areas[rng.below(areas.size())] : QString();
                    parts.profile = SchoolNamer::profile(first, second);
                }
                s.name = SchoolNamer::compose(parts);
                // An overlong name loses its honorary part first, and only if it is still too long
                // its profile.
                if (s.name.size() > kMaxNameLength) {
                    parts.honoree.clear();
                    s.name = SchoolNamer::compose(parts);
                }
                if (s.name.size() > kMaxNameLength) {
                    parts.profile.clear();
                    s.name = SchoolNamer::compose(parts);
                }
                // Two schools of one place never share a name: the second gets a number.
                QSet<QString>& taken = m_namesInUnit[p.unit];
                // Numbers used to tell namesakes apart come from a separate series per adjective,
                // so the city's ordinary numbering is not disturbed. The inner loop skips 1, which
                // makes the second school at least number 2. Since the numbers keep rising, a free
                // name is found in the end.
                while (taken.contains(s.name)) {
                    do
                        parts.number = nextNumber(u.numberKey + QStringLiteral("/") + parts.adjective, p.type, rng);
                    while (parts.number < 2);
                    s.name = SchoolNamer::compose(parts);
                }
                taken.insert(s.name);
            }
        }
        makeLongestName();
    }

    // One in-depth school (type 3) carries the longest name of the set, exactly
    // kMaxNameLength characters: an honorary name and a profile chosen to fit.
    void makeLongestName()
    {
        // Takes the first type 3 school for which a form, an honorary name and two study areas
        // give the exact length. The search draws no random numbers, so it does not affect the
        // other data.
        for (std::size_t i = 0; i < m_schools.size(); ++i) {
            School& s = m_schools[i];
            if (m_pairs[static_cast<std::size_t>(s.pair)].type != 3)
                continue;
            // Works on a copy, so a school that cannot reach the length keeps its parts and name.
            SchoolNamer::Parts parts = s.parts;
            for (const SchoolNamer::Form* form : SchoolNamer::forms(3)) {
                parts.form = form;
                for (const QString& honoree : SchoolNamer::honorees()) {
                    for (const QString& first : SchoolNamer::studyAreas()) {
                        for (const QString& second : SchoolNamer::studyAreas()) {
                            parts.honoree = honoree;
                            parts.profile = SchoolNamer::profile(first, second);
                            const QString name = SchoolNamer::compose(parts);
                            if (name.size() == kMaxNameLength) {
                                s.parts = parts;
                                s.name = name;
                                // chooseSchools gives this school preference, so that the longest
                                // name appears in the files.
                                m_longest = static_cast<int>(i);
                                return;
                            }
                        }
                    }
                }
            }
        }
        throw std::logic_error("no in-depth school can carry the longest name");
    }

    // Multiplies the subject's weights for the type and the kind of place by the pair's size,
    // counted up to 12. With weights of 100 and 90, a pair of 20 schools gets 100 × 90 × 12 =
    // 108,000.
    std::uint64_t pairWeight(int subject, const Pair& p) const
    {
        const SubjectProfile& prof = subjectProfiles()[static_cast<std::size_t>(subject)];
        const Unit& u = m_units[static_cast<std::size_t>(p.unit)];
        std::uint64_t w = static_cast<std::uint64_t>(prof.typeWeight[static_cast<std::size_t>(typeIndex(p.type))])
                          * static_cast<std::uint64_t>(prof.kindWeight[static_cast<std::size_t>(u.kind)]);
        if (!prof.favouredRegions.empty()) {
            const QString region = u.territory->id.left(2);
            const bool favoured = std::any_of(prof.favouredRegions.begin(), prof.favouredRegions.end(),
                                              [&](const char* code) { return region == QLatin1String(code); });
            // A factor of 0 means the subject is confined to its regions: there the weight stays
            // as it is, and elsewhere it becomes 0.
            if (favoured)
                w *= static_cast<std::uint64_t>(prof.favouredFactor == 0 ? 1 : prof.favouredFactor);
            else if (prof.favouredFactor == 0)
                w = 0;
        }
        // Bigger places take the rarer subjects more often.
        return w * static_cast<std::uint64_t>(std::min(p.size(), 12));
    }

    std::uint64_t schoolWeight(int subject, const School& s) const
    {
        // A subject with fewer than 5000 school records favours large final years, tripled outside
        // villages: a village school with 10 pupils weighs 10 and a town school with 40 weighs
        // 120. For common subjects size does not count, and the weights are 6 and 10.
        const int rare = kSubjects[static_cast<std::size_t>(subject)].schoolRecords < 5000;
        return static_cast<std::uint64_t>(rare ? s.cohort * (s.village ? 1 : 3) : (s.village ? 6 : 10));
    }

    // The subject's pairs first (so that its district table has exactly its
    // rows), one school in each, then the rest of its schools among them.
    std::vector<int> chooseSchools(int subject)
    {
        const SubjectTarget& target = kSubjects[static_cast<std::size_t>(subject)];
        Prng rng = m_rng.fork(100 + static_cast<std::uint64_t>(subject));
        std::vector<std::uint64_t> pairWeights;
        for (const Pair& p : m_pairs)
            pairWeights.push_back(pairWeight(subject, p));
        std::vector<int> pairs = WeightedSampler::sample(pairWeights, target.districtRecords, rng);
        // A shorter sample would leave the district table without its full number of rows, so the
        // run stops here.
        if (static_cast<int>(pairs.size()) != target.districtRecords)
            throw std::logic_error("too few district rows can take a subject");

        std::vector<int> chosen;
        std::vector<int> pool;
        std::vector<std::uint64_t> poolWeights;
        for (int pi : pairs) {
            const Pair& p = m_pairs[static_cast<std::size_t>(pi)];
            std::vector<std::uint64_t> w;
            for (int si : p.schools)
                w.push_back(schoolWeight(subject, m_schools[static_cast<std::size_t>(si)]));
            // If the pair holds the school with the longest name, that school is its first pick
            // and no draw is made. Otherwise one school is drawn by weight.
            const auto longest = std::find(p.schools.begin(), p.schools.end(), m_longest);
            const int first = longest != p.schools.end() ? static_cast<int>(longest - p.schools.begin())
                                                         : WeightedSampler(w).draw(rng);
            for (std::size_t k = 0; k < p.schools.size(); ++k) {
                if (static_cast<int>(k) == first) {
                    chosen.push_back(p.schools[k]);
                } else {
                    pool.push_back(p.schools[k]);
                    poolWeights.push_back(w[k]);
                }
            }
        }
        // Each pair already has one school, so a target of 3000 schools in 700 pairs leaves 2300
        // to draw from the pool.
        const int rest = target.schoolRecords - target.districtRecords;
        const std::vector<int> more = WeightedSampler::sample(poolWeights, rest, rng);
        if (static_cast<int>(more.size()) != rest)
            throw std::logic_error("too few schools can take a subject");
        // The sample holds positions in the pool, which have to be turned back into school
        // indexes.
        for (int k : more)
            chosen.push_back(pool[static_cast<std::size_t>(k)]);
        // Restores the order of m_schools, in which drawParticipants then spends its random draws.
        std::sort(chosen.begin(), chosen.end());
        return chosen;
    }

    std::vector<int> drawParticipants(int subject, const std::vector<int>& schools)
    {
        const SubjectProfile& prof = subjectProfiles()[static_cast<std::size_t>(subject)];
        const QString code = QLatin1String(kSubjects[static_cast<std::size_t>(subject)].code);
        Prng rng = m_rng.fork(200 + static_cast<std::uint64_t>(subject));
        std::vector<int> counts;
        for (int si : schools) {
            const School& s = m_schools[static_cast<std::size_t>(si)];
            const int type = m_pairs[static_cast<std::size_t>(s.pair)].type;
            int perMille = prof.participationPerMille;
            // For these four subjects a type 3 school has twice the usual share of takers, up to
            // 90 %: a rate of 90 becomes 180, and one of 560 stops at 900.
            if (type == 3
                && (code == QStringLiteral("ENG") || code == QStringLiteral("GER") || code == QStringLiteral("FRE")
                    || code == QStringLiteral("SPA")))
                perMille = std::min(900, perMille * 2);
            // Multiplying before dividing keeps the 1.4 in whole numbers: 320 becomes 448.
            if ((type == 9 || type == 10) && (code == QStringLiteral("PHY") || code == QStringLiteral("MAT")))
                perMille = std::min(900, perMille * 14 / 10);
            int c = 0;
            // One draw per pupil, so the count varies around cohort × perMille / 1000 and cannot
            // exceed the cohort.
            for (int pupil = 0; pupil < s.cohort; ++pupil)
                c += rng.chance(perMille) ? 1 : 0;
            // A chosen school must appear in the file, and the packer refuses a school with no
            // participants.
            counts.push_back(std::max(1, c));
        }
        return counts;
    }

    // The largest district-level count over all subjects is kLargestDistrictCount:
    // the most populous (district, type) of the first subject is brought to
    // it, every other one is kept below it.
    void fixLargestDistrict(const std::vector<std::vector<int>>& chosen, std::vector<std::vector<int>>& participants)
    {
        int topSubject = 0;
        int topPair = -1;
        int topSum = -1;
        // For each subject, maps a pair to the positions of its schools in chosen[s], which are
        // also their positions in participants[s]. The ordered map makes the loops below visit
        // pairs, and spend draws, in a fixed order.
        std::vector<std::map<int, std::vector<std::size_t>>> members(kSubjects.size());
        for (std::size_t s = 0; s < kSubjects.size(); ++s) {
            for (std::size_t k = 0; k < chosen[s].size(); ++k)
                members[s][m_schools[static_cast<std::size_t>(chosen[s][k])].pair].push_back(k);
            for (const auto& [pair, ks] : members[s]) {
                int sum = 0;
                for (std::size_t k : ks)
                    sum += participants[s][k];
                // The search covers every subject, and the strict comparison keeps the first of
                // equal sums.
                if (sum > topSum) {
                    topSum = sum;
                    topSubject = static_cast<int>(s);
                    topPair = pair;
                }
            }
        }
        Prng rng = m_rng.fork(300);
        for (std::size_t s = 0; s < kSubjects.size(); ++s) {
            for (const auto& [pair, ks] : members[s]) {
                const bool top = static_cast<int>(s) == topSubject && pair == topPair;
                // All other pairs stop one below the top, so the largest count occurs once.
                const int target = top ? kLargestDistrictCount : kLargestDistrictCount - 1;
                std::vector<int*> counts;
                int sum = 0;
                for (std::size_t k : ks) {
                    // Points into participants[s], so the changes below reach the caller's counts;
                    // the vector must not be resized meanwhile.
                    counts.push_back(&participants[s][k]);
                    sum += participants[s][k];
                }
                // Takes one participant at a time from the school that has the most, so small
                // schools are spared: 5, 3 and 3 with a target of 9 become 4, 3, 3 and then 3, 3,
                // 3.
                while (sum > target) {
                    int* largest =
                        *std::max_element(counts.begin(), counts.end(), [](int* a, int* b) { return *a < *b; });
                    // When even the largest school has a single participant, going on would empty
                    // a school.
                    if (*largest <= 1)
                        throw std::logic_error("a district cannot be brought under the largest count");
                    --*largest;
                    --sum;
                }
                // Only the top pair is raised; the missing participants go to its schools at
                // random.
                while (top && sum < target) {
                    ++*counts[rng.below(counts.size())];
                    ++sum;
                }
            }
        }
    }

    // The participants' scores, band by band. A school whose rounded shares
    // miss 100 by more than 0.0003 is drawn again.
    std::array<int, kBands> drawBands(Prng& rng, int participants, double mean, double spread) const
    {
        std::array<int, kBands> bands{};
        // After a hundred failed draws the last set of bands is kept and merged below until its
        // shares add up.
        for (int attempt = 0; attempt < 100; ++attempt) {
            bands.fill(0);
            for (int i = 0; i < participants; ++i) {
                // Scores past the top of the scale are drawn again, so that a
                // full 200 stays rare; the bottom of the scale takes the rest.
                int halfPoints = 401;
                // The starting value of 401 forces a first draw. Scores are rounded to the nearest
                // half point: 150.3 becomes floor(300.6 + 0.5) = 301, which is 150.5.
                while (halfPoints > 400)
                    halfPoints = static_cast<int>(std::floor((mean + spread * rng.normalish()) * 2.0 + 0.5));
                // Anything below 100 points counts as 100, the bottom of the scale.
                halfPoints = std::max(halfPoints, 200);
                ++bands[static_cast<std::size_t>(bandOf(halfPoints))];
            }
            if (sharesAddUp(bands, participants))
                return bands;
        }
        // Six bands or fewer always add up: fold the smallest into a neighbour.
        while (std::count_if(bands.begin(), bands.end(), [](int n) { return n > 0; }) > 6) {
            // Band 0 is only a starting point and may be empty; the test for zero lets the first
            // band with participants replace it.
            std::size_t smallest = 0;
            for (std::size_t k = 0; k < bands.size(); ++k) {
                if (bands[k] > 0 && (bands[smallest] == 0 || bands[k] < bands[smallest]))
                    smallest = k;
            }
            // The smallest band goes to the larger of its neighbours, or to the lower one when
            // they are equal; the end bands have just one neighbour. The number of participants
            // does not change.
            const std::size_t into = smallest == 0 ? 1
                                     : smallest == kBands - 1
                                         ? kBands - 2
                                         : (bands[smallest - 1] >= bands[smallest + 1] ? smallest - 1 : smallest + 1);
            bands[into] += bands[smallest];
            bands[smallest] = 0;
        }
        return bands;
    }

    // For 1 of 3 the result is 2,000,003 / 6 = 333333, and for 2 of 3 it is 4,000,003 / 6 =
    // 666667. The product needs 64 bits, since a count of 1074 already exceeds an int.
    static std::int64_t shareUnits(int count, int participants)
    {
        // count / participants × 100, in ten-thousandths, rounded half up.
        return (static_cast<std::int64_t>(count) * 2000000 + participants)
               / (2 * static_cast<std::int64_t>(participants));
    }

    static bool sharesAddUp(const std::array<int, kBands>& bands, int participants)
    {
        std::int64_t sum = 0;
        for (int n : bands)
            sum += shareUnits(n, participants);
        // Each share is off by at most half a unit and an empty band by nothing, so six filled
        // bands stay within 3 units; with more, the errors can add up past the limit.
        return std::abs(sum - 1000000) <= 3;
    }

    // Score points for the place: larger towns score higher, and village schools lie 5 points
    // below the rest of their rayon.
    double placeEffect(const Unit& u, const School& s) const
    {
        switch (u.kind) {
        case UnitKind::CapitalDistrict: return 6;
        case UnitKind::CityDistrict:
        case UnitKind::CityWithDistricts: return 3;
        case UnitKind::City: return u.regionCentre ? 3 : 1;
        case UnitKind::Rayon: return s.village ? -5 : 0;
        }
        return 0;
    }

    // The schools and participants lists are parallel. The generator is shared by all rows of a
    // subject, so a school's figures depend on the schools before it.
    std::vector<ResultRow> makeRows(int subject, const std::vector<int>& schools, const std::vector<int>& participants)
    {
        const SubjectProfile& prof = subjectProfiles()[static_cast<std::size_t>(subject)];
        const bool english = QLatin1String(kSubjects[static_cast<std::size_t>(subject)].code) == QStringLiteral("ENG");
        Prng rng = m_rng.fork(400 + static_cast<std::uint64_t>(subject));
        std::vector<ResultRow> rows;
        rows.reserve(schools.size());
        for (std::size_t k = 0; k < schools.size(); ++k) {
            const School& s = m_schools[static_cast<std::size_t>(schools[k])];
            const Pair& p = m_pairs[static_cast<std::size_t>(s.pair)];
            const Unit& u = m_units[static_cast<std::size_t>(p.unit)];
            // All effects add up around 150: a type 3 school (+6) in a city district (+3) of a
            // region at +2 has a mean of 161 before the subject's offset, the school's own effect
            // and a small draw for this subject.
            double mean = 150.0 + prof.scoreOffset + typeScoreEffect(p.type) + placeEffect(u, s)
                          + m_regions[static_cast<std::size_t>(u.region)].effect + s.effect + rng.normalish() * 2.0;
            if (english && p.type == 3)
                mean += 5;
            ResultRow row;
            row.id = u.territory->id;
            row.parentId = u.territory->parentId;
            row.name = s.name;
            row.typeId = p.type;
            row.participants = participants[k];
            const auto bands = drawBands(rng, row.participants, mean, prof.spread);
            // The shares are rounded from whole counts, which is what lets the packer recover
            // those counts from the file.
            for (std::size_t b = 0; b < kBands; ++b)
                row.percentUnits[b] = shareUnits(bands[b], row.participants);
            rows.push_back(std::move(row));
        }
        // Stable: two schools of one district and type may share a name.
        std::stable_sort(rows.begin(), rows.end(), [](const ResultRow& a, const ResultRow& b) {
            // Sorting by district and type keeps the lines of one pair together, which suits the
            // packer's habit of trying the last district first.
            if (a.id != b.id)
                return a.id < b.id;
            if (a.typeId != b.typeId)
                return a.typeId < b.typeId;
            return a.name < b.name;
        });
        return rows;
    }

    // Only a reference: regions and units keep pointers into this table, so it must outlive the
    // builder.
    const TerritoryTable& m_territories;
    const SettlementTable& m_settlements;
    Prng m_rng;
    std::vector<Region> m_regions;
    std::vector<Unit> m_units;
    std::vector<Pair> m_pairs;
    std::vector<School> m_schools;
    // The last number given out under each key, where the key ends in the digit of the type
    // family.
    QHash<QString, int> m_numbers;
    // The names already used, by index into m_units, so a name may recur in another unit.
    QHash<int, QSet<QString>> m_namesInUnit;
    // Index into m_schools, or -1 until makeLongestName has run.
    int m_longest = -1;
};

}  // namespace

// The same tables and seed give the same rows, one list per subject in the order of kSubjects.
// Throws std::logic_error when the tables cannot fill the planned set.
std::vector<std::vector<ResultRow>>
ResultSynthesizer::synthesize(const TerritoryTable& territories, const SettlementTable& settlements, std::uint64_t seed)
{
    return Builder(territories, settlements, seed).run();
}

bool ResultSynthesizer::writeFiles(const std::vector<std::vector<ResultRow>>& files, const QString& dir, QString& error)
{
    FileSetCommit set(dir);
    error = set.open();
    // Files are matched to subject codes by position, and the first failed add ends the loop.
    for (std::size_t s = 0; s < files.size() && s < kSubjects.size() && error.isEmpty(); ++s) {
        QString text = ResultRow::header().join(QLatin1Char('\t')) + QLatin1Char('\n');
        for (const ResultRow& row : files[s])
            text += row.toLine() + QLatin1Char('\n');
        error = set.add(QLatin1String(kSubjects[s].code) + QStringLiteral(".tsv"), text.toUtf8());
    }
    // Invented figures under real names must never pass for the real results.
    if (error.isEmpty())
        error = set.add(QLatin1String(ResultSetMark::kFileName), ResultSetMark::fileBytes(ResultSetMark::kSynthetic));
    // The commit comes after the mark has been added, so the result files are not put in place
    // without it.
    if (error.isEmpty())
        error = set.commit();
    return error.isEmpty();
}

}  // namespace datagen
