/*
 * Checks ResultPacker, which turns tab-separated territories, school types and one results file
 * per subject into binary table streams. Each test builds a Fixture, a small valid set of inputs
 * in a temporary folder, and may then add, replace or remove a file. It packs the set either into
 * memory with pack or into a folder with packInto. Good output is read back through TMemTable or
 * searched for encoded decimals; for refused input the tests check the message and that no output
 * folder appears.
 */
#include "ResultPacker.h"
#include "SubjectTargets.h"

#include "FieldDef.h"
#include "ResultFields.h"
#include "TMemTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using datagen::ResultPacker;

namespace {

const QByteArray kResultHeader =
    "ID\tParentID\tSCName\tScTypeID\tC\tC1Per\tC2Per\tC3Per\tC4Per\tC5Per\tC6Per\tC7Per\tC8Per\tC9Per\tC10Per\n";

QByteArray resultLine(const char* id, const char* parent, const QString& name, int type, int c,
                      const QList<QByteArray>& percents)
{
    // Fields follow the header's order. Shares left out at the end become 0.0000, so {"41.6667",
    // "58.3333"} fills the first two bands and zeroes the other eight. Values go in unchecked,
    // which lets the refusal tests write malformed ones such as 100,0000.
    QByteArray line = QByteArray(id) + '\t' + parent + '\t' + name.toUtf8() + '\t' + QByteArray::number(type) + '\t'
                      + QByteArray::number(c);
    for (int k = 0; k < 10; ++k)
        line += '\t' + (k < percents.size() ? percents[k] : QByteArray("0.0000"));
    return line + '\n';
}

// A country, two regions and three districts; five schools take Ukrainian,
// the other subjects have none.
struct Fixture
{
    // The folder is deleted together with the Fixture, so a test must keep its Fixture alive for
    // as long as it uses paths from it.
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }

    // Opening with WriteOnly alone empties an existing file, so this replaces the whole content.
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    void append(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::Append));
        f.write(bytes);
    }

    // The territories form three levels: the country with an empty parent, its regions, then
    // districts and cities. Results lines may name only the third level.
    Fixture()
    {
        write(QStringLiteral("territories.tsv"), "ID\tParentID\tTerName\n"
                                                 "0000000000\t\tУКРАЇНА\n"
                                                 "0500000000\t0000000000\tВінницька область\n"
                                                 "0510100000\t0500000000\tм.Вінниця\n"
                                                 "0520200000\t0500000000\tБарський район\n"
                                                 "0700000000\t0000000000\tВолинська область\n"
                                                 "0720800000\t0700000000\tКовельський район\n");
        write(QStringLiteral("school-types.tsv"), "TypeID\tTypeName\n1\tсередня загальноосвітня школа\n9\tліцей\n");
        QDir().mkpath(path(QStringLiteral("results")));
        // Subjects without schools still need a file holding the header, because a missing results
        // file makes packing fail.
        for (const auto& s : datagen::kSubjects)
            write(QStringLiteral("results/%1.tsv").arg(QLatin1String(s.code)), kResultHeader);
        // The shares are rounded from whole participants, which the packer has to recover: 41.6667
        // and 58.3333 of 12 are 5 and 7, and 3.9063 and 96.0938 of 128 are 5 and 123. Бар stands
        // before Вінниця, and Вінниця's type 9 before its type 1, so that the sorting of district
        // rows shows.
        append(QStringLiteral("results/UKR.tsv"),
               resultLine("0520200000", "0500000000", QStringLiteral("Барська школа №1"), 1, 12, {"41.6667", "58.3333"})
                   + resultLine("0520200000", "0500000000", QStringLiteral("Барська школа №2"), 1, 4,
                                {"0.0000", "100.0000"})
                   + resultLine("0510100000", "0500000000", QStringLiteral("Вінницький ліцей №7"), 9, 559,
                                {"8.7657", "91.2343"})
                   + resultLine("0510100000", "0500000000", QStringLiteral("Вінницька школа №3"), 1, 128,
                                {"3.9063", "96.0938"})
                   + resultLine("0720800000", "0700000000", QStringLiteral("Ковельська школа"), 1, 12,
                                {"41.6667", "58.3333"}));
    }

    ResultPacker::Sources sources() const
    {
        return {path(QStringLiteral("territories.tsv")), path(QStringLiteral("school-types.tsv")),
                path(QStringLiteral("results"))};
    }
};

