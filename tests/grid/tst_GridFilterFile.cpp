/*
 * Turns grid filters into the bytes of a filter file and back, and checks the result or the reason
 * for refusal. A text is parsed against one set of columns, written with field names, and read
 * against the same or another set, where the names lead back to column positions. The format name
 * is shared by the whole process, so initTestCase() sets it first and a test that changes it puts
 * it back. Started with --save, the program is its own child process: it writes one long filter
 * and reports through its exit code and standard error.
 */
#include "ChildWait.h"
#include "FileSizeLimit.h"
#include "FileSnapshot.h"
#include "filter/GridFilterFile.h"
#include "filter/GridFilterTextForm.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>

using Error = GridFilterFile::Error;
Q_DECLARE_METATYPE(GridFilterFile::Error)

namespace {

// Captions hold Cyrillic and need UTF-8; field names and masks must stay within Latin-1.
GridColumn column(const char* caption, const char* field, const char* mask = "")
{
    GridColumn c;
    c.caption = QString::fromUtf8(caption);
    c.fieldName = QString::fromLatin1(field);
    c.format = GridDisplayFormat::fromMask(QString::fromLatin1(mask));
    return c;
}

// The caption is empty, so a filter can name such a column by its field name alone; the refusals
// expect it to be turned down even then.
GridColumn hidden(const char* field)
{
    GridColumn c = column("", field);
    c.hiddenKey = true;
    return c;
}

// One subject's view, and another's with the same fields in other places.
QList<GridColumn> firstView()
{
    // SCName is column 2 here and column 3 in otherView(), under a longer caption, so neither the
    // position nor the caption can carry a filter from one view to the other.
    return {hidden("RecId"),
            hidden("ID"),
            column("Назва", "SCName"),
            column("Тип", "ScTypeID"),
            column("взяли участь", "C", "0"),
            column("від 100 до 123.5", "C1Per", ",0.00")};
}

QList<GridColumn> otherView()
{
    return {column("від 100 до 123.5", "C1Per", ",0.00"),
            hidden("ID"),
            column("взяли участь", "C", "0"),
            column("Назва навчального закладу", "SCName"),
            column("Тип", "ScTypeID"),
            hidden("RecId")};
}

// The text must be valid for these columns, as the parsed filter is taken without a check. It may
// name a column by caption or by field name.
GridFilter parsed(const char* text, const QList<GridColumn>& columns)
{
    return *GridFilterTextForm::parse(QString::fromUtf8(text), columns, QLocale::c()).filter;
}

// Uses the captions of firstView(), so it must be parsed with those columns. Captions with spaces
// stand in quotes. The two patterns alone take over 130 bytes in UTF-8, which keeps the text above
// the limit of 100 in saveOntoAFullDisk(); a shorter filter could be saved there and the test
// would fail.
const char* const kLongFilter =
    "Назва like \"%Середня загальноосвітня школа І-ІІІ ступенів%\" AND Тип = ліцей AND \"взяли участь\" > 50 "
    "AND NOT (\"від 100 до 123.5\" <= 28.57 OR Назва is blank OR Назва like \"%гімназія імені Т.Г.Шевченка%\")";

}  // namespace

class tst_GridFilterFile final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formatNameIsTheProgramsOwn();
    void savedInOneViewOpensInAnother();
    void layout();
    void refusals_data();
    void refusals();
    void unreadable_data();
    void unreadable();
    void tooLarge();
    void saveOntoAFullDisk();
};

void tst_GridFilterFile::savedInOneViewOpensInAnother()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ліцеї.flt"));
    const GridFilter filter = parsed(kLongFilter, firstView());
    QCOMPARE(GridFilterFile::write(path, filter, firstView()).error, Error::None);

    // The columns given here are the ones the result refers to, not those the file was saved with.
    const GridFilterFile::Result read = GridFilterFile::read(path, otherView());
    QVERIFY2(read.filter, qPrintable(read.detail));
    // The same conditions on the same fields, in the other view's columns.
    QCOMPARE(GridFilterTextForm::forFile(*read.filter, otherView()), GridFilterTextForm::forFile(filter, firstView()));
    QCOMPARE(read.filter->root().children.front().column, 3);  // SCName stands fourth there
    // Back in its own view the filter is equal as a whole, column positions included.
    QCOMPARE(GridFilterFile::read(path, firstView()).filter, filter);
}

void tst_GridFilterFile::initTestCase()
{
    GridFilterFile::setFormatName("VERK2012-FILTER");  // the files of this program
}

