/*
 * Checks that a folder of results opens the same way through three paths: the viewer's start-up,
 * the plain reading, and the open command of a running main window. One set is synthesized once,
 * written as result files and packed into table streams; every other folder is that set with one
 * thing damaged, or something that holds no set. The three table-driven tests share one list of
 * folders and expected refusals. Dialogs and windows that block in an event loop are noted and
 * closed by timers started beforehand. The remaining tests follow an edited name into the grid and
 * an exported workbook, measure the heap over repeated openings, and check the command's place on
 * the toolbar.
 */
#include "dm.h"
#include "DoalogForm.h"
#include "export/ExportGridToXls.h"
#include "FileBytes.h"
#include "FolderDataSet.h"
#include "frmMain.h"
#include "LinePitchLabel.h"
#include "ResultPacker.h"
#include "ResultSynthesizer.h"
#include "SettlementTable.h"
#include "SourceData.h"
#include "SubjectGrid.h"
#include "TableResources.h"
#include "TerritoryForest.h"
#include "TerritoryNode.h"
#include "TerritoryTable.h"
#include "TerritoryTree.h"
#include "view/GridView.h"
#include "ViewerStartup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <malloc.h>

#include <functional>

namespace {

// The first part of the start-up's failure message. The start-up test expects it before the
// reason, while the open command's refusal must not begin with it.
const QString kLoadFailed = QStringLiteral("Помилка завантаження даних! Вибачте...");

// Copies the plain files only, not subfolders. A failed QVERIFY here records the failure but
// leaves just this helper, so the caller carries on. QFile::copy does not overwrite, so the target
// must not hold files of the same names yet.
void copyFolder(const QString& from, const QString& to)
{
    QVERIFY(QDir().mkpath(to));
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QVERIFY(QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name)));
}

// While it lives, looks for a shown top-level widget of type T every 20 ms;
// the first one found is noted by `note` and closed by `close`.
template <typename T>
class WhenShown
{
public:
    // Create the object before the call that blocks: the timer fires only while an event loop
    // runs, a modal dialog's own loop included. The lambda keeps `this`, which stays valid because
    // the QTimer member makes the object impossible to copy or move.
    WhenShown(std::function<QString(T*)> note, std::function<void(T*)> close)
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, note, close] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
                    // Stopped before the callbacks, so a later tick cannot note or close a second
                    // widget, even if `close` runs events. The note is taken before `close`, after
                    // which the widget may be gone.
                    m_timer.stop();
                    noted = note(t);
                    close(t);
                    return;
                }
            }
        });
        m_timer.start(20);
    }

    // Empty until a widget has been found, so the tests take an empty text as a sign that none was
    // shown.
    QString noted;

private:
    QTimer m_timer;
};

// Notes a message dialog's text and closes it with Escape.
struct AnsweredMessage final : WhenShown<TfrmDoalog>
{
    AnsweredMessage()
        : WhenShown([](TfrmDoalog* d) { return d->lbCaption()->text(); },
                    [](TfrmDoalog* d) { QTest::keyClick(d, Qt::Key_Escape); })
    {}
};

// Notes the main window's title and closes the window.
struct ClosedWindow final : WhenShown<TMainForm>
{
    ClosedWindow()
        : WhenShown([](TMainForm* f) { return f->windowTitle(); }, [](TMainForm* f) { f->acExit()->trigger(); })
    {}
};

// The grid's shown texts, every row and column.
QStringList shownTexts(const GridView& view)
{
    // Row by row, so with 5 columns the cell at row 2, column 3 is text 2 * 5 + 3 = 13. Comparing
    // two such lists therefore also compares the order of the rows, and with it the sort.
    QStringList texts;
    const QAbstractItemModel* model = view.model();
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c)
            texts << model->index(r, c).data(Qt::DisplayRole).toString();
    }
    return texts;
}

// Bytes in allocated heap chunks, as glibc counts them. Free memory is trimmed first, so that two
// readings are taken in a like state. Both calls are glibc's own and tie this test to it.
std::size_t heapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

}  // namespace