// The 34 bytes of a decimal value: precision, scale, then the digits as nibbles.
QByteArray bcdValue(const QByteArray& digits, int scale)
{
    // Two leading bytes leave 32 for digits, two digits to a byte. The digits "3125" with scale 2
    // stand for 31.25 and give the bytes 04 02 31 25, followed by thirty zero bytes.
    QByteArray v(34, '\0');
    v[0] = static_cast<char>(digits.size());
    v[1] = static_cast<char>(scale);
    // Digits at even positions take the high half of a byte and those at odd positions the low
    // half, so the digits read from left to right in a hex dump.
    for (int i = 0; i < digits.size(); ++i)
        v[2 + i / 2] = static_cast<char>(v[2 + i / 2] | ((digits[i] - '0') << (i % 2 == 0 ? 4 : 0)));
    return QByteArray(1, '\1') + v;  // with the presence byte
}

// The name must match exactly, case included. The pointer leads into the caller's vector and is
// valid only while that vector lives unchanged. Callers use the result without a null check, so
// they must ask for a stream that pack produces.
const ResultPacker::Stream* findStream(const std::vector<ResultPacker::Stream>& streams, const QString& name)
{
    for (const auto& s : streams) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

}  // namespace

class tst_ResultPacker final : public QObject
{
    Q_OBJECT

private slots:
    void streamsAndOrder();
    void districtRowsFromWholeCounts();
    void districtRowsGatherLinesApart();
    void schoolRowsAsWritten();
    void refusals_data();
    void refusals();
    void nameAtTheLimitPacks();
    void missingResultFile();
    void setMarkCarried_data();
    void setMarkCarried();
};

// Packs the same inputs twice, to a folder and to memory. The folder shows which files exist; only
// the vector in memory shows the order of the streams.
void tst_ResultPacker::streamsAndOrder()
{
    Fixture fx;
    const QString out = fx.path(QStringLiteral("out"));
    QString error;
    QVERIFY2(ResultPacker::packInto(fx.sources(), out, error), qPrintable(error));
    // The order is the two reference tables, then the school streams of all subjects, then the
    // district streams of all subjects. That is why the subjects are looped over twice instead of
    // adding both streams in one pass.
    QStringList expected = {QStringLiteral("MDREGIONS"), QStringLiteral("MDSCTYPE")};
    for (const auto& s : datagen::kSubjects)
        expected << QLatin1String(s.schoolStream);
    for (const auto& s : datagen::kSubjects)
        expected << QLatin1String(s.districtStream);
    // The listing comes back sorted by name, so a copy is sorted for it and `expected` keeps the
    // packing order for the comparison further down. SET is a file in the folder but not one of
    // the streams.
    QCOMPARE(QDir(out).entryList(QDir::Files, QDir::Name), [&] {
        QStringList e = expected;
        e << QStringLiteral("SET");  // the set's mark: real results, as the folder has none
        e.sort();
        return e;
    }());

    datagen::InputError inputError;
    const auto streams = ResultPacker::pack(fx.sources(), inputError);
    QVERIFY(streams);
    QStringList names;
    for (const auto& s : *streams)
        names << s.name;
    QCOMPARE(names, expected);

    QFile regionsFile(QDir(out).filePath(QStringLiteral("MDREGIONS")));
    QVERIFY(regionsFile.open(QIODevice::ReadOnly));
    const QByteArray regionBytes = regionsFile.readAll();
    QVERIFY(regionBytes.startsWith(QByteArray::fromHex("5665728FC2F5285C8FFE3F03000000")));
    TMemTable regions(QStringLiteral("mdRegions"),
                      {FieldDef::text(QStringLiteral("ID"), 10), FieldDef::text(QStringLiteral("ParentID"), 10),
                       FieldDef::text(QStringLiteral("TerName"), 150)});
    regions.LoadFromStream(regionBytes);
    QCOMPARE(regions.recordCount(), 6);
    QVERIFY(regions.isNull(0, 1));  // the country has no parent
    QCOMPARE(regions.text(3, 2), QStringLiteral("Барський район"));

    TMemTable types(QStringLiteral("mdSCType"),
                    {FieldDef::integer(QStringLiteral("TypeID")), FieldDef::text(QStringLiteral("TypeName"), 70)});
    types.LoadFromStream(findStream(*streams, QStringLiteral("MDSCTYPE"))->bytes);
    QCOMPARE(types.recordCount(), 2);
    // The type number is a stored field and not the row's position: type 9 sits in row 1.
    QCOMPARE(types.integer(1, 0), 9);
    QCOMPARE(types.text(1, 1), QStringLiteral("ліцей"));
    // A subject without schools still gets its two (empty) tables.
    TMemTable spa(QStringLiteral("mdSPA_A"), resultFields(100));
    spa.LoadFromStream(findStream(*streams, QStringLiteral("MDSPA_A"))->bytes);
    QCOMPARE(spa.recordCount(), 0);
}

