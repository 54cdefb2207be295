/*
 * Checks ResultSynthesizer, which makes up the school results of each subject from the source
 * territories and settlements. initTestCase reads both tables and synthesizes one set of rows,
 * which the other tests share and only read. They check that the written bytes are repeatable,
 * that ResultPacker accepts the files, and that counts, shares, names and score distributions keep
 * to the set targets. The files and kSubjects run in parallel, so an index into one serves for the
 * other.
 */
#include "FileBytes.h"
#include "NameText.h"
#include "ResultPacker.h"
#include "ResultSynthesizer.h"
#include "SettlementTable.h"
#include "SourceData.h"
#include "SubjectTargets.h"
#include "TerritoryTable.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using datagen::ResultRow;
using datagen::ResultSynthesizer;

namespace {

// The participants of each band, recovered from the rounded shares.
std::array<std::int64_t, 10> bandCounts(const ResultRow& row)
{
    // Shares are held in units of a ten-thousandth of a percent, so 1000000 is the whole, and
    // adding 500000 rounds to the nearest participant. For 416667 units of 12 participants,
    // 5000004 + 500000 divided by 1000000 gives 5.
    std::array<std::int64_t, 10> counts{};
    for (std::size_t k = 0; k < 10; ++k)
        counts[k] = (row.percentUnits[k] * row.participants + 500000) / 1000000;
    return counts;
}

}  // namespace

class tst_ResultSynthesizer final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameBytesOnEveryRun();
    void sameBytesUnderAnyCompiler();
    void packsWhatItWrites();
    void recordCounts();
    void districtsAndTypes();
    void participantsAndShares();
    void names();
    void plausibleResults();

private:
    // Reading can fail, hence the optionals. Qt Test runs no test after a failed initTestCase, so
    // the tests use the values without checking them again.
    std::optional<datagen::TerritoryTable> m_territories;
    std::optional<datagen::SettlementTable> m_settlements;
    // The outer index is the subject's place in kSubjects, and the inner vector holds that
    // subject's schools.
    std::vector<std::vector<ResultRow>> m_files;
};

void tst_ResultSynthesizer::initTestCase()
{
    datagen::InputError error;
    const QString data = QStringLiteral(VERK_SOURCE_DATA_DIR);
    m_territories = datagen::TerritoryTable::read(datagen::SourceData::territories(data), error);
    QVERIFY2(m_territories, qPrintable(error.toString()));
    m_settlements = datagen::SettlementTable::read(datagen::SourceData::settlements(data), error);
    QVERIFY2(m_settlements, qPrintable(error.toString()));
    m_files = ResultSynthesizer::synthesize(*m_territories, *m_settlements);
    QCOMPARE(m_files.size(), datagen::kSubjects.size());
}

// Three sets are written: the shared rows, a fresh synthesis with the same arguments, and one with
// 7 as its extra argument. The first two must agree byte for byte, which rules out any dependence
// on state left by an earlier run.
void tst_ResultSynthesizer::sameBytesOnEveryRun()
{
    QTemporaryDir a, b, c;
    QString error;
    QVERIFY(ResultSynthesizer::writeFiles(m_files, a.path(), error));
    QVERIFY(
        ResultSynthesizer::writeFiles(ResultSynthesizer::synthesize(*m_territories, *m_settlements), b.path(), error));
    QVERIFY(ResultSynthesizer::writeFiles(ResultSynthesizer::synthesize(*m_territories, *m_settlements, 7), c.path(),
                                          error));
    // Counted over the loop and compared at the end, because the other seed must change the file
    // of each subject and not just some of them.
    int differentSeedDiffers = 0;
    for (const auto& s : datagen::kSubjects) {
        const QString name = QLatin1String(s.code) + QStringLiteral(".tsv");
        const QByteArray first = fileBytes(QDir(a.path()).filePath(name));
        QVERIFY(first.startsWith("ID\tParentID\tSCName\tScTypeID\tC\tC1Per\tC2Per"));
        QCOMPARE(first, fileBytes(QDir(b.path()).filePath(name)));
        differentSeedDiffers += first != fileBytes(QDir(c.path()).filePath(name)) ? 1 : 0;
    }
    QCOMPARE(differentSeedDiffers, int(datagen::kSubjects.size()));
}