class tst_DataFolders final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test pairs a slot with its `_data` slot by name. The three pairs use the same 8 rows, so
    // every folder is tried in all three ways.
    void startWithData_data() { folderTable(); }
    void startWithData();
    void folders_data() { folderTable(); }
    void folders();
    void openWithTheCommand_data() { folderTable(); }
    void openWithTheCommand();
    void editedSchoolNameIsShownAndExported();
    void theSameSetTwiceHoldsNoMoreMemory();
    void commandStandsAfterTheExport();

private:
    // The table of folders: each through the start-up, the reading and the
    // toolbar's command.
    static void folderTable();
    // A folder of the case: built by the row's recipe under m_dir.
    QString caseFolder(const QString& recipe);

    // Holds every folder and workbook the tests make and removes them when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    QString m_results;  // the synthetic set as 13 result files and SET
    QString m_streams;  // the same, packed into 28 streams and SET
};

// Builds the two intact sets the other folders are copied from. A failure here makes Qt Test skip
// the test functions, so they can rely on both paths.
void tst_DataFolders::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString data = QStringLiteral(VERK_SOURCE_DATA_DIR);
    datagen::InputError error;
    const auto territories = datagen::TerritoryTable::read(datagen::SourceData::territories(data), error);
    QVERIFY2(territories, qPrintable(error.toString()));
    const auto settlements = datagen::SettlementTable::read(datagen::SourceData::settlements(data), error);
    QVERIFY2(settlements, qPrintable(error.toString()));
    m_results = m_dir.filePath(QStringLiteral("results"));
    m_streams = m_dir.filePath(QStringLiteral("streams"));
    QString writeError;
    QVERIFY2(datagen::ResultSynthesizer::writeFiles(datagen::ResultSynthesizer::synthesize(*territories, *settlements),
                                                    m_results, writeError),
             qPrintable(writeError));
    // The packer takes the result files just written as its input, so this has to come after
    // writeFiles.
    QVERIFY2(datagen::ResultPacker::packInto(
                 {datagen::SourceData::territories(data), datagen::SourceData::schoolTypes(data), m_results}, m_streams,
                 writeError),
             qPrintable(writeError));
}

// The folder's name is part of the expected results: the recipe "file" gives "case-file", which
// the refusal for that row quotes. An unknown recipe creates nothing and yields a path that does
// not exist.
QString tst_DataFolders::caseFolder(const QString& recipe)
{
    const QString folder = m_dir.filePath(QStringLiteral("case-") + recipe);
    // Built at the first request and shared by the later tests, so a test must not change what it
    // gets. The check is true for a plain file too, which covers the recipe "file".
    if (QFileInfo::exists(folder))
        return folder;
    // The two intact sets are handed out as they are, not copied; a change to them would reach
    // every test that runs later.
    if (recipe == QLatin1String("results"))
        return m_results;
    if (recipe == QLatin1String("streams"))
        return m_streams;
    if (recipe == QLatin1String("empty")) {
        QDir().mkpath(folder);
    } else if (recipe == QLatin1String("file")) {
        writeFile(folder, "not a folder\n");
    } else if (recipe == QLatin1String("bad-line")) {
        copyFolder(m_results, folder);
        const QString ukr = QDir(folder).filePath(QStringLiteral("UKR.tsv"));
        QList<QByteArray> lines = fileBytes(ukr).split('\n');
        // Index 1 is the file's second line, the "рядок 2" of the expected refusal. Splitting and
        // joining on the same characters leaves every other byte as it was, a final line break
        // included.
        QList<QByteArray> fields = lines[1].split('\t');
        fields[4] = "abc";  // C
        lines[1] = fields.join('\t');
        writeFile(ukr, lines.join('\n'));
    } else if (recipe == QLatin1String("missing-file")) {
        copyFolder(m_results, folder);
        // The other result files remain, so the refusal has to name the missing one instead of
        // saying that the folder holds no set.
        QFile::remove(QDir(folder).filePath(QStringLiteral("GEO.tsv")));
    } else if (recipe == QLatin1String("truncated")) {
        copyFolder(m_streams, folder);
        const QString mat = QDir(folder).filePath(QStringLiteral("MDMAT"));
        // Too short by 5 bytes here and too long by 3 in the next recipe: both must end in the
        // same refusal, because the reader has to use up the stream exactly.
        writeFile(mat, fileBytes(mat).chopped(5));
    } else if (recipe == QLatin1String("trailing")) {
        copyFolder(m_streams, folder);
        const QString mat = QDir(folder).filePath(QStringLiteral("MDMAT"));
        writeFile(mat, fileBytes(mat) + "xyz");
    }
    return folder;
}