// The packer merges schools of the same district and type into one row. The two schools of Бар, 12
// and 4 participants, become one row of 16, while the two of Вінниця differ in type and stay
// apart, so five schools give four rows.
void tst_ResultPacker::districtRowsFromWholeCounts()
{
    Fixture fx;
    datagen::InputError error;
    const auto streams = ResultPacker::pack(fx.sources(), error);
    QVERIFY2(streams, qPrintable(error.toString()));
    const QByteArray bytes = findStream(*streams, QStringLiteral("MDUKR_A"))->bytes;

    TMemTable t(QStringLiteral("mdUKR_A"), resultFields(100));
    t.LoadFromStream(bytes);
    QCOMPARE(t.recordCount(), 4);
    struct Row
    {
        const char* id;
        int type;
        int c;
        const char* name;
    };
    // Rows are expected by district code and then by type, which is not the order of the lines in
    // the results file.
    const Row rows[] = {
        {"0510100000", 1, 128, "м.Вінниця"},
        {"0510100000", 9, 559, "м.Вінниця"},
        {"0520200000", 1, 16, "Барський район"},
        {"0720800000", 1, 12, "Ковельський район"},
    };
    // C is looked up by name because its place differs from the text file: in the table, columns 4
    // to 13 hold the ten shares, whereas in a line C comes before them.
    const int c = t.fieldIndex(u"C");
    for (int r = 0; r < 4; ++r) {
        QCOMPARE(t.text(r, 0), QLatin1String(rows[r].id));
        QCOMPARE(t.integer(r, 3), rows[r].type);
        QCOMPARE(t.integer(r, c), rows[r].c);
        QCOMPARE(t.text(r, 2), QString::fromUtf8(rows[r].name));
    }
    QCOMPARE(t.text(3, 1), QStringLiteral("0700000000"));

    // Shares from the recovered whole counts, not from the rounded percentages:
    // Бар 5 + 0 of 16 is 31.25 (the mean of 41.6667 and 0 weighted by C would be 31.250025).
    const QList<QByteArray> expected = {
        bcdValue("390625", 5),
        bcdValue("09609375", 5),  // 5 and 123 of 128
        bcdValue("08765652951699", 12),
        bcdValue("912343470483", 10),  // 49 and 510 of 559
        bcdValue("3125", 2),
        bcdValue("6875", 2),  // 5 and 11 of 16
        bcdValue("41666666666666", 12),
        bcdValue("58333333333333", 12),
    };
    // The expected digits are cut at twelve decimals without rounding, and trailing zeros are
    // dropped: 510 of 559 is 91.234347048300..., stored as 91.2343470483 with scale 10. A leading
    // zero makes the number of digits even, as in 09609375 for 96.09375. The search covers the
    // whole stream, so it proves that a value is present but not in which row.
    for (const QByteArray& value : expected)
        QVERIFY2(bytes.contains(value), value.toHex().constData());
    // Zero has a form of its own, ten zero digits with scale 2, instead of the shortest one.
    QVERIFY(bytes.contains(bcdValue("0000000000", 2)));  // zero
    // Reading back rounds to four decimals. The exact tie 3.90625 gives 3.9062 here, although the
    // school's own line says 3.9063, while 41.66666... goes up to 41.6667.
    QCOMPARE(t.decimal(0, 4).toString(), QStringLiteral("3.9062"));
    QCOMPARE(t.decimal(1, 4).toString(), QStringLiteral("8.7657"));
    QCOMPARE(t.decimal(3, 4).toString(), QStringLiteral("41.6667"));
    QCOMPARE(t.decimal(2, 13).toString(), QStringLiteral("0.0000"));
}

