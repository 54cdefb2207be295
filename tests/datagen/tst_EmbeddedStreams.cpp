/*
 * Tests the result tables embedded in the executable as Qt resources, from raw bytes up to their
 * figures. It checks that they are stored uncompressed, that a synthetic build embeds just what
 * the synthesizer and packer produce again, that they load into TMemTable with the expected record
 * counts, and that district rows follow from school rows. The tests share no state, and all of
 * them read the streams through resourceBytes().
 */
#include "ResultPacker.h"
#include "ResultSynthesizer.h"
#include "SettlementTable.h"
#include "SourceData.h"
#include "SubjectTargets.h"
#include "TerritoryTable.h"

#include "FieldDef.h"
#include "ResultFields.h"
#include "TMemTable.h"

#include <QResource>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace {

// The view outlives the local QResource because it points at data compiled into the executable,
// not at a copy. An unknown name gives an empty view.
QByteArrayView resourceBytes(const QString& name)
{
    const QResource r(QStringLiteral(":/tables/") + name);
    return QByteArrayView(reinterpret_cast<const char*>(r.data()), r.size());
}

}  // namespace

class tst_EmbeddedStreams final : public QObject
{
    Q_OBJECT

private slots:
    void uncompressedInPlace();
    void sameAsSynthesisedAndPacked();
    void recordCounts();
    void districtRowsAggregateSchoolRows();
};

void tst_EmbeddedStreams::uncompressedInPlace()
{
    for (const char* name : {"MDREGIONS", "MDSCTYPE", "MDUKR", "MDUKR_A", "MDENG", "MDSPA_A"}) {
        const QResource a(QStringLiteral(":/tables/") + QLatin1String(name));
        QVERIFY2(a.isValid(), name);
        // data() returns the stored bytes as they are, so a compressed entry would reach TMemTable
        // still packed.
        QCOMPARE(a.compressionAlgorithm(), QResource::NoCompression);
        QVERIFY(a.size() > 15);
        // The bytes are the executable's own: every look-up points at the same place.
        QCOMPARE(QResource(QStringLiteral(":/tables/") + QLatin1String(name)).data(), a.data());
        // The length is passed explicitly: three letters and eight raw bytes make 11.
        QVERIFY(
            resourceBytes(QLatin1String(name)).startsWith(QByteArrayView("Ver\x8F\xC2\xF5\x28\x5C\x8F\xFE\x3F", 11)));
    }
}

// Runs the whole chain again, from source data through result files to packed streams, so a change
// in any step without a rebuilt resource shows up as a byte difference.
void tst_EmbeddedStreams::sameAsSynthesisedAndPacked()
{
#ifndef VERK_EMBEDDED_SYNTHETIC
    QSKIP("the build embeds real result files");
#else
    datagen::InputError error;
    const QString data = QStringLiteral(VERK_SOURCE_DATA_DIR);
    const auto territories = datagen::TerritoryTable::read(datagen::SourceData::territories(data), error);
    const auto settlements = datagen::SettlementTable::read(datagen::SourceData::settlements(data), error);
    // Both results are dereferenced below; a failed QVERIFY returns from the test first.
    QVERIFY(territories && settlements);
    // Holds the synthesized files that pack() reads back, and deletes them when the test ends.
    QTemporaryDir dir;
    QString writeError;
    QVERIFY(datagen::ResultSynthesizer::writeFiles(datagen::ResultSynthesizer::synthesize(*territories, *settlements),
                                                   dir.path(), writeError));
    const auto streams = datagen::ResultPacker::pack(
        {datagen::SourceData::territories(data), datagen::SourceData::schoolTypes(data), dir.path()}, error);
    QVERIFY2(streams, qPrintable(error.toString()));
    QCOMPARE(streams->size(), std::size_t(28));
    qint64 total = 0;
    for (const auto& s : *streams) {
        QVERIFY2(resourceBytes(s.name) == QByteArrayView(s.bytes), qPrintable(s.name));
        total += s.bytes.size();
    }
    qInfo("28 embedded tables, %lld bytes", static_cast<long long>(total));
#endif
}

