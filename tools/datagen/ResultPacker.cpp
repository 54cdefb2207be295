/*
 * Checks the text result files line by line and turns them into binary table streams, recovering
 * whole band counts from the rounded percentages so that district rows can be summed from school
 * rows. pack reads the territory and type tables first, because result lines are checked against
 * them, then lets several threads pack subjects into separate slots and collects the streams in a
 * fixed order. School and district records point into the territory table, so it must outlive
 * them. packInto runs pack, setMark and write in that order, so the output folder is not touched
 * until the inputs have passed.
 */
#include "ResultPacker.h"

#include "BcdDigits.h"
#include "NameText.h"
#include "ResultRow.h"
#include "ResultSetMark.h"
#include "ResultStreamLayout.h"
#include "SchoolTypeTable.h"
#include "SubjectTargets.h"
#include "TerritoryTable.h"
#include "TsvFile.h"

#include "Decimal4.h"
#include "TableStreamFormat.h"
#include "TableStreamWriter.h"

#include "FileSetCommit.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <thread>

namespace datagen {

namespace {

constexpr int kMaxSchoolNameLength = ResultStreamLayout::kSchoolNameSize;
constexpr std::int64_t kMillion = 1000000;  // 100 % in ten-thousandths

// One line of a result file as its school-level record holds it, with the
// band counts behind its rounded percentages.
struct SchoolRecord
{
    // Borrowed from the territory table; checkRow sets it only after the ID and its parent region
    // have matched.
    const TerritoryTable::Territory* district = nullptr;
    std::string name;  // in Windows-1251
    int typeId = 0;
    int participants = 0;
    // The file's own figures, which go into the school stream unchanged; the counts below serve
    // only the checks and the district sums.
    std::array<std::int64_t, kBands> percentUnits{};
    std::array<std::int64_t, kBands> counts{};
};

// The sum of the school records that share one district and one type. The participants are held in
// 64 bits so that a total too big for the 32-bit stream field can be noticed before it is
// narrowed.
struct DistrictRecord
{
    const TerritoryTable::Territory* territory = nullptr;
    int typeId = 0;
    std::int64_t participants = 0;
    std::array<std::int64_t, kBands> counts{};
};

QString text(QByteArrayView utf8)
{
    return QString::fromUtf8(utf8);
}

// An integer field as QString::toInt reads it; the usual few ASCII digits
// without making a string of them.
int toInt(QByteArrayView utf8, bool& ok)
{
    // Nine digits make at most 999,999,999, so the loop below cannot overflow an int. Longer
    // fields go to Qt, which reports overflow through ok.
    constexpr qsizetype kFastDigits = 9;  // below 2^31
    if (!utf8.isEmpty() && utf8.size() <= kFastDigits
        && std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int value = 0;
        for (const char c : utf8)
            value = value * 10 + (c - '0');
        ok = true;
        return value;
    }
    // Empty, signed and long fields end up here. A value such as "-5" does parse, so the caller
    // has to check the range itself.
    return text(utf8).toInt(&ok);
}

// The district of each line: the lines of one district mostly stand
// together, so the last one found is tried first.
class DistrictLookup final
{
public:
    explicit DistrictLookup(const TerritoryTable& territories) : m_territories(territories) {}