// A district's lines need not stand together: a school of Бар after those
// of Ковель joins Бар's row.
void tst_ResultPacker::districtRowsGatherLinesApart()
{
    Fixture fx;
    // The new school has the district and type of the first two lines, so it must enlarge row 2
    // from 16 to 18 participants and not start a fifth row. One participant falls in each of its
    // two bands.
    fx.append(QStringLiteral("results/UKR.tsv"),
              resultLine("0520200000", "0500000000", QStringLiteral("Барська школа №3"), 1, 2, {"50.0000", "50.0000"}));
    datagen::InputError error;
    const auto streams = ResultPacker::pack(fx.sources(), error);
    QVERIFY2(streams, qPrintable(error.toString()));
    TMemTable t(QStringLiteral("mdUKR_A"), resultFields(100));
    t.LoadFromStream(findStream(*streams, QStringLiteral("MDUKR_A"))->bytes);
    QCOMPARE(t.recordCount(), 4);
    QCOMPARE(t.text(2, 0), QStringLiteral("0520200000"));
    QCOMPARE(t.integer(2, t.fieldIndex(u"C")), 18);
    QCOMPARE(t.decimal(2, 4).toString(), QStringLiteral("33.3333"));  // 5 + 1 of 18
}

// School rows are neither merged nor recomputed: each line keeps its place and the shares exactly
// as written, with four decimals.
void tst_ResultPacker::schoolRowsAsWritten()
{
    Fixture fx;
    datagen::InputError error;
    const auto streams = ResultPacker::pack(fx.sources(), error);
    QVERIFY2(streams, qPrintable(error.toString()));
    const QByteArray bytes = findStream(*streams, QStringLiteral("MDUKR"))->bytes;
    // Code 8, precision 32, scale 4: 41.6667 as 32 digits.
    QVERIFY(bytes.contains(bcdValue("00000000000000000000000000416667", 4)));
    TMemTable t(QStringLiteral("mdUKR"), resultFields(255));
    t.LoadFromStream(bytes);
    QCOMPARE(t.recordCount(), 5);
    QCOMPARE(t.text(2, 2), QStringLiteral("Вінницький ліцей №7"));  // file order
    // The school row keeps the rounded 96.0938, while the district row built from this same school
    // holds the exact 96.09375.
    QCOMPARE(t.decimal(3, 5).toString(), QStringLiteral("96.0938"));
    QCOMPARE(t.integer(4, t.fieldIndex(u"C")), 12);
}

