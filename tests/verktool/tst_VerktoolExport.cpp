/*
 * Checks verktool export from outside: the sheets it writes, the command lines it refuses and the
 * folder it leaves behind. Expected row counts are not fixed numbers but are counted from verktool
 * dump of the same embedded tables, and the written sheets are read back with Python's xlrd. One
 * test goes further and drives the real main window in this process, then requires its export and
 * verktool's to be equal byte for byte. That is why this program needs a full application object
 * and the viewer's fonts, which main() sets up before any test.
 */
#include "ChildWait.h"
#include "FileBytes.h"
#include "VerktoolRun.h"

#include "dm.h"
#include "export/ExportGridToXls.h"
#include "filter/GridColumnNames.h"
#include "filter/GridFilterTextForm.h"
#include "frmMain.h"
#include "GridFonts.h"
#include "SubjectGrid.h"
#include "TableResources.h"
#include "TerritoryForest.h"
#include "TerritoryTree.h"
#include "view/GridView.h"
#include "view/GridViewFilters.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// One record of `verktool dump`, its values by field name.
using DumpedRecord = QHash<QByteArray, QByteArray>;

// How many records of an embedded table, as `verktool dump` prints them,
// `keep` accepts; -1 when the table cannot be dumped.
int dumpedRows(const QString& resource, const std::function<bool(const DumpedRecord&)>& keep)
{
    const VerktoolRun dump = VerktoolRun::of({QStringLiteral("dump"), QStringLiteral("--resource"), resource});
    if (dump.status != 0)
        return -1;
    // The output ends with a line break, so the last piece is empty. Splitting always gives at
    // least one piece, so front() below is valid even for empty output.
    const QList<QByteArray> lines = dump.out.split('\n');
    const QList<QByteArray> fields = lines.front().split('\t');
    int rows = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> cells = lines[i].split('\t');
        // Drops the empty piece after the last line break, which has one cell where the header has
        // several.
        if (cells.size() != fields.size())
            continue;
        // Values stay as dump prints them: escaped, and \N for a null.
        DumpedRecord record;
        for (qsizetype f = 0; f < fields.size(); ++f)
            record.insert(fields[f], cells[f]);
        rows += keep(record) ? 1 : 0;
    }
    return rows;
}

int dumpedRows(const QString& resource, const QByteArray& field, const QByteArray& value)
{
    // Compares text, not numbers, so the leading zeros of an ID count. The lambda holds
    // references, which is fine because it is called only before dumpedRows returns.
    return dumpedRows(resource, [&](const DumpedRecord& r) { return r.value(field) == value; });
}

double number(const DumpedRecord& record, const char* field)
{
    // Text that is no number, such as the \N of a null, gives 0. A null would therefore pass "C <=
    // 50" and fail "C > 50" in the counts below.
    return record.value(field).toDouble();
}

// The school types' names by their IDs, as the type table holds them.
QHash<QByteArray, QByteArray> typeNames()
{
    QHash<QByteArray, QByteArray> names;
    // Used only to visit the records; the count is dropped. If the dump fails, the map stays
    // empty.
    dumpedRows(QStringLiteral("MDSCTYPE"), [&](const DumpedRecord& r) {
        names.insert(r.value("TypeID"), r.value("TypeName"));
        return true;
    });
    return names;
}

VerktoolRun exportTo(const QString& path, const QString& territory, const QString& subject,
                     const QStringList& more = {})
{
    // Extra arguments go after the required ones, so callers can add options such as --where
    // without repeating the rest.
    return VerktoolRun::of(QStringList{QStringLiteral("export"), QStringLiteral("--territory"), territory,
                                       QStringLiteral("--subject"), subject, QStringLiteral("-o"), path}
                           + more);
}

// The sheet's name and row count, read by xlrd.
QString readBack(const QString& path)
{
    QProcess python;
    // Prints one line such as "out|2|13" for sheet name, rows and columns. With formatting_info
    // on, xlrd also counts cells that have a format but no value; without it, blank rows or
    // columns at the edge would be missing from the counts.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, xlrd\n"
                                 "s = xlrd.open_workbook(sys.argv[1], formatting_info=True).sheet_by_index(0)\n"
                                 "print(s.name, s.nrows, s.ncols, sep='|')"),
                  path});
    // A failure comes back as text in place of the counts, so the caller's comparison fails and
    // shows Python's own error. A program that cannot start also ends up here.
    if (!python.waitForFinished(kChildWaitMsecs) || python.exitCode() != 0)
        return QStringLiteral("unreadable: ") + QString::fromUtf8(python.readAllStandardError());
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

}  // namespace