    const TerritoryTable::Territory* find(QByteArrayView id)
    {
        // m_lastId is a view and not a copy, so the text of the previous line's ID must still
        // exist when the next one is looked up; packSubject keeps the whole file loaded for that
        // long. A failed search leaves m_last null and is simply repeated.
        if (!m_last || id != m_lastId) {
            m_last = m_territories.find(text(id));
            m_lastId = id;
        }
        return m_last;
    }

private:
    const TerritoryTable& m_territories;
    QByteArrayView m_lastId;
    const TerritoryTable::Territory* m_last = nullptr;
};

// Checks one line of a result file and recovers the band counts behind its
// rounded percentages. Empty reason: the line is sound.
InputReason checkRow(const TsvFile::Fields& f, DistrictLookup& districts, const SchoolTypeTable& types,
                     SchoolRecord& out)
{
    const TerritoryTable::Territory* district = districts.find(f[0]);
    if (!district || district->level != 2)
        return {u"ID \"%1\" is no district or city of the territory file",
                u"ID «%1» не є районом чи містом файлу територій", text(f[0])};
    if (!QAnyStringView::equal(QUtf8StringView(f[1].data(), f[1].size()), district->parentId))
        return {u"ParentID \"%1\" is not the region %2 of district %3", u"ParentID «%1» не є областю %2 району %3",
                text(f[1]), district->parentId, text(f[0])};
    // From here on the record is filled field by field. After a refusal it holds a mix of this
    // line and the one before, so the caller must not use it.
    out.district = district;
    qsizetype nameLength = 0;
    const InputReason nameProblem = NameText::encode(u"SCName", f[2], out.name, nameLength);
    // Length is judged before the encoding problem, so an empty or overlong name is reported as
    // such even when encode also found something to object to.
    if (nameLength == 0)
        return {u"SCName is empty", u"SCName порожня"};
    if (nameLength > kMaxSchoolNameLength)
        return {u"SCName has %1 characters, more than %2", u"SCName має %1 символів, більше ніж %2", nameLength,
                kMaxSchoolNameLength};
    if (!nameProblem.isEmpty())
        return nameProblem;
    bool ok = false;
    out.typeId = toInt(f[3], ok);
    if (!ok)
        return {u"malformed line: ScTypeID \"%1\" is not an integer", u"хибний рядок: ScTypeID «%1» не є цілим числом",
                text(f[3])};
    if (!types.contains(out.typeId))
        return {u"ScTypeID %1 is no type of the school-type file", u"ScTypeID %1 не є типом файлу типів закладів",
                out.typeId};
    out.participants = toInt(f[4], ok);
    if (!ok)
        return {u"malformed line: C \"%1\" is not an integer", u"хибний рядок: C «%1» не є цілим числом", text(f[4])};
    // This also keeps zero out of the later arithmetic, where the district's participants are what
    // each share is taken of.
    if (out.participants < 1)
        return {u"C is %1; a school has at least 1 participant",
                u"C дорівнює %1, а в закладі має бути хоча б 1 учасник", out.participants};

    std::int64_t sum = 0;
    for (int k = 0; k < kBands; ++k) {
        const QByteArrayView field = f[5 + k];
        const auto value = Decimal4::parse(QUtf8StringView(field.data(), field.size()));
        if (!value || value->units() < 0 || value->units() > kMillion)
            return {u"malformed line: C%1Per \"%2\" is not a percentage with at most four decimals",
                    u"хибний рядок: C%1Per «%2» не є відсотком з не більш ніж чотирма знаками після коми", k + 1,
                    text(field)};
        // The count of participants the rounded share stands for: units × C / 10^6.
        const std::int64_t scaled = value->units() * out.participants;
        // Adding half a million before dividing rounds to the nearest whole participant. With C =
        // 81 and a share of 12.3457, scaled is 123457 × 81 = 10,000,017 and the count is 10.
        const std::int64_t count = (scaled + kMillion / 2) / kMillion;
        // The result may lie at most a hundredth of a participant from a whole number. The example
        // above is off by 17 against a limit of 10,000, while 12.5000 of 81 gives 10.125
        // participants and is refused. Four-decimal rounding shifts the product by up to C / 2, so
        // correctly rounded shares stay within the limit up to C = 20,000.
        if (std::abs(scaled - count * kMillion) > kMillion / 100)
            return {u"C%1Per %2 of C = %3 is %4 participants, not a whole number",
                    u"C%1Per %2 від C = %3 дає %4 учасників, а не ціле число",
                    k + 1,
                    text(field),
                    out.participants,
                    QString::number(static_cast<double>(scaled) / kMillion, 'f', 4)};
        out.percentUnits[static_cast<std::size_t>(k)] = value->units();
        out.counts[static_cast<std::size_t>(k)] = count;
        sum += count;
    }
    // Bands can each be whole and still not cover the school: with C = 3, two shares of 33.3333
    // and the rest zero give 2 participants, not 3.
    if (sum != out.participants)
        return {u"the band counts recovered from the percentages add up to %1, not C = %2",
                u"кількості учасників, відновлені з відсотків, дають разом %1, а не C = %2", sum, out.participants};
    return {};
}

void writeBcd(TableStreamWriter& w, const BcdDigits& d)
{
    w.writeBcd(d.value, d.precision, d.scale);
}

QByteArray territoryStream(const TerritoryTable& territories)
{
    TableStreamWriter w;
    w.addField("ID", TableStream::String, 10);
    w.addField("ParentID", TableStream::String, 10);
    w.addField("TerName", TableStream::String, TerritoryTable::kMaxNameLength);
    for (const auto& t : territories.territories()) {
        w.writeText(t.id);
        // A territory without a parent gets a null field rather than an empty string.
        if (t.parentId.isEmpty())
            w.writeNull();
        else
            w.writeText(t.parentId);
        w.writeText(t.name);
    }
    return w.bytes();
}

QByteArray schoolTypeStream(const SchoolTypeTable& types)
{
    TableStreamWriter w;
    w.addField("TypeID", TableStream::Integer, 4);
    w.addField("TypeName", TableStream::String, SchoolTypeTable::kMaxNameLength);
    for (const auto& t : types.types()) {
        w.writeInteger(t.id);
        w.writeText(t.name);
    }
    return w.bytes();
}

// What a school-level record takes besides its name: ID and ParentID of ten
// characters, the name's own length, ScTypeID, ten decimals and C.
constexpr qsizetype kSchoolRecordBytes =
    2 * (1 + 4 + 10) + (1 + 4) + (1 + 4) + kBands * (1 + TableStream::kBcdSize) + (1 + 4);

// The writes must follow the field order ResultStreamLayout declares: ID, ParentID, name, type,
// the bands, then C. The name was encoded to Windows-1251 by checkRow and is written as those
// bytes.
void writeSchool(TableStreamWriter& w, const SchoolRecord& s)
{
    w.writeText(s.district->id);
    w.writeText(s.district->parentId);
    w.writeCp1251(s.name);
    w.writeInteger(s.typeId);
    for (std::int64_t units : s.percentUnits)
        writeBcd(w, BcdDigits::fixedFour(units));
    w.writeInteger(s.participants);
}

// Shares are computed from the summed counts, not averaged over schools: 1 of 10 and 9 of 30
// participants give 10 of 40, or 25 %, where the mean of the two percentages would be 20 %. The
// district's own name takes the place of the school name.
QByteArray districtStream(const std::vector<DistrictRecord>& districts)
{
    TableStreamWriter w;
    ResultStreamLayout::declare(w, ResultStreamLayout::Level::District);
    for (const DistrictRecord& d : districts) {
        w.writeText(d.territory->id);
        w.writeText(d.territory->parentId);
        w.writeText(d.territory->name);
        w.writeInteger(d.typeId);
        for (std::int64_t count : d.counts)
            writeBcd(w, BcdDigits::share(count, d.participants));
        // The narrowing loses nothing, because packSubject refuses a sum above the 32-bit maximum.
        w.writeInteger(static_cast<std::int32_t>(d.participants));
    }
    return w.bytes();
}

}  // namespace

namespace {

// One subject's two streams, or why its result file is refused.
struct SubjectStreams
{
    // Stays false until both streams are complete, so every early return counts as a refusal
    // explained by the error below.
    bool packed = false;
    InputError error;
    ResultPacker::Stream school;
    ResultPacker::Stream district;
};

// Runs on several threads at once: it builds everything in locals and shares only the two tables,
// which it takes as const.
SubjectStreams packSubject(const SubjectTarget& subject, const QString& resultsDir, const TerritoryTable& territories,
                           const SchoolTypeTable& types)
{
    SubjectStreams out;
    const QString path = QDir(resultsDir).filePath(QLatin1String(subject.code) + QStringLiteral(".tsv"));
    const auto file = TsvFile::read(path, ResultRow::header(), out.error);
    if (!file)
        return out;
    // Each school's record is written as soon as its line is checked; a
    // fault further on drops the whole stream.
    TableStreamWriter school;
    ResultStreamLayout::declare(school, ResultStreamLayout::Level::School);
    // Only a capacity estimate: the fixed bytes of each record, plus the size of the file as room
    // for the names.
    school.reserve(static_cast<qsizetype>(file->rows().size()) * kSchoolRecordBytes + file->byteSize());
    // By district, then type: the territories are held in code order, so
    // the districts' places among them order the map by code.
    std::map<std::pair<const TerritoryTable::Territory*, int>, DistrictRecord> districts;
    // Saves a map search while lines of one district and type follow each other. Inserting into a
    // std::map does not move its other elements, so the pointer stays valid.
    DistrictRecord* current = nullptr;
    DistrictLookup lookup(territories);
    SchoolRecord record;
    for (const TsvFile::Row& line : file->rows()) {
        const InputReason reason = checkRow(line.fields(), lookup, types, record);
        if (!reason.isEmpty()) {
            out.error = {path, line.line, reason};
            return out;
        }
        if (!current || current->territory != record.district || current->typeId != record.typeId) {
            // Finds the pair's earlier record or creates a zeroed one, so lines of a pair may also
            // stand apart in the file.
            current = &districts[{record.district, record.typeId}];
            current->territory = record.district;
            current->typeId = record.typeId;
        }
        current->participants += record.participants;
        // Tested after each line, so the error names the line at which the total went over.
        if (current->participants > std::numeric_limits<std::int32_t>::max()) {
            out.error = {path,
                         line.line,
                         {u"the participants of district %1 exceed a 32-bit count",
                          u"учасників району %1 більше, ніж уміщує 32-бітове число", record.district->id}};
            return out;
        }
        for (std::size_t k = 0; k < kBands; ++k)
            current->counts[k] += record.counts[k];
        writeSchool(school, record);
    }
    std::vector<DistrictRecord> districtRows;
    districtRows.reserve(districts.size());
    for (auto& [key, d] : districts)
        districtRows.push_back(d);
    out.school = {QLatin1String(subject.schoolStream), school.bytes()};
    out.district = {QLatin1String(subject.districtStream), districtStream(districtRows)};
    out.packed = true;
    return out;
}

}  // namespace

std::optional<std::vector<ResultPacker::Stream>> ResultPacker::pack(const Sources& sources, InputError& error)
{
    const auto territories = TerritoryTable::read(sources.territories, error);
    if (!territories)
        return std::nullopt;
    const auto types = SchoolTypeTable::read(sources.schoolTypes, error);
    if (!types)
        return std::nullopt;

    // The subjects are packed at once, a few threads taking the next one in
    // turn; the fault reported is still the first in subject order.
    std::vector<SubjectStreams> subjects(kSubjects.size());
    // fetch_add hands each index to one thread only, and the vector keeps its size while they run,
    // so the slots need no lock.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t s; (s = next.fetch_add(1)) < subjects.size();)
            subjects[s] = packSubject(kSubjects[s], sources.resultsDir, *territories, *types);
    };
    // The calling thread works too, hence the minus one: 4 hardware threads mean 3 helpers.
    // hardware_concurrency may return 0 when it does not know, which clamps to 1 and leaves no
    // helpers.
    const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < helpers; ++t)
        threads.emplace_back(work);
    work();
    // The slots may be read only after every helper has finished writing them.
    for (std::thread& t : threads)
        t.join();

    std::vector<Stream> streams;
    streams.push_back({QStringLiteral("MDREGIONS"), territoryStream(*territories)});
    streams.push_back({QStringLiteral("MDSCTYPE"), schoolTypeStream(*types)});
    for (SubjectStreams& s : subjects) {
        if (!s.packed) {
            error = s.error;
            return std::nullopt;
        }
        streams.push_back(std::move(s.school));
    }
    // A second loop, because all school-level streams come before the first district-level one.
    for (SubjectStreams& s : subjects)
        streams.push_back(std::move(s.district));
    return streams;
}