void tst_ResultPacker::refusals_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");  // appended; with `replace`, the whole file
    QTest::addColumn<bool>("replace");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");

    const QString ukr = QStringLiteral("results/UKR.tsv");
    const QString name = QStringLiteral("Школа");
    // The name is fixed and valid, so a row built with this differs from good input only in the
    // field under test.
    auto row = [&](const char* id, const char* parent, int type, int c, const QList<QByteArray>& p) {
        return resultLine(id, parent, name, type, c, p);
    };
    // The code exists in the territories but belongs to a region, so finding a code is not enough:
    // it must stand on the third level.
    QTest::newRow("region code") << ukr << row("0500000000", "0000000000", 1, 1, {"100.0000"}) << false << 7
                                 << QStringLiteral("is no district or city");
    QTest::newRow("unknown code") << ukr << row("0520900000", "0500000000", 1, 1, {"100.0000"}) << false << 7
                                  << QStringLiteral("is no district or city");
    // Both codes exist, but the district's parent in the territories is 0500000000.
    QTest::newRow("wrong region") << ukr << row("0520200000", "0700000000", 1, 1, {"100.0000"}) << false << 7
                                  << QStringLiteral("is not the region");
    QTest::newRow("unknown type") << ukr << row("0520200000", "0500000000", 14, 1, {"100.0000"}) << false << 7
                                  << QStringLiteral("ScTypeID 14 is no type");
    QTest::newRow("C below 1") << ukr << row("0520200000", "0500000000", 1, 0, {}) << false << 7
                               << QStringLiteral("at least 1 participant");
    // 50 percent of 3 is 1.5 participants, which no rounding of a whole count can explain.
    QTest::newRow("not whole participants") << ukr << row("0520200000", "0500000000", 1, 3, {"50.0000", "50.0000"})
                                            << false << 7 << QStringLiteral("not a whole number");
    // 25 percent of 4 is one participant, so each band is whole by itself, and only the sum, 3,
    // gives the mistake away.
    QTest::newRow("counts miss C") << ukr << row("0520200000", "0500000000", 1, 4, {"25.0000", "25.0000", "25.0000"})
                                   << false << 7 << QStringLiteral("add up to 3, not C = 4");
    // Six fields stand here where the header has fifteen.
    QTest::newRow("missing field") << ukr << QByteArray("0520200000\t0500000000\tШкола\t1\t1\t100.0000\n") << false << 7
                                   << QStringLiteral("malformed line");
    // The replacement finds the type and C together, so only C changes, from 1 to 1a.
    QTest::newRow("C not a number")
        << ukr << row("0520200000", "0500000000", 1, 1, {"100.0000"}).replace("\t1\t1\t", "\t1\t1a\t") << false << 7
        << QStringLiteral("malformed line");
    QTest::newRow("decimal comma") << ukr << row("0520200000", "0500000000", 1, 1, {"100,0000"}) << false << 7
                                   << QStringLiteral("malformed line");
    // More exact shares are refused as well: the format allows at most four decimals.
    QTest::newRow("five decimals") << ukr << row("0520200000", "0500000000", 1, 3, {"33.33333", "66.66667"}) << false
                                   << 7 << QStringLiteral("malformed line");
    QTest::newRow("name of 256") << ukr
                                 << resultLine("0520200000", "0500000000", QString(256, u'ш'), 1, 1, {"100.0000"})
                                 << false << 7 << QStringLiteral("more than 255");
    // The length counts UTF-16 units, and is checked before the repertoire.
    QTest::newRow("name of 256 units, one beyond 16 bits")
        << ukr
        << resultLine("0520200000", "0500000000", QString(254, u'ш') + QStringLiteral("\U0001F600"), 1, 1, {"100.0000"})
        << false << 7 << QStringLiteral("SCName has 256 characters, more than 255");
    // Leading zeros do not make the number malformed. It is read as 14, and the refusal is the one
    // for an unknown type.
    QTest::newRow("ScTypeID of ten digits")
        << ukr << row("0520200000", "0500000000", 14, 1, {"100.0000"}).replace("\t14\t", "\t0000000014\t") << false << 7
        << QStringLiteral("ScTypeID 14 is no type");
    QTest::newRow("name outside Windows-1251")
        << ukr << resultLine("0520200000", "0500000000", QStringLiteral("Школа 学校"), 1, 1, {"100.0000"}) << false << 7
        << QStringLiteral("outside Windows-1251");
    // Names: Windows-1251's printable repertoire only, in every file.
    auto named = [](const QString& schoolName) {
        return resultLine("0520200000", "0500000000", schoolName, 1, 1, {"100.0000"});
    };
    // Positions in these messages count from 1: Школа has five letters, so the character after it
    // is number 6.
    QTest::newRow("NUL in a name") << ukr << named(QStringLiteral("Школа") + QChar(0) + QStringLiteral("№1")) << false
                                   << 7 << QStringLiteral("SCName has the control character U+0000 at character 6");
    QTest::newRow("U+0001 in a name") << ukr << named(QStringLiteral("\u0001Школа")) << false << 7
                                      << QStringLiteral("control character U+0001 at character 1");
    // A carriage return inside a line is treated as part of the name and does not end the line.
    QTest::newRow("CR inside a name") << ukr << named(QStringLiteral("Шко\rла")) << false << 7
                                      << QStringLiteral("control character U+000D at character 4");
    QTest::newRow("U+001F in a name") << ukr << named(QStringLiteral("Школа\u001F")) << false << 7
                                      << QStringLiteral("control character U+001F at character 6");
    QTest::newRow("DEL in a name") << ukr << named(QStringLiteral("Шк\u007Fола")) << false << 7
                                   << QStringLiteral("control character U+007F at character 3");
    // U+0098 and U+0080 are reported as outside Windows-1251, whereas the characters below U+0020
    // and U+007F get the control character message.
    QTest::newRow("U+0098 in a name") << ukr << named(QStringLiteral("Шк\u0098ола")) << false << 7
                                      << QStringLiteral("SCName has U+0098 at character 3, outside Windows-1251");
    QTest::newRow("U+0080, a C1 control") << ukr << named(QStringLiteral("\u0080")) << false << 7
                                          << QStringLiteral("U+0080 at character 1, outside Windows-1251");
    // The character takes two UTF-16 units but must be reported as one code point, U+1F600, and
    // not as half of a pair.
    QTest::newRow("a character beyond 16 bits") << ukr << named(QStringLiteral("Ш\U0001F600ола")) << false << 7
                                                << QStringLiteral("U+1F600 at character 2, outside Windows-1251");
    // The hex escape ends at the next byte because that byte starts a Cyrillic letter. A Latin
    // letter from a to f there would become part of the escape.
    QTest::newRow("control character in TerName")
        << QStringLiteral("territories.tsv") << QByteArray("0520300000\t0500000000\tЖмеринський\x01район\n") << false
        << 8 << QStringLiteral("TerName has the control character U+0001 at character 12");
    QTest::newRow("U+0098 in TypeName") << QStringLiteral("school-types.tsv") << QByteArray("3\tліцей\xc2\x98\n")
                                        << false << 4
                                        << QStringLiteral("TypeName has U+0098 at character 6, outside Windows-1251");
    QTest::newRow("header") << QStringLiteral("results/GEO.tsv") << QByteArray("ID\tParentID\tSCName\n") << true << 1
                            << QStringLiteral("header line must be");
    QTest::newRow("not UTF-8")
        << QStringLiteral("results/PHY.tsv")
        << QByteArray("0520200000\t0500000000\t\xd8\xea\xee\xeb\xe0\t1\t1\t100\t0\t0\t0\t0\t0\t0\t0\t0\t0\n") << false
        << 2 << QStringLiteral("is not UTF-8");  // the first bad line is named
    // The parent of this line is itself a district, which would make a fourth level.
    QTest::newRow("three levels only") << QStringLiteral("territories.tsv")
                                       << QByteArray("0520200100\t0520200000\tм.Бар\n") << false << 8
                                       << QStringLiteral("three levels");
    QTest::newRow("type not a number") << QStringLiteral("school-types.tsv") << QByteArray("x\tгімназія\n") << false
                                       << 4 << QStringLiteral("not an integer");
}