class tst_VerktoolExport final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void levels_data();
    void levels();
    void filtered_data();
    void filtered();
    void grouped_data();
    void grouped();
    void nameWrittenIsSaid();
    void refusals_data();
    void refusals();
    void failedExportKeepsTheFolder();
    void equalsTheWindowsExport_data();
    void equalsTheWindowsExport();
    void helpListsTheOptions();
};

void tst_VerktoolExport::initTestCase()
{
    // When initTestCase fails, Qt Test runs none of the test functions, so a missing program is
    // reported once and not by every row.
    QVERIFY(QFile::exists(QStringLiteral(VERKTOOL_PATH)));
}

void tst_VerktoolExport::levels_data()
{
    QTest::addColumn<QString>("territory");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("more");

    // A region lists the records whose ParentID is the region, while the district row below is
    // matched by its own ID.
    const int region = dumpedRows(QStringLiteral("MDMAT_A"), "ParentID", "3200000000");
    // No data rows are expected for the whole country, but a sheet is still written.
    QTest::newRow("country") << "0000000000"
                             << "MAT" << 0 << QStringList{};
    QTest::newRow("region") << "3200000000"
                            << "MAT" << region << QStringList{};
    QTest::newRow("district") << "3210300000"
                              << "UKR" << dumpedRows(QStringLiteral("MDUKR"), "ID", "3210300000") << QStringList{};
    QTest::newRow("empty view") << "0110100000"
                                << "SPA" << 0 << QStringList{};
    // Some 40 GB of pixels, were the grid painted.
    QTest::newRow("the largest size") << "3200000000"
                                      << "MAT" << region << QStringList{"--size", "99999x99999"};
}

void tst_VerktoolExport::levels()
{
    QFETCH(QString, territory);
    QFETCH(QString, subject);
    QFETCH(int, rows);
    QFETCH(QStringList, more);
    // Catches the -1 of a failed dump, which would otherwise go into the expected row count.
    QVERIFY(rows >= 0);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.xls"));
    const VerktoolRun run = exportTo(path, territory, subject, more);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray());  // success says nothing
    // Two rows stand above the data, so an empty view gives "out|2|13". The sheet is named after
    // the file, out.xls.
    QCOMPARE(readBack(path), QStringLiteral("out|%1|13").arg(2 + rows));
}

void tst_VerktoolExport::filtered_data()
{
    QTest::addColumn<QString>("territory");
    QTest::addColumn<QStringList>("conditions");
    QTest::addColumn<int>("rows");

    const QString region = QStringLiteral("3200000000");
    const QString district = QStringLiteral("5110100000");
    // Regions and districts are picked by different fields, as in levels_data().
    const auto inRegion = [](const DumpedRecord& r) { return r.value("ParentID") == "3200000000"; };
    const auto inDistrict = [](const DumpedRecord& r) { return r.value("ID") == "5110100000"; };
    QTest::newRow("a number, by field") << region << QStringList{QStringLiteral("C > 50")}
                                        << dumpedRows(QStringLiteral("MDMAT_A"), [&](const DumpedRecord& r) {
                                               return inRegion(r) && number(r, "C") > 50;
                                           });
    // The caption means the same column as the field name C, so the expected count reads C. It is
    // quoted inside the condition because it contains a space.
    QTest::newRow("a number, by caption") << region << QStringList{QStringLiteral("\"взяли участь\" <= 50")}
                                          << dumpedRows(QStringLiteral("MDMAT_A"), [&](const DumpedRecord& r) {
                                                 return inRegion(r) && number(r, "C") <= 50;
                                             });
    // Each condition becomes its own --where, and a record must meet both to be kept.
    QTest::newRow("two conditions, both kept")
        << region << QStringList{QStringLiteral("C > 20"), QStringLiteral("C1Per < 10")}
        << dumpedRows(QStringLiteral("MDMAT_A"), [&](const DumpedRecord& r) {
               return inRegion(r) && number(r, "C") > 20 && number(r, "C1Per") < 10;
           });
    QTest::newRow("the type by its name")  // type 9 of the school-type table is "ліцей"
        << district << QStringList{QStringLiteral("Тип = ліцей")}
        << dumpedRows(QStringLiteral("MDMAT"),
                      [&](const DumpedRecord& r) { return inDistrict(r) && r.value("ScTypeID") == "9"; });
    // The OR sits inside a single condition. The comma in 12,5 is a decimal point, so the count
    // compares with 12.5.
    QTest::newRow("OR inside, a decimal comma")
        << district << QStringList{QStringLiteral("Тип = ліцей OR C2Per >= 12,5")}
        << dumpedRows(QStringLiteral("MDMAT"), [&](const DumpedRecord& r) {
               // The brackets keep the district test in force on both sides of the OR; without
               // them, schools of other districts would be counted.
               return inDistrict(r) && (r.value("ScTypeID") == "9" || number(r, "C2Per") >= 12.5);
           });
}