// The library names no program: each gives its files its own name, and a
// file of another name is not one of its files.
void tst_GridFilterFile::formatNameIsTheProgramsOwn()
{
    // C is the field name; the caption of the same column is "взяли участь".
    const GridFilter filter = parsed("C > 5", firstView());
    GridFilterFile::setFormatName("CITY-FILTER");
    const QByteArray cities = GridFilterFile::bytes(filter, firstView());
    // The whole file: name, one space, format version, line feed, then the filter text on one line
    // with its own line feed.
    QCOMPARE(cities, QByteArray("CITY-FILTER 1\nC > 5\n"));
    QVERIFY(GridFilterFile::parse(cities, firstView()).filter);
    const GridFilterFile::Result other = GridFilterFile::parse("VERK2012-FILTER 1\nC > 5\n", firstView());
    QVERIFY(!other.filter);
    QCOMPARE(other.error, Error::Format);
    // The name has to be put back before the next test, since the rows of layout() and refusals()
    // are written for it. The line below also shows the refusal in the other direction.
    GridFilterFile::setFormatName("VERK2012-FILTER");
    QVERIFY(!GridFilterFile::parse(cities, firstView()).filter);
}

void tst_GridFilterFile::layout()
{
    // Goes in with captions and a decimal comma, and must come out with field names and a decimal
    // point: 28,57 is written as 28.57 whatever the user typed.
    const GridFilter filter =
        parsed("Тип = ліцей AND \"взяли участь\" > 50 AND \"від 100 до 123.5\" = 28,57", firstView());
    // The escaped bytes are the word "ліцей" in UTF-8, two bytes for each of its five letters.
    // Values are written without quotes where they need none.
    QCOMPARE(
        GridFilterFile::bytes(filter, firstView()),
        QByteArray(
            "VERK2012-FILTER 1\nScTypeID = \xd0\xbb\xd1\x96\xd1\x86\xd0\xb5\xd0\xb9 AND C > 50 AND C1Per = 28.57\n"));
    // A byte order mark and CR LF line ends are read; an empty filter is a filter.
    const GridFilterFile::Result crlf =
        GridFilterFile::parse("\xEF\xBB\xBFVERK2012-FILTER 1\r\nC > 5\r\n\r\n", firstView());
    QVERIFY2(crlf.filter, qPrintable(crlf.detail));
    // The blank line after the filter is passed over; only a second line with text counts as
    // another filter, as the row "two filters" has it.
    QCOMPARE(GridFilterTextForm::forFile(*crlf.filter, firstView()), QStringLiteral("C > 5"));
    const GridFilterFile::Result empty =
        GridFilterFile::parse(GridFilterFile::bytes(GridFilter(), firstView()), firstView());
    // A filter without conditions is still a result, to be told apart from a refusal, which leaves
    // no filter at all.
    QVERIFY(empty.filter && empty.filter->isEmpty());
    // The two line ends are judged separately: a CR on the first line asks for none on the second,
    // and the last line may end without a line feed.
    const GridFilterFile::Result crOnFirstLine = GridFilterFile::parse("VERK2012-FILTER 1\r\nC > 5", firstView());
    QVERIFY2(crOnFirstLine.filter, qPrintable(crOnFirstLine.detail));
}