void tst_ResultPacker::refusals()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, replace);
    QFETCH(int, line);
    QFETCH(QString, reason);

    Fixture fx;
    if (replace)
        fx.write(file, content);
    else
        fx.append(file, content);
    const QString out = fx.path(QStringLiteral("out"));
    QString error;
    // The refusal has to come before any output is created, which the last check of this test
    // confirms, so the inputs must be read and checked in full ahead of writing.
    QVERIFY(!ResultPacker::packInto(fx.sources(), out, error));
    const QString where =
        line > 0 ? QStringLiteral("%1:%2: ").arg(fx.path(file)).arg(line) : fx.path(file) + QStringLiteral(": ");
    // The file and line must open the message, while the reason may stand anywhere in it.
    QVERIFY2(error.startsWith(where), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY(!QFileInfo::exists(out));  // nothing written
}

// The edges of the repertoire that a name may use, at the longest length.
void tst_ResultPacker::nameAtTheLimitPacks()
{
    const QString edges = QStringLiteral(" ~\u00A0\u00A4\u0402\u044F\u2116\u20AC\u2122\u0491");
    QString name;
    // The pattern is ten characters long, so 26 rounds give 260, cut back to 255. Each character
    // is a single UTF-16 unit, so the cut cannot split a pair. The name begins with a space and
    // must come back unchanged, which also shows that names are not trimmed.
    while (name.size() < 255)
        name += edges;
    name.truncate(255);
    Fixture fx;
    fx.append(QStringLiteral("results/GEO.tsv"), resultLine("0520200000", "0500000000", name, 1, 1, {"100.0000"}));
    datagen::InputError error;
    const auto streams = ResultPacker::pack(fx.sources(), error);
    QVERIFY2(streams, qPrintable(error.toString()));
    TMemTable t(QStringLiteral("mdGEO"), resultFields(255));
    t.LoadFromStream(findStream(*streams, QStringLiteral("MDGEO"))->bytes);
    QCOMPARE(t.recordCount(), 1);
    QCOMPARE(t.text(0, 2).toString(), name);
}