void tst_VerktoolExport::grouped_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QStringList>("grouping");
    QTest::addColumn<int>("rows");  // group rows and data rows

    // The district's schools, and their distinct groups at one and two levels.
    const QHash<QByteArray, QByteArray> types = typeNames();
    // Adds up schools, outer groups and, for two levels, inner groups. For example, 5 schools of 2
    // types with 3 different pairs of type and C give 5 + 2 = 7 rows at one level and 5 + 2 + 3 =
    // 10 at two.
    const auto rowsOf = [&](const QString& resource, bool twoLevels) {
        QSet<QByteArray> outer;
        QSet<QByteArray> inner;
        const int schools = dumpedRows(resource, [&](const DumpedRecord& r) {
            if (r.value("ID") != "5110100000")
                return false;
            // Two IDs with the same name count as one group, because groups follow the text on
            // display.
            const QByteArray type = types.value(r.value("ScTypeID"));  // by the name shown
            outer.insert(type);
            // The type is part of the key because the same C under two types makes two group rows.
            // Dump escapes tabs inside values, so the joining tab cannot be confused with data.
            inner.insert(type + '\t' + r.value("C"));
            return true;
        });
        return schools + int(outer.size()) + (twoLevels ? int(inner.size()) : 0);
    };
    QTest::newRow("by a field") << "MAT" << QStringList{QStringLiteral("ScTypeID")}
                                << rowsOf(QStringLiteral("MDMAT"), false);
    // The second caption is column C, the one rowsOf uses for its inner groups.
    QTest::newRow("by captions, two levels")
        << "MAT" << QStringList{QStringLiteral("Тип"), QStringLiteral("взяли участь")}
        << rowsOf(QStringLiteral("MDMAT"), true);
    QTest::newRow("the first subject, by type")
        << "UKR" << QStringList{QStringLiteral("тип")} << rowsOf(QStringLiteral("MDUKR"), false);
}

// Every group is written open: its group row, then its schools.
void tst_VerktoolExport::grouped()
{
    QFETCH(QString, subject);
    QFETCH(QStringList, grouping);
    QFETCH(int, rows);
    QStringList more;
    // The order matters: the first name given becomes the outer level.
    for (const QString& g : grouping)
        more << QStringLiteral("--group-by") << g;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.xls"));
    const VerktoolRun run = exportTo(path, QStringLiteral("5110100000"), subject, more);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    // A grouping column gets no sheet column.
    QCOMPARE(readBack(path), QStringLiteral("out|%1|%2").arg(2 + rows).arg(13 - grouping.size()));
}

// The rows written are those of the territory that the conditions keep: as
// many as the dump of the same table holds.
void tst_VerktoolExport::filtered()
{
    QFETCH(QString, territory);
    QFETCH(QStringList, conditions);
    QFETCH(int, rows);
    // Rejects a failed dump and also a condition that keeps nothing, since an empty sheet would
    // say little about the filter.
    QVERIFY(rows > 0);
    QStringList where;
    // Two conditions become four arguments, with --where repeated before each.
    for (const QString& c : conditions)
        where << QStringLiteral("--where") << c;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.xls"));
    const VerktoolRun run = exportTo(path, territory, QStringLiteral("MAT"), where);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(readBack(path), QStringLiteral("out|%1|13").arg(2 + rows));
}