// The synthesized set is part of what the build embeds: the same source
// files give the same bytes whichever compiler built the synthesizer. The
// digest covers the 13 files in catalogue order, then the mark SET.
void tst_ResultSynthesizer::sameBytesUnderAnyCompiler()
{
    QTemporaryDir dir;
    QString error;
    QVERIFY(ResultSynthesizer::writeFiles(m_files, dir.path(), error));
    QCryptographicHash sha(QCryptographicHash::Sha256);
    for (const auto& s : datagen::kSubjects)
        sha.addData(fileBytes(QDir(dir.path()).filePath(QLatin1String(s.code) + QStringLiteral(".tsv"))));
    // The mark is compared in plain text before it enters the digest, so a wrong mark shows up as
    // such and not only as a different hash.
    QCOMPARE(fileBytes(QDir(dir.path()).filePath(QStringLiteral("SET"))), QByteArray("synthetic\n"));
    sha.addData(fileBytes(QDir(dir.path()).filePath(QStringLiteral("SET"))));
    // Any change to the source tables, the synthesis or the written format changes this value, so
    // a deliberate change needs a new digest here.
    QCOMPARE(sha.result().toHex(), QByteArray("5419f44826beedfebb919db3e19844569315a808d6280080cd54be549e4b9a1c"));
}

void tst_ResultSynthesizer::packsWhatItWrites()
{
    QTemporaryDir dir;
    QString writeError;
    QVERIFY(ResultSynthesizer::writeFiles(m_files, dir.path(), writeError));
    datagen::InputError error;
    const QString data = QStringLiteral(VERK_SOURCE_DATA_DIR);
    const auto streams = datagen::ResultPacker::pack(
        {datagen::SourceData::territories(data), datagen::SourceData::schoolTypes(data), dir.path()}, error);
    QVERIFY2(streams, qPrintable(error.toString()));
    // Two reference tables, plus a school stream and a district stream for each of the 13
    // subjects: 2 + 2 * 13 = 28.
    QCOMPARE(streams->size(), std::size_t(28));
}

// A pair of district and type stands for one row of the packed district table, so counting
// distinct pairs checks the size of that table without packing.
void tst_ResultSynthesizer::recordCounts()
{
    for (std::size_t s = 0; s < m_files.size(); ++s) {
        const auto& target = datagen::kSubjects[s];
        QSet<QString> pairs;
        for (const ResultRow& r : m_files[s])
            pairs.insert(r.id + QLatin1Char('/') + QString::number(r.typeId));
        QVERIFY2(int(m_files[s].size()) == target.schoolRecords, target.code);
        QVERIFY2(int(pairs.size()) == target.districtRecords, target.code);
    }
}

void tst_ResultSynthesizer::districtsAndTypes()
{
    const QSet<int> types = {1, 3, 5, 8, 9, 10};
    for (std::size_t s = 0; s < m_files.size(); ++s) {
        QHash<QString, int> perDistrict;
        QSet<QString> namesInDistrict;
        for (const ResultRow& r : m_files[s]) {
            // Two schools of one district never share a name.
            const QString key = r.id + QLatin1Char('/') + r.name;
            QVERIFY2(!namesInDistrict.contains(key), qPrintable(key));
            namesInDistrict.insert(key);
            const auto* t = m_territories->find(r.id);
            QVERIFY(t);
            // Level 2 holds the districts and cities, the only territories for which ResultPacker
            // accepts results.
            QCOMPARE(t->level, 2);
            QCOMPARE(r.parentId, t->parentId);
            QVERIFY2(types.contains(r.typeId), qPrintable(QString::number(r.typeId)));
            ++perDistrict[r.id];
        }
        // The limit applies within one subject and counts a district's schools of all types
        // together.
        for (int n : perDistrict)
            QVERIFY(n <= datagen::kMaxSchoolsPerDistrict);
    }
}

void tst_ResultSynthesizer::participantsAndShares()
{
    int largest = 0;
    for (std::size_t s = 0; s < m_files.size(); ++s) {
        // Summed by district and type, as the packer merges them, and started afresh for each
        // subject.
        std::map<std::pair<QString, int>, int> district;
        for (const ResultRow& r : m_files[s]) {
            QVERIFY(r.participants >= 1);
            district[{r.id, r.typeId}] += r.participants;
            // Shares of whole participants: the recovered counts add up to C
            // and give back the very same rounded shares.
            const auto counts = bandCounts(r);
            std::int64_t participants = 0, units = 0;
            for (std::size_t k = 0; k < 10; ++k) {
                participants += counts[k];
                units += r.percentUnits[k];
                // Rounds to the nearest unit in whole numbers by doubling both sides: 5 of 12
                // gives (10000000 + 12) / 24 = 416667. Working without floating point keeps the
                // comparison exact.
                QCOMPARE(r.percentUnits[k],
                         (counts[k] * 2000000 + r.participants) / (2 * std::int64_t(r.participants)));
            }
            QCOMPARE(participants, std::int64_t(r.participants));
            // Each share is rounded separately, so the sum may miss the whole slightly: three
            // equal thirds add up to 999999. Three units either way are allowed.
            QVERIFY2(std::abs(units - 1000000) <= 3, qPrintable(r.name));
        }
        for (const auto& [key, c] : district)
            largest = std::max(largest, c);
    }
    // The largest count must be reached exactly, not merely kept under.
    QCOMPARE(largest, datagen::kLargestDistrictCount);
}