// The removed file held only its header, so even a subject without schools needs its file. The
// message names the path without a line number, as no line was read.
void tst_ResultPacker::missingResultFile()
{
    Fixture fx;
    QVERIFY(QFile::remove(fx.path(QStringLiteral("results/GER.tsv"))));
    const QString out = fx.path(QStringLiteral("out"));
    QString error;
    QVERIFY(!ResultPacker::packInto(fx.sources(), out, error));
    QVERIFY2(error.startsWith(QStringLiteral("Cannot read ") + fx.path(QStringLiteral("results/GER.tsv"))
                              + QStringLiteral(": ")),
             qPrintable(error));
    QVERIFY(!QFileInfo::exists(out));
}

void tst_ResultPacker::setMarkCarried_data()
{
    QTest::addColumn<QByteArray>("mark");    // the results folder's SET; empty: none
    QTest::addColumn<QByteArray>("packed");  // the packed SET; empty: refused
    // A results folder without a mark counts as real, and the packed set then states this
    // explicitly.
    QTest::newRow("none: real") << QByteArray() << QByteArray("real\n");
    QTest::newRow("synthetic") << QByteArray("synthetic\n") << QByteArray("synthetic\n");
    // The line ending is not part of the word: CRLF is accepted and written back as a plain
    // newline.
    QTest::newRow("real, CRLF") << QByteArray("real\r\n") << QByteArray("real\n");
    QTest::newRow("another word") << QByteArray("invented\n") << QByteArray();
}

void tst_ResultPacker::setMarkCarried()
{
    QFETCH(QByteArray, mark);
    QFETCH(QByteArray, packed);
    Fixture fx;
    // An empty mark means that no SET file is written at all, which is a different case from an
    // empty file.
    if (!mark.isEmpty())
        fx.write(QStringLiteral("results/SET"), mark);
    const QString out = fx.path(QStringLiteral("out"));
    QString error;
    // The expected outcome follows from the `packed` column alone: an empty value means that
    // packing must fail.
    QCOMPARE(ResultPacker::packInto(fx.sources(), out, error), !packed.isEmpty());
    if (packed.isEmpty()) {
        QVERIFY2(error.endsWith(QStringLiteral("SET:1: the mark must be \"synthetic\" or \"real\"")),
                 qPrintable(error));
        QVERIFY(!QDir(out).exists());
        return;
    }
    QFile set(QDir(out).filePath(QStringLiteral("SET")));
    QVERIFY(set.open(QIODevice::ReadOnly));
    QCOMPARE(set.readAll(), packed);
}

QTEST_GUILESS_MAIN(tst_ResultPacker)
#include "tst_ResultPacker.moc"