void tst_VerktoolExport::nameWrittenIsSaid()
{
    QTemporaryDir folder;
    const VerktoolRun run =
        VerktoolRun::of({QStringLiteral("export"), QStringLiteral("--territory"), QStringLiteral("8000000000"),
                         QStringLiteral("--subject"), QStringLiteral("MAT"), QStringLiteral("-o"),
                         folder.filePath(QStringLiteral("Математика м.Київ"))});
    QCOMPARE(run.status, 0);
    // The text after the last dot, "Київ", is treated as a file extension and gives way to "xls".
    // The file therefore gets a name the user did not type, and the command has to report it.
    const QString written = folder.filePath(QStringLiteral("Математика м.xls"));
    QCOMPARE(QString::fromUtf8(run.err).trimmed(), QStringLiteral("verktool export: wrote %1").arg(written));
    // Exactly one file may appear, so nothing is left under the name that was asked for.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Математика м.xls")});
    // The sheet takes the shortened name too; the bar ends the name, so a longer one would not
    // match.
    QVERIFY(readBack(written).startsWith(QStringLiteral("Математика м|")));
}

void tst_VerktoolExport::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    const QString t = QStringLiteral("--territory");
    const QString s = QStringLiteral("--subject");
    const QString o = QStringLiteral("-o");
    // FILE, and FOLDER further down, are replaced by real paths in refusals(). The replacement
    // works inside any argument, so no row may use these capitals for something else.
    const QString file = QStringLiteral("FILE");
    QTest::newRow("unknown territory") << QStringList{t, "9900000000", s, "MAT", o, file} << "unknown territory";
    // One letter longer than the valid code MAT, so a match on the beginning is not enough.
    QTest::newRow("unknown subject") << QStringList{t, "3200000000", s, "MATH", o, file} << "unknown subject";
    QTest::newRow("no file") << QStringList{t, "3200000000", s, "MAT"} << "required";
    QTest::newRow("empty subject") << QStringList{t, "3200000000", s, "", o, file} << "--subject is empty";
    QTest::newRow("empty territory") << QStringList{t, "", s, "MAT", o, file} << "--territory is empty";
    QTest::newRow("empty file") << QStringList{t, "3200000000", s, "MAT", o, ""} << "-o is empty";
    // Type 9 does exist, but conditions take the name on display and not the stored number.
    QTest::newRow("a type by its number") << QStringList{t, "3200000000", s, "MAT", "--where", "ScTypeID = 9", o, file}
                                          << "value 9 is none of column ScTypeID's names (";
    // Differs from the existing name "ліцей" only in its last letter, so a near match must be
    // refused as well.
    QTest::newRow("a type it lacks") << QStringList{t, "3200000000", s, "MAT", "--where", "Тип = ліцеї", o, file}
                                     << "value ліцеї is none of column Тип's names (";
    // "Назва = " is 8 characters, so the escape is the 9th. The position counts characters and not
    // bytes, as each Cyrillic letter takes two bytes in UTF-8.
    QTest::newRow("an escape in a value")
        << QStringList{t, "3200000000", s, "MAT", "--where", "Назва = \x1b[2J", o, file}
        << "control character U+001B at character 9";
    QTest::newRow("bad size") << QStringList{t, "3200000000", s, "MAT", "--size", "800", o, file} << "--size";
    QTest::newRow("zero size") << QStringList{t, "3200000000", s, "MAT", "--size", "0x600", o, file} << "--size";
    // The option stands last on the command line, with nothing after it to take as its value.
    QTest::newRow("value missing") << QStringList{t, "3200000000", s, "MAT", o} << "needs a value";
    QTest::newRow("grouping by name in the first view")
        << QStringList{t, "3200000000", s, "UKR", "--group-by", "Назва", o, file} << "cannot group by that column";
    QTest::newRow("grouping by an unknown column")
        << QStringList{t, "3200000000", s, "MAT", "--group-by", "Округ", o, file}
        << "--group-by 'Округ': unknown column";
    QTest::newRow("grouping by a key") << QStringList{t, "3200000000", s, "MAT", "--group-by", "ParentID", o, file}
                                       << "a key column cannot group";
    // A caption and a field name for the same column: the repeat has to be found by column, not by
    // comparing the two texts.
    QTest::newRow("grouping twice") << QStringList{t,     "3200000000", s,          "MAT", "--group-by",
                                                   "Тип", "--group-by", "ScTypeID", o,     file}
                                    << "groups already";
    QTest::newRow("a condition cut short")
        << QStringList{t, "3200000000", s, "MAT", "--where", "C >", o, file} << "--where 'C >'";
    QTest::newRow("an unknown column") << QStringList{t, "3200000000", s, "MAT", "--where", "Бали = 5", o, file}
                                       << "unknown column";
    QTest::newRow("a key column") << QStringList{t, "3200000000", s, "MAT", "--where", "ParentID = 1", o, file}
                                  << "--where 'ParentID = 1'";
    // The first condition is sound, so the message must quote the second one.
    QTest::newRow("a bad second condition")
        << QStringList{t, "3200000000", s, "MAT", "--where", "C > 5", "--where", "C > п'ять", o, file}
        << "--where 'C > п'ять'";
    QTest::newRow("an empty condition") << QStringList{t, "3200000000", s, "MAT", "--where", "", o, file}
                                        << "--where takes a condition";
    QTest::newRow("territory twice") << QStringList{t, "3200000000", s, "MAT", t, "8000000000", o, file}
                                     << "--territory is given twice";
    QTest::newRow("subject twice") << QStringList{t, "3200000000", s, "MAT", s, "UKR", o, file}
                                   << "--subject is given twice";
    QTest::newRow("file twice") << QStringList{t, "3200000000", s, "MAT", o, file, o, file} << "-o is given twice";
    QTest::newRow("size twice") << QStringList{t,         "3200000000", s,         "MAT", "--size",
                                               "800x600", "--size",     "900x700", o,     file}
                                << "--size is given twice";
    // This row and the next two give paths that end in a folder and name no file to write.
    QTest::newRow("a folder with a slash")
        << QStringList{t, "3200000000", s, "MAT", o, "FOLDER/"} << "not of the folder";
    QTest::newRow("the current folder") << QStringList{t, "3200000000", s, "MAT", o, "FOLDER/."} << "not of the folder";
    // The folder "sub" is never created, and the refusal is expected all the same.
    QTest::newRow("the parent folder") << QStringList{t, "3200000000", s, "MAT", o, "FOLDER/sub/.."}
                                       << "not of the folder";
    QTest::newRow("stray argument") << QStringList{t, "3200000000", s, "MAT", o, file, "more"} << "unknown option";
}