void tst_GridFilterFile::refusals_data()
{
    // The detail is a fragment looked for in the message, so a row may give just the part that
    // matters to it.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("detail");
    QTest::newRow("empty") << QByteArray() << "empty";
    QTest::newRow("blank lines only") << QByteArray("\r\n\n") << "empty";
    QTest::newRow("not ours") << QByteArray("[Filter]\nItem=1\n") << "not a filter file";
    QTest::newRow("another version word") << QByteArray("VERK2012-FILTER one\nC > 5\n") << "not a filter file";
    QTest::newRow("newer version") << QByteArray("VERK2012-FILTER 2\nC > 5\n") << "from a newer version (format 2)";
    // The number is over 4294967295, the largest a 32-bit integer holds, and the message must
    // still repeat its digits as they stand in the file.
    QTest::newRow("a version past any integer")
        << QByteArray("VERK2012-FILTER 99999999999\nC > 5\n") << "from a newer version (format 99999999999)";
    // The first line: exactly the name, one space, a version from 1 without
    // sign or leading zero, an optional CR.
    QTest::newRow("version with a sign") << QByteArray("VERK2012-FILTER +1\nC > 5\n") << "not a filter file";
    QTest::newRow("version with a leading zero") << QByteArray("VERK2012-FILTER 01\nC > 5\n") << "not a filter file";
    QTest::newRow("version 0") << QByteArray("VERK2012-FILTER 0\nC > 5\n") << "not a filter file";
    // The length is given because a byte array made from a plain literal would stop at the NUL: 17
    // characters of name and version, the NUL, a line feed, 5 characters of filter and a line feed
    // make 25.
    QTest::newRow("NUL in the first line") << QByteArray("VERK2012-FILTER 1\0\nC > 5\n", 25) << "not a filter file";
    QTest::newRow("two CRs") << QByteArray("VERK2012-FILTER 1\r\r\nC > 5\n") << "not a filter file";
    QTest::newRow("trailing space") << QByteArray("VERK2012-FILTER 1 \nC > 5\n") << "not a filter file";
    QTest::newRow("tab for the space") << QByteArray("VERK2012-FILTER\t1\nC > 5\n") << "not a filter file";
    QTest::newRow("name in lower case") << QByteArray("verk2012-filter 1\nC > 5\n") << "not a filter file";
    // One byte order mark, at the very start; any other is named.
    QTest::newRow("two byte order marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFVERK2012-FILTER 1\nC > 5\n")
                                          << "a byte order mark past the start of the file at character 1 of line 1";
    // The literal is split before the C, which is a hexadecimal digit and would otherwise be read
    // as part of the escape \xBF.
    QTest::newRow("byte order mark on line 2")
        << QByteArray("VERK2012-FILTER 1\n\xEF\xBB\xBF"
                      "C > 5\n")
        << "a byte order mark past the start of the file at character 1 of line 2";
    // The limit counts the whole file: the first line's 18 bytes push it over, although the
    // padding alone just reaches kMaxBytes.
    QTest::newRow("over 1 MB") << QByteArray("VERK2012-FILTER 1\n") + QByteArray(GridFilterFile::kMaxBytes, ' ')
                               << "larger than 1 MB";
    // Control characters in the filter's line, with their position.
    QTest::newRow("ESC in a value") << QByteArray("VERK2012-FILTER 1\nSCName = \"a\x1b\"\n")
                                    << "control character U+001B at character 12 of line 2";
    // Positions count from 1 within the line: "SCName = a" fills characters 1 to 10, so the NUL is
    // character 11. The length 31 again keeps the literal from ending at the NUL.
    QTest::newRow("NUL in a value") << QByteArray("VERK2012-FILTER 1\nSCName = a\0b\n", 31)
                                    << "control character U+0000 at character 11 of line 2";
    // A CR is part of a line end only directly before the line feed; here it follows the five
    // characters of "C > 5" and is character 6.
    QTest::newRow("a lone CR in the line")
        << QByteArray("VERK2012-FILTER 1\nC > 5\rAND C < 9\n") << "control character U+000D at character 6 of line 2";
    QTest::newRow("right-to-left override") << QByteArray("VERK2012-FILTER 1\nSCName = \"\xE2\x80\xAE"
                                                          "abc\"\n")
                                            << "control character U+202E at character 11 of line 2";
    // The value %1 must reach the message unchanged. If the message's places were filled one after
    // another, a value holding %1 could itself be taken for a place to fill. The value starts at
    // its opening quote, character 5.
    QTest::newRow("a value holding %1 and %2") << QByteArray("VERK2012-FILTER 1\nC = \"%1\" AND C1Per > %2\n")
                                               << "invalid value %1 for column C at character 5 of line 2";
    // The byte 0xF6 cannot occur in UTF-8, so the text is refused before its condition is looked
    // at.
    QTest::newRow("not UTF-8") << QByteArray("VERK2012-FILTER 1\nSCName = \xCB\xB3\xF6\xE5\xE9\n") << "not UTF-8";
    QTest::newRow("damaged text form") << QByteArray("VERK2012-FILTER 1\nC > 5 AND (SCName = x\n") << "\")\" expected";
    QTest::newRow("two filters") << QByteArray("VERK2012-FILTER 1\nC > 5\nC < 9\n") << "more than one filter";
    QTest::newRow("a field the view lacks")
        << QByteArray("VERK2012-FILTER 1\nTerName = Київ\n") << "unknown column TerName at character 1 of line 2";
    // ParentID is not in firstView(); refusals() adds it as a hidden column. Without that this row
    // would meet the "unknown column" message instead.
    QTest::newRow("a hidden key") << QByteArray("VERK2012-FILTER 1\nParentID = 0500000000\n")
                                  << "column ParentID cannot be filtered";
    QTest::newRow("RecId") << QByteArray("VERK2012-FILTER 1\nRecId > 3\n") << "column RecId cannot be filtered";
    QTest::newRow("not a number") << QByteArray("VERK2012-FILTER 1\nC1Per > many\n") << "invalid value";
}