void tst_EmbeddedStreams::recordCounts()
{
    TMemTable regions(QStringLiteral("mdRegions"),
                      {FieldDef::text(QStringLiteral("ID"), 10), FieldDef::text(QStringLiteral("ParentID"), 10),
                       FieldDef::text(QStringLiteral("TerName"), 150)});
    regions.LoadFromStream(resourceBytes(QStringLiteral("MDREGIONS")));
    QCOMPARE(regions.recordCount(), 787);
    TMemTable types(QStringLiteral("mdSCType"),
                    {FieldDef::integer(QStringLiteral("TypeID")), FieldDef::text(QStringLiteral("TypeName"), 70)});
    types.LoadFromStream(resourceBytes(QStringLiteral("MDSCTYPE")));
    QCOMPARE(types.recordCount(), 14);
    // Stream names and expected counts come from the same kSubjects entry, so a new subject is
    // covered without a change here.
    for (const auto& s : datagen::kSubjects) {
        TMemTable school(QLatin1String(s.schoolStream), resultFields(255));
        school.LoadFromStream(resourceBytes(QLatin1String(s.schoolStream)));
        QCOMPARE(school.recordCount(), s.schoolRecords);
        TMemTable district(QLatin1String(s.districtStream), resultFields(100));
        district.LoadFromStream(resourceBytes(QLatin1String(s.districtStream)));
        QCOMPARE(district.recordCount(), s.districtRecords);
    }
}

// Each district row: C the sum of its schools' C, each share the reading of
// the sum of the schools' whole band counts over that sum, cut to 12 places.
void tst_EmbeddedStreams::districtRowsAggregateSchoolRows()
{
    for (const auto& s : datagen::kSubjects) {
        TMemTable school(QLatin1String(s.schoolStream), resultFields(255));
        school.LoadFromStream(resourceBytes(QLatin1String(s.schoolStream)));
        TMemTable district(QLatin1String(s.districtStream), resultFields(100));
        district.LoadFromStream(resourceBytes(QLatin1String(s.districtStream)));
        const int c = school.fieldIndex(u"C");
        struct Sum
        {
            std::int64_t participants = 0;
            // Zero-initialised, so the first school of a group can be added straight to the entry
            // that operator[] creates.
            std::array<std::int64_t, 10> counts{};
        };
        // Keyed by columns 0 and 3. The map iterates in sorted key order, and the district rows
        // are compared by position, so they must be stored in that order too.
        std::map<std::pair<QString, int>, Sum> sums;
        for (int r = 0; r < school.recordCount(); ++r) {
            Sum& sum = sums[{school.text(r, 0).toString(), school.integer(r, 3)}];
            const std::int64_t participants = school.integer(r, c);
            sum.participants += participants;
            // Gets the whole count back from a share in ten-thousandths of a percent; adding half
            // the divisor rounds to the nearest. For 3 of 46 the share is 65217 units: 65217 * 46
            // = 2999982, which plain division would cut to 2 and this makes 3.
            for (int k = 0; k < 10; ++k)
                sum.counts[std::size_t(k)] += (school.decimal(r, 4 + k).units() * participants + 500000) / 1000000;
        }
        // Comes before the loop so that r cannot run past the last district row.
        QCOMPARE(district.recordCount(), int(sums.size()));
        int r = 0;
        for (const auto& [key, sum] : sums) {
            QCOMPARE(district.text(r, 0).toString(), key.first);
            QCOMPARE(district.integer(r, 3), key.second);
            QCOMPARE(std::int64_t(district.integer(r, c)), sum.participants);
            for (int k = 0; k < 10; ++k) {
                // 12 decimals, then read to four: up only when past the half.
                const std::int64_t twelve = sum.counts[std::size_t(k)] * 100000000000000LL / sum.participants;
                // An exact half stays down: 5 of 128 is 3906250000000, whose remainder is just
                // 50000000, so 39062 is expected and not 39063.
                const std::int64_t expected = twelve / 100000000 + (twelve % 100000000 > 50000000 ? 1 : 0);
                QCOMPARE(district.decimal(r, 4 + k).units(), expected);
            }
            ++r;
        }
    }
}

QTEST_GUILESS_MAIN(tst_EmbeddedStreams)
#include "tst_EmbeddedStreams.moc"