void tst_DataFolders::folderTable()
{
    // The recipe is a key for caseFolder, not a path: the folder is built only when a test asks
    // for it.
    QTest::addColumn<QString>("recipe");
    QTest::addColumn<QString>("reason");  // the end of the refusal; empty: the set opens
    QTest::newRow("13 result files") << "results" << QString();
    QTest::newRow("28 streams") << "streams" << QString();
    QTest::newRow("a bad line") << "bad-line"
                                << QStringLiteral("UKR.tsv, рядок 2: хибний рядок: C «abc» не є цілим числом");
    QTest::newRow("a missing file") << "missing-file" << QStringLiteral("GEO.tsv: такого файлу в теці немає");
    QTest::newRow("a truncated stream") << "truncated"
                                        << QStringLiteral(
                                               "MDMAT: потік обірвано або після останнього запису є зайві байти");
    QTest::newRow("trailing bytes") << "trailing"
                                    << QStringLiteral(
                                           "MDMAT: потік обірвано або після останнього запису є зайві байти");
    QTest::newRow("an empty folder")
        << "empty"
        << QStringLiteral("у теці немає ні 13 файлів результатів (UKR.tsv … WHT.tsv), ні 28 потоків таблиць");
    QTest::newRow("a file, not a folder") << "file" << QStringLiteral("case-file: це файл, а не тека");
}

// Runs the whole viewer on the folder. An intact set must show the window and end with status 0; a
// refused one must show only the message and end with status 1.
void tst_DataFolders::startWithData()
{
    QFETCH(QString, recipe);
    QFETCH(QString, reason);
    const QString folder = caseFolder(recipe);
    // Both watchers are armed in every row, before runViewer blocks. The one not expected should
    // note nothing, but if its widget does appear it is closed, so the row fails on a comparison
    // instead of hanging.
    const AnsweredMessage message;
    const ClosedWindow window;
    const int status = runViewer(*qApp, folder);
    if (reason.isEmpty()) {
        QCOMPARE(status, 0);
        // The title carries the absolute path with the platform's separators, so the expected text
        // is built the same way.
        QCOMPARE(window.noted, QStringLiteral("Результати ВЕРК 2012 — %1 (синтетичні дані)")
                                   .arg(QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath())));
        QCOMPARE(message.noted, QString());
    } else {
        QCOMPARE(status, 1);
        // A carriage return, character 13, parts the fixed text from the reason. The reason is
        // compared only at the end of the message, which leaves room for words in between.
        QVERIFY2(message.noted.startsWith(kLoadFailed + QChar(13)), qPrintable(message.noted));
        QVERIFY2(message.noted.endsWith(reason), qPrintable(message.noted));
        QCOMPARE(window.noted, QString());  // no window was shown
    }
}

void tst_DataFolders::folders()
{
    // Every folder of the table through verktool's reading as well.
    QFETCH(QString, recipe);
    QFETCH(QString, reason);
    datagen::InputError refusal;
    const std::unique_ptr<FolderDataSet> set = FolderDataSet::read(caseFolder(recipe), refusal);
    // A set and a reason exclude each other: a null pointer is the refusal, and its text is then
    // in `refusal`.
    QCOMPARE(bool(set), reason.isEmpty());
    if (set) {
        // Thirteen result files and 28 streams must both come out as the same 28 tables, with the
        // same total of records.
        QCOMPARE(set->records().size(), std::size_t(28));
        int records = 0;
        for (const TableRecords& r : set->records())
            records += r.recordCount();
        QCOMPARE(records, 107536);
        QCOMPARE(set->set(), TableResources::Set::Synthetic);
    } else {
        QVERIFY2(refusal.toUkrainianString().endsWith(reason), qPrintable(refusal.toUkrainianString()));
    }
}