void tst_VerktoolExport::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir folder;
    args.replaceInStrings(QStringLiteral("FILE"), folder.filePath(QStringLiteral("out.xls")));
    args.replaceInStrings(QStringLiteral("FOLDER"), folder.path());
    const VerktoolRun run = VerktoolRun::of(QStringList{QStringLiteral("export")} + args);
    // These are all usage errors, so each must give status 2 and print the usage text along with
    // its own message.
    QCOMPARE(run.status, 2);
    QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
    QVERIFY(QString::fromUtf8(run.err).contains(QStringLiteral("usage: verktool export")));
    // Hidden entries are included so that a temporary file left behind would be noticed too.
    QVERIFY(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void tst_VerktoolExport::failedExportKeepsTheFolder()
{
    QTemporaryDir folder;
    // A folder already has the target's name, so the arguments are valid but the file cannot be
    // put in place. Hence status 1 and not the 2 of a usage error.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("out.xls")));
    const VerktoolRun run =
        VerktoolRun::of({QStringLiteral("export"), QStringLiteral("--territory"), QStringLiteral("3200000000"),
                         QStringLiteral("--subject"), QStringLiteral("MAT"), QStringLiteral("-o"),
                         folder.filePath(QStringLiteral("out.xls"))});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains("out.xls"), run.err.constData());
    // Only the folder from before may remain; a half-written or temporary file beside it would
    // show up in this list.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("out.xls")});
    // The name alone would also match a file that had replaced the folder.
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("out.xls"))).isDir());
}

void tst_VerktoolExport::equalsTheWindowsExport_data()
{
    QTest::addColumn<QString>("territory");
    QTest::addColumn<QString>("condition");  // the window's filter and verktool's --where; none when empty
    QTest::addColumn<QStringList>("grouping");
    QTest::newRow("region") << "3200000000" << QString() << QStringList{};
    QTest::newRow("district") << "3210300000" << QString() << QStringList{};
    QTest::newRow("filtered region") << "3200000000"
                                     << "C > 50" << QStringList{};
    QTest::newRow("filtered district") << "5110100000"
                                       << "Тип = ліцей OR \"взяли участь\" > 60" << QStringList{};
    QTest::newRow("grouped district") << "5110100000" << QString() << QStringList{QStringLiteral("Тип")};
    // Filter and grouping together, with two levels, so the window and the command must also agree
    // on the order of the levels.
    QTest::newRow("grouped and filtered region")
        << "3200000000"
        << "C > 30" << QStringList{QStringLiteral("C10Per"), QStringLiteral("C")};
}