void tst_GridFilterFile::refusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, detail);
    QList<GridColumn> columns = firstView();
    columns.append(hidden("ParentID"));
    const GridFilterFile::Result r = GridFilterFile::parse(bytes, columns);
    QVERIFY(!r.filter);
    QCOMPARE(r.error, Error::Format);
    // On a mismatch the full message is printed, which shows at once which other check refused the
    // bytes.
    QVERIFY2(r.detail.contains(detail), qPrintable(r.detail));
    QCOMPARE(GridFilterFile::messageKey(r.error), GridText::DataInvalidStreamFormat);
}

void tst_GridFilterFile::unreadable_data()
{
    QTest::addColumn<QString>("name");  // in the test's folder
    QTest::addColumn<QString>("detail");
    QTest::newRow("missing") << "missing.flt"
                             << "No such file";
    QTest::newRow("a folder") << "folder.flt"
                              << "folder";
}

void tst_GridFilterFile::unreadable()
{
    QFETCH(QString, name);
    QFETCH(QString, detail);
    QTemporaryDir folder;
    // Both rows use the same folder: "folder.flt" exists as a directory, "missing.flt" is not
    // created at all.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.flt")));
    const GridFilterFile::Result r = GridFilterFile::read(folder.filePath(name), firstView());
    QVERIFY(!r.filter);
    QCOMPARE(r.error, Error::Read);
    QVERIFY2(r.detail.contains(detail, Qt::CaseInsensitive), qPrintable(r.detail));
    QCOMPARE(GridFilterFile::messageKey(r.error), GridText::DataStreamReadError);
}

// A file over 1 MB is refused before it is read, as a format error.
void tst_GridFilterFile::tooLarge()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("big.flt"));
    QFile big(path);
    QVERIFY(big.open(QIODevice::WriteOnly));
    // The file starts as a valid one, so its size is the one thing left to refuse it for.
    big.write(GridFilterFile::bytes(GridFilter(), firstView()));
    big.write(QByteArray(GridFilterFile::kMaxBytes, ' '));
    // Closing writes out what is still buffered; the file must have its full size on disk before
    // it is read.
    big.close();
    const GridFilterFile::Result r = GridFilterFile::read(path, firstView());
    QVERIFY(!r.filter);
    QCOMPARE(r.error, Error::Format);
    // Compared in full, because a message from read() also has to name the path, which parse()
    // does not know.
    QCOMPARE(r.detail, path + QStringLiteral(": larger than 1 MB"));
}

// A child saves under a file-size limit smaller than the filter: the save
// fails, says so, and the old file stays byte for byte.
void tst_GridFilterFile::saveOntoAFullDisk()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("old.flt"));
    const QByteArray old = GridFilterFile::bytes(parsed("C > 5", firstView()), firstView());
    {
        // The block closes the file before the snapshot is taken and the child starts, so both see
        // the old contents complete.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
    }
    // Taken of the folder rather than of the one file, before the child touches anything in it.
    const auto before = snapshotOf(folder.path());
    QProcess child;
    // Goes on the child alone and before its start, so this process can still write its own files
    // and output.
    FileSizeLimit::applyTo(child, 100);
    // Runs this same executable; main() sees --save and writes instead of testing.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--save"), path});
    QVERIFY(child.waitForFinished(kChildWaitMsecs));
    // Checked before the exit code, which means something only after a normal end. On Unix a
    // process that passes its file-size limit can also be killed by the signal SIGXFSZ.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 3);
    // The system's own wording for the error EFBIG, which main() passes on through standard error.
    QVERIFY2(QString::fromLocal8Bit(child.readAllStandardError()).contains(QStringLiteral("File too large")),
             "the reason is named");
    QCOMPARE(snapshotOf(folder.path()), before);
}

// Written out instead of using a QTest macro, because the --save call has to be caught before the
// test library reads the arguments.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--save") == 0) {
        const GridFilterFile::Result r =
            GridFilterFile::write(QString::fromLocal8Bit(argv[2]), parsed(kLongFilter, firstView()), firstView());
        std::fprintf(stderr, "%s\n", qPrintable(r.detail));
        // 3 stands for a failed write. Every other outcome gives 0, so a save that unexpectedly
        // succeeds fails the parent's comparison with 3.
        return r.error == Error::Write ? 3 : 0;
    }
    tst_GridFilterFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_GridFilterFile.moc"