bool ResultPacker::write(const std::vector<Stream>& streams, const QString& outDir, QString& error)
{
    FileSetCommit set(outDir);
    error = set.open();
    // An empty error string means success here. The first failure ends the loop and skips the
    // commit.
    for (std::size_t i = 0; i < streams.size() && error.isEmpty(); ++i)
        error = set.add(streams[i].name, streams[i].bytes);
    if (error.isEmpty())
        error = set.commit();
    return error.isEmpty();
}

std::optional<ResultPacker::Stream> ResultPacker::setMark(const Sources& sources, InputError& error)
{
    const std::optional<QByteArray> name = ResultSetMark::read(sources.resultsDir, error);
    if (!name)
        return std::nullopt;
    // The mark is written out even when the source folder has none, so that a default of real
    // becomes explicit in the packed set.
    return Stream{QLatin1String(ResultSetMark::kFileName), ResultSetMark::fileBytes(*name)};
}

bool ResultPacker::packInto(const Sources& sources, const QString& outDir, QString& error)
{
    InputError inputError;
    auto streams = pack(sources, inputError);
    // The mark is read only after a successful pack; otherwise its own error could replace the
    // fault already held in inputError.
    const auto mark = streams ? setMark(sources, inputError) : std::nullopt;
    if (!streams || !mark) {
        error = inputError.toString();
        return false;
    }
    streams->push_back(*mark);
    return write(*streams, outDir, error);
}

}  // namespace datagen