// Opens the folder in a window already in use. Success must swap the data yet keep the territory
// and the sort; refusal must change nothing the user sees.
void tst_DataFolders::openWithTheCommand()
{
    QFETCH(QString, recipe);
    QFETCH(QString, reason);
    const QString folder = caseFolder(recipe);
    TDataM data;
    TMainForm form(TableResources::embedded());
    int changes = 0;
    connect(&form, &TMainForm::dataSetChanged, this, [&changes] { ++changes; });
    form.resize(1000, 700);
    form.show();
    // A district shown, sorted by participants, as the user left it.
    const TerritoryNode* district = form.tlRegions()->nodes().findById(u"0510100000");
    QVERIFY(district);
    form.tlRegions()->setFocusedNode(district);
    GridView& view = form.grid(2)->view();
    view.controller().setSortKeys({{SubjectGrid::C, Qt::DescendingOrder}});
    // Taken after the district and the sort are set, so the later comparisons also show that both
    // survived the opening.
    const QStringList before = shownTexts(view);
    const QString titleBefore = form.windowTitle();
    QVERIFY(!before.isEmpty());

    // Must stand before openDataSet: a refusal brings up a dialog, and this is what closes it so
    // that the call can return.
    const AnsweredMessage message;
    const bool opened = form.openDataSet(folder);
    QCOMPARE(opened, reason.isEmpty());
    // One signal for a set that opened and none for a refusal, so listeners do not react to data
    // that never changed.
    QCOMPARE(changes, opened ? 1 : 0);
    // The same territory and the same sort either way; a refused set leaves
    // everything as it was.
    QCOMPARE(form.tlRegions()->focusedNode()->id, QStringLiteral("0510100000"));
    QCOMPARE(form.gb()->title(), QStringLiteral("Вінницька область, м.Вінниця"));
    QCOMPARE(view.controller().sortKeys().size(), 1);
    QCOMPARE(view.controller().sortKeys().constFirst().column, int(SubjectGrid::C));
    if (opened) {
        QCOMPARE(message.noted, QString());
        QVERIFY(form.windowTitle().endsWith(QStringLiteral(" (синтетичні дані)")));
        QVERIFY(form.windowTitle().contains(QStringLiteral(" — ")));
        QCOMPARE(shownTexts(view), before);  // the synthetic set is the embedded one
    } else {
        QVERIFY2(message.noted.endsWith(reason), qPrintable(message.noted));
        // The start-up's opening words do not belong here, since the viewer goes on running with
        // the set it had.
        QVERIFY2(!message.noted.startsWith(kLoadFailed), qPrintable(message.noted));
        QCOMPARE(form.windowTitle(), titleBefore);
        QCOMPARE(shownTexts(view), before);
    }
}