void tst_ResultSynthesizer::names()
{
    // Equal names are kept once across subjects, so a school that appears in several files does
    // not weigh more in the mean length.
    QSet<QString> all;
    for (const auto& file : m_files) {
        for (const ResultRow& r : file)
            all.insert(r.name);
    }
    qint64 total = 0;
    int longest = 0, over128 = 0;
    for (const QString& n : all) {
        const datagen::InputReason problem = datagen::NameText::problem(u"SCName", n);
        QVERIFY2(problem.isEmpty(), qPrintable(problem.english()));
        QVERIFY2(!n.contains(QStringLiteral("  ")) && n == n.trimmed() && n[0].isUpper(), qPrintable(n));
        total += n.size();
        longest = std::max(longest, int(n.size()));
        over128 += n.size() > 128 ? 1 : 0;
    }
    // The longest name is pinned exactly, and it stays below the 255 characters that the packer
    // accepts.
    QCOMPARE(longest, 244);
    const double mean = double(total) / all.size();
    QVERIFY2(mean > 85 && mean < 95, qPrintable(QString::number(mean)));
    QVERIFY2(over128 >= 100 && over128 < 1000, qPrintable(QString::number(over128)));
    // Named after the place and owned by its council: the schools of Барський район.
    int inCentre = 0, rayonSchools = 0;
    // One subject's file is enough here. Its schools of this district must all end in the
    // council's name, with or without the region.
    for (const ResultRow& r : m_files[0]) {
        if (r.id != QStringLiteral("0520200000"))
            continue;
        ++rayonSchools;
        QVERIFY2(r.name.endsWith(QStringLiteral(" Барської районної ради"))
                     || r.name.endsWith(QStringLiteral(" Барської районної ради Вінницької області")),
                 qPrintable(r.name));
        inCentre += r.name.startsWith(QStringLiteral("Барська ")) ? 1 : 0;
    }
    QVERIFY(rayonSchools > 5);
    // Some schools must be named after the centre and some after other places, so neither none nor
    // all may start with Барська.
    QVERIFY(inCentre >= 1 && inCentre < rayonSchools);
}

void tst_ResultSynthesizer::plausibleResults()
{
    // Band shares of all participants of a subject, and of the lyceums and
    // ordinary schools apart.
    auto shares = [&](const char* code, int type) {
        // A type of 0 takes in all schools. Participants are added up, not percentages, so large
        // schools weigh more. With no matching rows the division gives NaN, which fails each
        // comparison below.
        std::array<double, 10> s{};
        double total = 0;
        for (std::size_t i = 0; i < datagen::kSubjects.size(); ++i) {
            if (QLatin1String(datagen::kSubjects[i].code) != QLatin1String(code))
                continue;
            for (const ResultRow& r : m_files[i]) {
                if (type != 0 && r.typeId != type)
                    continue;
                const auto counts = bandCounts(r);
                for (std::size_t k = 0; k < 10; ++k)
                    s[k] += double(counts[k]);
                total += r.participants;
            }
        }
        for (double& v : s)
            v /= total;
        return s;
    };
    for (const char* code : {"UKR", "MAT", "ENG"}) {
        const auto s = shares(code, 0);
        // Indexes start at 0, so these are the second to fifth bands, which must hold over 70
        // percent of the participants.
        QVERIFY2(s[1] + s[2] + s[3] + s[4] > 0.7, code);  // 124 to 172.5
        QVERIFY2(s[8] + s[9] < 0.05, code);               // 195.5 and up
        QVERIFY2(s[9] < s[8] && s[9] < 0.005, code);      // a full 200 is rare
    }
    const auto lyceums = shares("MAT", 9);
    const auto ordinary = shares("MAT", 1);
    // Lyceums, type 9, must have a larger part of their participants in the sixth to eighth bands
    // than ordinary schools, type 1.
    QVERIFY(lyceums[5] + lyceums[6] + lyceums[7] > ordinary[5] + ordinary[6] + ordinary[7]);

    QSet<QString> spanishRegions;
    // The fixed index depends on the order of kSubjects. The next comparison fails if that order
    // changes, before the wrong subject is judged.
    const auto& spanish = m_files[10];
    QCOMPARE(QLatin1String(datagen::kSubjects[10].code), QLatin1String("SPA"));
    for (const ResultRow& r : spanish)
        spanishRegions.insert(r.parentId);
    QVERIFY(spanishRegions.size() <= 6);
}

QTEST_GUILESS_MAIN(tst_ResultSynthesizer)
#include "tst_ResultSynthesizer.moc"
