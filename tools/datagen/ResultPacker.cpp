#include "ResultPacker.h"

#include "BcdDigits.h"
#include "NameText.h"
#include "ResultRow.h"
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

#include <array>
#include <cstdlib>
#include <limits>
#include <map>

namespace datagen {

namespace {

constexpr int kMaxSchoolNameLength = ResultStreamLayout::kSchoolNameSize;
constexpr std::int64_t kMillion = 1000000;  // 100 % in ten-thousandths

struct SchoolRecord
{
    ResultRow row;
    std::array<std::int64_t, kBands> counts{};
};

struct DistrictRecord
{
    const TerritoryTable::Territory* territory = nullptr;
    int typeId = 0;
    std::int64_t participants = 0;
    std::array<std::int64_t, kBands> counts{};
};

// Checks one line of a result file and recovers the band counts behind its
// rounded percentages. Empty reason: the line is sound.
QString checkRow(const TsvFile::Row& line, const TerritoryTable& territories, const SchoolTypeTable& types,
                 SchoolRecord& out)
{
    const QStringList& f = line.fields;
    ResultRow& row = out.row;
    row.id = f[0];
    row.parentId = f[1];
    row.name = f[2];
    const TerritoryTable::Territory* district = territories.find(row.id);
    if (!district || district->level != 2)
        return QStringLiteral("ID \"%1\" is no district or city of the territory file").arg(row.id);
    if (row.parentId != district->parentId)
        return QStringLiteral("ParentID \"%1\" is not the region %2 of district %3")
            .arg(row.parentId, district->parentId, row.id);
    if (row.name.isEmpty())
        return QStringLiteral("SCName is empty");
    if (row.name.size() > kMaxSchoolNameLength)
        return QStringLiteral("SCName has %1 characters, more than %2").arg(row.name.size()).arg(kMaxSchoolNameLength);
    if (const QString problem = NameText::problem(u"SCName", row.name); !problem.isEmpty())
        return problem;
    bool ok = false;
    row.typeId = f[3].toInt(&ok);
    if (!ok)
        return QStringLiteral("malformed line: ScTypeID \"%1\" is not an integer").arg(f[3]);
    if (!types.contains(row.typeId))
        return QStringLiteral("ScTypeID %1 is no type of the school-type file").arg(row.typeId);
    row.participants = f[4].toInt(&ok);
    if (!ok)
        return QStringLiteral("malformed line: C \"%1\" is not an integer").arg(f[4]);
    if (row.participants < 1)
        return QStringLiteral("C is %1; a school has at least 1 participant").arg(row.participants);

    std::int64_t sum = 0;
    for (int k = 0; k < kBands; ++k) {
        const QString& text = f[5 + k];
        const auto value = Decimal4::parse(text);
        if (!value || value->units() < 0 || value->units() > kMillion)
            return QStringLiteral("malformed line: C%1Per \"%2\" is not a percentage with at most four decimals")
                .arg(QString::number(k + 1), text);
        // The count of participants the rounded share stands for: units × C / 10^6.
        const std::int64_t scaled = value->units() * row.participants;
        const std::int64_t count = (scaled + kMillion / 2) / kMillion;
        if (std::abs(scaled - count * kMillion) > kMillion / 100)
            return QStringLiteral("C%1Per %2 of C = %3 is %4 participants, not a whole number")
                .arg(QString::number(k + 1), text, QString::number(row.participants),
                     QString::number(static_cast<double>(scaled) / kMillion, 'f', 4));
        row.percentUnits[static_cast<std::size_t>(k)] = value->units();
        out.counts[static_cast<std::size_t>(k)] = count;
        sum += count;
    }
    if (sum != row.participants)
        return QStringLiteral("the band counts recovered from the percentages add up to %1, not C = %2")
            .arg(sum)
            .arg(row.participants);
    return {};
}

QByteArray territoryStream(const TerritoryTable& territories)
{
    TableStreamWriter w;
    w.addField("ID", TableStream::String, 10);
    w.addField("ParentID", TableStream::String, 10);
    w.addField("TerName", TableStream::String, TerritoryTable::kMaxNameLength);
    for (const auto& t : territories.territories()) {
        w.writeText(t.id);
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

QByteArray schoolStream(const std::vector<SchoolRecord>& schools)
{
    TableStreamWriter w;
    ResultStreamLayout::declare(w, ResultStreamLayout::Level::School);
    for (const SchoolRecord& s : schools) {
        w.writeText(s.row.id);
        w.writeText(s.row.parentId);
        w.writeText(s.row.name);
        w.writeInteger(s.row.typeId);
        for (std::int64_t units : s.row.percentUnits) {
            const BcdDigits d = BcdDigits::fixedFour(units);
            w.writeBcd(d.digits, d.scale);
        }
        w.writeInteger(s.row.participants);
    }
    return w.bytes();
}

QByteArray districtStream(const std::vector<DistrictRecord>& districts)
{
    TableStreamWriter w;
    ResultStreamLayout::declare(w, ResultStreamLayout::Level::District);
    for (const DistrictRecord& d : districts) {
        w.writeText(d.territory->id);
        w.writeText(d.territory->parentId);
        w.writeText(d.territory->name);
        w.writeInteger(d.typeId);
        for (std::int64_t count : d.counts) {
            const BcdDigits b = BcdDigits::share(count, d.participants);
            w.writeBcd(b.digits, b.scale);
        }
        w.writeInteger(static_cast<std::int32_t>(d.participants));
    }
    return w.bytes();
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

    std::vector<Stream> streams;
    streams.push_back({QStringLiteral("MDREGIONS"), territoryStream(*territories)});
    streams.push_back({QStringLiteral("MDSCTYPE"), schoolTypeStream(*types)});
    std::vector<Stream> districtStreams;

    for (const SubjectTarget& subject : kSubjects) {
        const QString path = QDir(sources.resultsDir).filePath(QLatin1String(subject.code) + QStringLiteral(".tsv"));
        const auto file = TsvFile::read(path, ResultRow::header(), error);
        if (!file)
            return std::nullopt;
        std::vector<SchoolRecord> schools;
        schools.reserve(file->rows().size());
        std::map<std::pair<QString, int>, DistrictRecord> districts;  // by code, then type
        for (const TsvFile::Row& line : file->rows()) {
            SchoolRecord record;
            const QString reason = checkRow(line, *territories, *types, record);
            if (!reason.isEmpty()) {
                error = {path, line.line, reason};
                return std::nullopt;
            }
            DistrictRecord& d = districts[{record.row.id, record.row.typeId}];
            d.territory = territories->find(record.row.id);
            d.typeId = record.row.typeId;
            d.participants += record.row.participants;
            if (d.participants > std::numeric_limits<std::int32_t>::max()) {
                error = {path, line.line,
                         QStringLiteral("the participants of district %1 exceed a 32-bit count").arg(record.row.id)};
                return std::nullopt;
            }
            for (std::size_t k = 0; k < kBands; ++k)
                d.counts[k] += record.counts[k];
            schools.push_back(std::move(record));
        }
        std::vector<DistrictRecord> districtRows;
        districtRows.reserve(districts.size());
        for (auto& [key, d] : districts)
            districtRows.push_back(d);
        streams.push_back({QLatin1String(subject.schoolStream), schoolStream(schools)});
        districtStreams.push_back({QLatin1String(subject.districtStream), districtStream(districtRows)});
    }
    for (Stream& s : districtStreams)
        streams.push_back(std::move(s));
    return streams;
}

bool ResultPacker::write(const std::vector<Stream>& streams, const QString& outDir, QString& error)
{
    FileSetCommit set(outDir);
    error = set.open();
    for (std::size_t i = 0; i < streams.size() && error.isEmpty(); ++i)
        error = set.add(streams[i].name, streams[i].bytes);
    if (error.isEmpty())
        error = set.commit();
    return error.isEmpty();
}

bool ResultPacker::packInto(const Sources& sources, const QString& outDir, QString& error)
{
    InputError inputError;
    const auto streams = pack(sources, inputError);
    if (!streams) {
        error = inputError.toString();
        return false;
    }
    return write(*streams, outDir, error);
}

}  // namespace datagen