void tst_VerktoolExport::equalsTheWindowsExport()
{
    QFETCH(QString, territory);
    QFETCH(QString, condition);
    QFETCH(QStringList, grouping);
    // The window in this process, on the offscreen platform, with the
    // viewer's fonts and in the same locale as the child.
    TDataM data;
    TMainForm form(TableResources::embedded());
    form.showNormal();
    form.resize(1280, 760);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The index of both the page and its grid; it must be the subject that exportTo is given below
    // as MAT.
    const int mathematics = 2;
    form.pcGrid()->setCurrentIndex(mathematics);
    form.tlRegions()->setFocusedNode(form.tlRegions()->nodes().findById(territory));
    // Lets the events queued by changing page and territory run before the grid's rows are
    // counted.
    QCoreApplication::processEvents();
    SubjectGrid* grid = form.grid(mathematics);
    const int unfiltered = grid->view().controller().rowCount();
    // The child gets the size of the window's grid, so the two exports do not start from different
    // dimensions.
    QStringList more{QStringLiteral("--size"), QStringLiteral("%1x%2").arg(grid->width()).arg(grid->height())};
    if (!condition.isEmpty()) {
        // The window parses the same text that the child receives through --where, against the
        // columns of its own grid. The result is checked before it is dereferenced below.
        const auto parsed = GridFilterTextForm::parse(condition, grid->view().controller().columns(), QLocale());
        QVERIFY2(parsed.filter, qPrintable(parsed.error));
        grid->view().filters().userFilter().setFilter(*parsed.filter);
        QCoreApplication::processEvents();
        // Shows that the filter really removed rows; otherwise this case would only repeat the
        // unfiltered one.
        QVERIFY(grid->view().controller().rowCount() < unfiltered);
        more << QStringLiteral("--where") << condition;
    }
    for (const QString& name : grouping) {
        // Groups the window's grid in the same order as the --group-by options, so the levels nest
        // alike on both sides.
        QVERIFY(grid->view().groupByColumn(GridColumnNames::find(grid->view().controller().columns(), name).column));
        more << QStringLiteral("--group-by") << name;
    }
    QCoreApplication::processEvents();
    // Two empty exports could be equal without proving anything.
    QVERIFY(grid->view().controller().rowCount() > 0);

    // The same file name in two folders: the sheet takes its name from it.
    QTemporaryDir windowFolder;
    QTemporaryDir headlessFolder;
    const QString window = windowFolder.filePath(QStringLiteral("out.xls"));
    const QString headless = headlessFolder.filePath(QStringLiteral("out.xls"));
    ExportGridToXls(window, grid, true, true, true, QStringLiteral("xls"));
    const VerktoolRun run = exportTo(headless, territory, QStringLiteral("MAT"), more);
    QCOMPARE(run.status, 0);
    const QByteArray bytes = fileBytes(window);
    // Guards against a missing or nearly empty window export, which could match an equally poor
    // one from the child.
    QVERIFY(bytes.size() > 4096);
    // Equality of the whole file means that neither export may write anything that changes from
    // run to run or from folder to folder, such as the time or the full path.
    QVERIFY(fileBytes(headless) == bytes);
}

void tst_VerktoolExport::helpListsTheOptions()
{
    // Help that was asked for is a success and goes to standard output, while the usage text of a
    // refusal goes to standard error with status 2.
    const VerktoolRun run = VerktoolRun::of({QStringLiteral("export"), QStringLiteral("--help")});
    QCOMPARE(run.status, 0);
    // The last entry is a size and not an option: the help has to state that figure as well.
    for (const char* option :
         {"--territory ID", "--subject CODE", "--size WxH", "--where CONDITION", "-o FILE", "985x704"})
        QVERIFY2(run.out.contains(option), option);
}

// A plain application object, as the viewer's: QTEST_MAIN would set
// attributes of its own that change how fonts measure.
int main(int argc, char** argv)
{
    // Has to exist before fonts are installed or widgets are built, as Qt's font and widget
    // classes depend on it.
    QApplication app(argc, argv);
    GridFonts::install();  // as the viewer and verktool do, before anything measures
    tst_VerktoolExport test;
    // Returns nonzero when a test fails, which becomes the exit status of the program.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_VerktoolExport.moc"