void tst_DataFolders::editedSchoolNameIsShownAndExported()
{
    // A folder of its own, not one from caseFolder, since the set is edited here but must still
    // open.
    const QString folder = m_dir.filePath(QStringLiteral("edited"));
    copyFolder(m_results, folder);
    const QString ukr = QDir(folder).filePath(QStringLiteral("UKR.tsv"));
    QList<QByteArray> lines = fileBytes(ukr).split('\n');
    // In the first line after the top one, field 0 is the territory to focus later and field 2 the
    // school name to replace. The new name is Cyrillic, so it also tests the encoding on the way
    // to the workbook.
    QList<QByteArray> fields = lines[1].split('\t');
    const QString districtId = QString::fromUtf8(fields[0]);
    const QString name = QStringLiteral("Перевірочна гімназія імені Тараса Шевченка");
    fields[2] = name.toUtf8();
    lines[1] = fields.join('\t');
    writeFile(ukr, lines.join('\n'));

    TDataM data;
    TMainForm form(TableResources::embedded());
    form.resize(1000, 700);
    form.show();
    QVERIFY(form.openDataSet(folder));
    const TerritoryNode* district = form.tlRegions()->nodes().findById(districtId);
    QVERIFY(district);
    form.tlRegions()->setFocusedNode(district);
    QVERIFY(shownTexts(form.grid(0)->view()).contains(name));
    QVERIFY(!shownTexts(form.grid(1)->view()).contains(name));  // only UKR.tsv was edited

    const QString workbook = m_dir.filePath(QStringLiteral("edited.xls"));
    ExportGridToXls(workbook, form.grid(0), true, true, true, QStringLiteral("xls"));
    // The workbook is read back by a separate Python library, so the check does not rest on the
    // project's own code. The script prints each cell's value on its own line as UTF-8, and the
    // name must match a whole line.
    QProcess xlrd;
    xlrd.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import sys, xlrd\n"
                               "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                               "sys.stdout.buffer.write('\\n'.join(str(s.cell_value(r, c)) for r in range(s.nrows)"
                               " for c in range(s.ncols)).encode())\n"),
                workbook});
    // False when the interpreter could not be started as well as after 30 seconds. An exception in
    // the script, such as an unreadable workbook, shows up as a non-zero exit code.
    QVERIFY(xlrd.waitForFinished(30000));
    QCOMPARE(xlrd.exitCode(), 0);
    QVERIFY(QString::fromUtf8(xlrd.readAllStandardOutput()).split(QLatin1Char('\n')).contains(name));
}

void tst_DataFolders::theSameSetTwiceHoldsNoMoreMemory()
{
    TDataM data;
    TMainForm form(TableResources::embedded());
    form.resize(1000, 700);
    form.show();
    form.tlRegions()->setFocusedNode(form.tlRegions()->nodes().findById(u"0510100000"));
    QVERIFY(form.openDataSet(m_streams));
    // Measured after the first opening, so whatever that one allocates for good is already in the
    // baseline. Two more openings follow; keeping their predecessors alive would go far beyond the
    // allowance of 2 * 1024 * 1024 = 2097152 bytes.
    const std::size_t once = heapInUse();
    QVERIFY(form.openDataSet(m_streams));
    QVERIFY(form.openDataSet(m_streams));
    const std::size_t thrice = heapInUse();
    // The set holds some 40 MB; a set kept alive would show as tens of MB.
    QVERIFY2(thrice <= once + 2 * 1024 * 1024, qPrintable(QStringLiteral("%1 then %2 bytes").arg(once).arg(thrice)));
}

void tst_DataFolders::commandStandsAfterTheExport()
{
    TDataM data;
    TMainForm form(TableResources::embedded());
    const QList<QAction*> actions = form.bmBar1()->actions();
    // Guards the fixed indexes below: at(3) needs at least four actions.
    QVERIFY(actions.size() >= 4);
    QCOMPARE(actions.at(0), form.acExcel());
    QCOMPARE(actions.at(1), form.acOpen());
    QCOMPARE(actions.at(2), form.acPrint());  // the first group's last command
    QVERIFY(actions.at(3)->isSeparator());
    QCOMPARE(form.acOpen()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    // The toolbar makes the button itself, so its accessible texts can only be checked on the
    // widget it returns for the action, which is null if there is none.
    QWidget* button = form.bmBar1()->widgetForAction(form.acOpen());
    QVERIFY(button);
    QCOMPARE(button->accessibleName(), QStringLiteral("Відкрити результати..."));
    QVERIFY(button->accessibleDescription().contains(QStringLiteral("Ctrl+O")));
    QVERIFY(button->toolTip().contains(QStringLiteral("Ctrl+O")));
}

// Supplies main() with the QApplication that `qApp` refers to. The .moc include after it is needed
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(tst_DataFolders)
#include "tst_DataFolders.moc"
