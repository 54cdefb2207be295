/*
 * Drives a filter builder dialog through its widgets with simulated mouse and keyboard input, then
 * checks the filters it hands over through its applied signal. Each test starts with a new,
 * visible dialog and empty lists of applied filters and error messages, so nothing carries over
 * between tests. Expected filters are mostly written in their text form: parsing it gives the
 * dialog a starting filter, and formatting an applied one gives a string to compare. File dialogs
 * are replaced by path choosers that return paths in temporary folders, and error messages are
 * collected in a list by a handler.
 */
#include "filter/GridFilterFile.h"
#include "filter/GridFilterTextForm.h"
#include "filterui/GridFilterBuilderDialog.h"
#include "LocalizeComponentTexts.h"
#include "SchoolColumns.h"
#include "texts/GridMessages.h"
#include "TypeText.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

using namespace GridFixtures::Keyed;

// The school columns up to the participants, the type without a lookup.
QList<GridColumn> columns()
{
    // Participants is the index of the last column kept, so the + 1 turns it into a count.
    return GridFixtures::schoolColumns(nullptr).first(Participants + 1);
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration. It calls init() and cleanup()
// around each test, and for a test with a _data slot around each data row, so every refused file
// meets a dialog of its own.
class tst_GridFilterBuilderDialog final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void texts();
    void buildsNestedGroups();
    void invalidValueHandsNothingOver();
    void showsTheFilterInForce();
    void saveAndOpen();
    void refusedFilesChangeNothing_data();
    void refusedFilesChangeNothing();
    void failedSaveSaysSo();
    void largeFilterShownAsText();

private:
    void click(GridText button) { QTest::mouseClick(&m_builder->button(button), Qt::LeftButton); }
    // The column depends on the kind of row: a condition has its field in 0, its comparison in 1
    // and its value in 2, a nested group has its logic in 0, and the root has a caption in 0 and
    // its logic in 1. The result is null where the cell holds no combo box.
    QComboBox* combo(QTreeWidgetItem* item, int column) const
    {
        return qobject_cast<QComboBox*>(m_builder->tree().itemWidget(item, column));
    }
    void pick(QComboBox* box, const QString& text);
    QString built();  // the filter handed over by the last Apply, in its text form

    // Owned by the fixture: created in init() and deleted in cleanup(), with no parent widget to
    // do it.
    GridFilterBuilderDialog* m_builder = nullptr;
    // Grows by one with each applied signal, so its size also tells whether a click handed
    // anything over.
    QList<GridFilter> m_applied;
    QStringList m_errors;
    // Fixed here so that parsing and formatting of values don't depend on the locale of the
    // machine that runs the tests.
    QLocale m_uk{QLocale::Ukrainian, QLocale::Ukraine};
};

void tst_GridFilterBuilderDialog::initTestCase()
{
    // Runs before any dialog exists, so the dialogs that init() creates find the localized texts
    // that the tests compare with.
    LocalizeComponentTexts();
    // Installed once for the whole run, which is why init() has to empty m_errors before each
    // test.
    GridMessages::setErrorHandler([this](QWidget*, const QString& text) { m_errors << text; });
}

void tst_GridFilterBuilderDialog::init()
{
    m_applied.clear();
    m_errors.clear();
    m_builder = new GridFilterBuilderDialog(
        columns(),
        [](int column) {
            // Only the type column offers values to choose from; for the others the tests type the
            // value into the line edit.
            return column == Type ? QStringList{"гімназія", "ліцей"} : QStringList{};
        },
        GridFilter(), m_uk);
    connect(m_builder, &GridFilterBuilderDialog::applied, this, [this](const GridFilter& f) { m_applied << f; });
    m_builder->show();
    // The tests set focus and send keys, so they wait until the window is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_builder));
}

void tst_GridFilterBuilderDialog::cleanup()
{
    delete m_builder;
    m_builder = nullptr;
}

// Moves a closed combo box to an entry with the keyboard.
void tst_GridFilterBuilderDialog::pick(QComboBox* box, const QString& text)
{
    // Home goes to the first entry and Down then moves one entry at a time, so the search doesn't
    // depend on the entry that was current. The index check ends the loop at the last entry when
    // the text isn't there, and the comparison then reports it. A failed QCOMPARE leaves only this
    // helper; the calling test goes on to its next line.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    while (box->currentText() != text && box->currentIndex() < box->count() - 1)
        QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentText(), text);
}

QString tst_GridFilterBuilderDialog::built()
{
    // The placeholder keeps constLast() from being called on an empty list and makes a missing
    // Apply readable in the failure output.
    return m_applied.isEmpty() ? QStringLiteral("<nothing>")
                               : GridFilterTextForm::forDisplay(m_applied.constLast(), columns(), m_uk);
}

void tst_GridFilterBuilderDialog::texts()
{
    QCOMPARE(m_builder->windowTitle(), QStringLiteral("Побудова фільтру"));
    QCOMPARE(m_builder->rootItem()->text(0), QStringLiteral("Фільтр"));
    QCOMPARE(combo(m_builder->rootItem(), 1)->currentText(), QStringLiteral("AND"));
    QCOMPARE(m_builder->hintText(), QStringLiteral("Натисніть кнопку для додавання нової умови"));
    // The ampersands are part of the compared text: they mark the keyboard mnemonics of the
    // buttons.
    const QList<QPair<GridText, const char*>> buttons{
        {GridText::FilterBuilderAddCondition, "Додати &умову"},
        {GridText::FilterBuilderAddGroup, "Додати &групу"},
        {GridText::FilterBuilderRemoveRow, "Вилучити &рядок"},
        {GridText::FilterBuilderClearAll, "&Вилучити все"},
        {GridText::FilterBuilderOk, "ОК"},
        {GridText::FilterBuilderCancel, "Відмінити"},
        {GridText::FilterBuilderApply, "&Примінити"},
        {GridText::FilterBuilderOpen, "&Відкрити..."},
        {GridText::FilterBuilderSaveAs, "&Зберегти як..."},
    };
    for (const auto& [key, text] : buttons)
        QCOMPARE(m_builder->button(key).text(), QString::fromUtf8(text));
    QCOMPARE(m_builder->button(GridText::FilterBuilderOpen).toolTip(), QStringLiteral("Відкриття існуючого фільтру"));
    QCOMPARE(m_builder->button(GridText::FilterBuilderSaveAs).toolTip(),
             QStringLiteral("Зберегти активний фільтр в файлі"));
    QStringList logics;
    for (int i = 0; i < combo(m_builder->rootItem(), 1)->count(); ++i)
        logics << combo(m_builder->rootItem(), 1)->itemText(i);
    // The order matters as well as the wording, since the lists are compared entry by entry.
    QCOMPARE(logics, QStringList({"AND", "OR", "NOT AND", "NOT OR"}));
}

void tst_GridFilterBuilderDialog::buildsNestedGroups()
{
    QTreeWidgetItem* root = m_builder->rootItem();
    click(GridText::FilterBuilderAddCondition);
    QCOMPARE(root->childCount(), 1);
    QVERIFY(m_builder->hintText().isEmpty());
    QTreeWidgetItem* first = root->child(0);
    pick(combo(first, 0), QStringLiteral("взяли участь"));
    pick(combo(first, 1), QStringLiteral("is greater than"));
    combo(first, 2)->lineEdit()->setFocus();
    typeText(combo(first, 2)->lineEdit(), QStringLiteral("50"));

    // A group beside the condition, then two conditions in it.
    click(GridText::FilterBuilderAddGroup);
    QCOMPARE(root->childCount(), 2);
    QTreeWidgetItem* group = root->child(1);
    // The new group becomes the current row, so the next condition goes into it and not into the
    // root.
    QCOMPARE(m_builder->tree().currentItem(), group);
    pick(combo(group, 0), QStringLiteral("NOT OR"));
    click(GridText::FilterBuilderAddCondition);
    click(GridText::FilterBuilderAddCondition);  // the current condition's group again
    QCOMPARE(group->childCount(), 2);
    pick(combo(group->child(0), 0), QStringLiteral("Тип"));
    pick(combo(group->child(0), 2), QStringLiteral("ліцей"));  // from the column's values
    pick(combo(group->child(1), 0), QStringLiteral("Назва"));
    pick(combo(group->child(1), 1), QStringLiteral("is blank"));
    // A blank test takes no value, so the value box is disabled for that comparison.
    QVERIFY(!combo(group->child(1), 2)->isEnabled());

    click(GridText::FilterBuilderApply);
    // The display form uses column captions and quotes the one that contains a space. NOT OR is
    // written as NOT before the group, with OR between its conditions.
    QCOMPARE(built(), QStringLiteral("\"взяли участь\" > 50 AND NOT (Тип = ліцей OR Назва is blank)"));
    QVERIFY(m_builder->isVisible());

    m_builder->tree().setCurrentItem(group->child(0));
    click(GridText::FilterBuilderRemoveRow);
    click(GridText::FilterBuilderApply);
    // With one condition left the group keeps its NOT and its parentheses, but no OR is written.
    QCOMPARE(built(), QStringLiteral("\"взяли участь\" > 50 AND NOT (Назва is blank)"));
    m_builder->tree().setCurrentItem(root);
    click(GridText::FilterBuilderRemoveRow);  // the root stays
    QCOMPARE(root->childCount(), 2);

    click(GridText::FilterBuilderClearAll);
    QCOMPARE(root->childCount(), 0);
    QVERIFY(!m_builder->hintText().isEmpty());
    click(GridText::FilterBuilderOk);
    QVERIFY(!m_builder->isVisible());
    // Two clicks on Apply and one on OK; adding, removing and clearing rows hand nothing over by
    // themselves.
    QCOMPARE(m_applied.size(), 3);
    // OK on an empty tree still emits a filter, an empty one, which differs from handing over
    // nothing.
    QVERIFY(m_applied.constLast().isEmpty());
}

void tst_GridFilterBuilderDialog::invalidValueHandsNothingOver()
{
    click(GridText::FilterBuilderAddCondition);
    QTreeWidgetItem* condition = m_builder->rootItem()->child(0);
    pick(combo(condition, 0), QStringLiteral("взяли участь"));
    combo(condition, 2)->lineEdit()->setFocus();
    // A word in a column that takes numbers. OK must then keep the dialog open and show the error
    // in it, and Cancel must close it without emitting.
    typeText(combo(condition, 2)->lineEdit(), QStringLiteral("п'ять"));
    click(GridText::FilterBuilderOk);
    QVERIFY(m_builder->isVisible());
    QCOMPARE(m_builder->errorText(), QStringLiteral("Невірне значення"));
    QVERIFY(m_applied.isEmpty());
    click(GridText::FilterBuilderCancel);
    QVERIFY(!m_builder->isVisible());
    QVERIFY(m_applied.isEmpty());
}

void tst_GridFilterBuilderDialog::showsTheFilterInForce()
{
    // The literal has to parse against columns(), because the result is dereferenced directly. It
    // names columns both by field (C, SCName) and by caption (Тип).
    const GridFilter filter =
        *GridFilterTextForm::parse(u"C > 5 OR (Тип = ліцей AND NOT (SCName like %ліцей%))", columns(), m_uk).filter;
    m_builder->setFilter(filter);
    QTreeWidgetItem* root = m_builder->rootItem();
    QCOMPARE(combo(root, 1)->currentText(), QStringLiteral("OR"));
    QCOMPARE(root->childCount(), 2);
    QCOMPARE(combo(root->child(0), 0)->currentText(), QStringLiteral("взяли участь"));
    QCOMPARE(combo(root->child(0), 2)->currentText(), QStringLiteral("5"));
    // A negated single condition comes back as a group of its own with NOT AND. It is the second
    // child of the group that is the root's second child.
    QCOMPARE(combo(root->child(1)->child(1), 0)->currentText(), QStringLiteral("NOT AND"));
    click(GridText::FilterBuilderApply);
    // Compares the filters themselves, not their texts: filling the tree and reading it back must
    // lose nothing.
    QCOMPARE(m_applied.constLast(), filter);
}

void tst_GridFilterBuilderDialog::saveAndOpen()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ліцеї.flt"));
    QStringList asked;
    // Called in place of a user's choice. It records how the dialog was set up before returning
    // the path: name filters, default suffix, "1" for save mode, and the proposed file name
    // without its folder.
    m_builder->setPathChooser([&](QFileDialog& dialog) {
        asked << dialog.nameFilters().join(QLatin1Char(';')) << dialog.defaultSuffix()
              << QString::number(dialog.acceptMode() == QFileDialog::AcceptSave)
              << dialog.selectedFiles().value(0).section(QLatin1Char('/'), -1);
        return path;
    });
    const GridFilter filter = *GridFilterTextForm::parse(u"Тип = ліцей AND C > 50", columns(), m_uk).filter;
    m_builder->setFilter(filter);
    click(GridText::FilterBuilderSaveAs);
    QCOMPARE(asked, QStringList({"Фільтри (*.flt)", "flt", "1", "untitled.flt"}));
    QVERIFY(m_errors.isEmpty());

    // Opened in a builder of a view whose columns stand elsewhere.
    QList<GridColumn> other = columns();
    // Reversing changes the index of the columns, so the file can be read correctly only if it
    // identifies them by something other than position.
    std::reverse(other.begin(), other.end());
    GridFilterBuilderDialog second(other, {}, GridFilter(), m_uk);
    second.setPathChooser([&](QFileDialog& dialog) {
        asked << QString::number(dialog.fileMode() == QFileDialog::ExistingFile);
        return path;
    });
    QList<GridFilter> applied;
    connect(&second, &GridFilterBuilderDialog::applied, this, [&](const GridFilter& f) { applied << f; });
    QTest::mouseClick(&second.button(GridText::FilterBuilderOpen), Qt::LeftButton);
    QCOMPARE(asked.constLast(), QStringLiteral("1"));
    QTest::mouseClick(&second.button(GridText::FilterBuilderApply), Qt::LeftButton);
    QCOMPARE(applied.size(), 1);
    // The file form writes field names, ScTypeID and C, where the display form writes captions.
    QCOMPARE(GridFilterTextForm::forFile(applied.front(), other), QStringLiteral("ScTypeID = ліцей AND C > 50"));
}

void tst_GridFilterBuilderDialog::refusedFilesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // The library's message, then the file's name and the reason on a line of their own.
    QTest::newRow("not ours") << QByteArray("<filter/>") << "Помилка формату потоку\nbad.flt: це не файл фільтру";
    QTest::newRow("newer") << QByteArray("VERK2012-FILTER 7\nC > 5\n")
                           << "Помилка формату потоку\nbad.flt: файл створено новішою версією програми (версія "
                              "формату 7)";
    QTest::newRow("unknown field") << QByteArray("VERK2012-FILTER 1\nC7Per > 5\n")
                                   << "Помилка формату потоку\nbad.flt: невідомий стовпець «C7Per» у символі 1 рядка 2";
    QTest::newRow("hidden key") << QByteArray("VERK2012-FILTER 1\nID = 1\n")
                                << "Помилка формату потоку\nbad.flt: за стовпцем «ID» фільтрувати не можна у "
                                   "символі 1 рядка 2";
    QTest::newRow("syntax") << QByteArray("VERK2012-FILTER 1\nC > 5 AND\n")
                            << "Помилка формату потоку\nbad.flt: синтаксична помилка в кінці рядка 2";
    // The value itself looks like a QString::arg() placeholder and must reach the message
    // unchanged. The reported character 5 is the opening quote in C > "%1".
    QTest::newRow("value holding %1") << QByteArray("VERK2012-FILTER 1\nC > \"%1\"\n")
                                      << "Помилка формату потоку\nbad.flt: недопустиме значення «%1» стовпця «C» у "
                                         "символі 5 рядка 2";
    // The padding alone is kMaxBytes long, so the header line pushes the file over the limit.
    QTest::newRow("over 1 MB") << QByteArray("VERK2012-FILTER 1\n") + QByteArray(GridFilterFile::kMaxBytes, ' ')
                               << "Помилка формату потоку\nbad.flt: файл більший за 1 МБ";
    // A default-constructed QByteArray is null, not just empty, which tells the test to create no
    // file at all.
    QTest::newRow("missing") << QByteArray() << "Помилка завантаження потоку\nbad.flt: файл не вдалося прочитати";
}

void tst_GridFilterBuilderDialog::refusedFilesChangeNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bad.flt"));
    if (!bytes.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Something has to be in force beforehand: the final Apply must hand over this same filter to
    // show that the refused file left the builder untouched.
    const GridFilter filter = *GridFilterTextForm::parse(u"Тип = гімназія", columns(), m_uk).filter;
    m_builder->setFilter(filter);
    m_builder->setPathChooser([&](QFileDialog&) { return path; });
    click(GridText::FilterBuilderOpen);
    QCOMPARE(m_errors.size(), 1);
    // Only the beginning is compared, so the message may go on after the expected text.
    QVERIFY2(m_errors.front().startsWith(message), qPrintable(m_errors.front()));
    click(GridText::FilterBuilderApply);
    QCOMPARE(m_applied.constLast(), filter);
}

void tst_GridFilterBuilderDialog::failedSaveSaysSo()
{
    QTemporaryDir folder;
    // A file can't be written under a name that a folder already has, so the save fails on any
    // platform without changing permissions. The last check makes sure the folder is still there.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("taken.flt")));  // a folder in the way
    m_builder->setPathChooser([&](QFileDialog&) { return folder.filePath(QStringLiteral("taken.flt")); });
    click(GridText::FilterBuilderSaveAs);
    QCOMPARE(m_errors, QStringList({"Помилка запису потоку"}));
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("taken.flt"))).isDir());
}

// Past the tree's limit the filter is shown in its text form, a condition a
// line, and read back from it; below it the tree returns.
void tst_GridFilterBuilderDialog::largeFilterShownAsText()
{
    QStringList conditions;
    // The <= gives one condition more than kMaxTreeConditions, and the one on Назва below adds
    // another, so the filter has kMaxTreeConditions + 2 conditions and as many lines of text.
    for (int i = 0; i <= GridFilterBuilderDialog::kMaxTreeConditions; ++i)
        conditions << QStringLiteral("C > %1").arg(i);
    const GridFilter large =
        *GridFilterTextForm::parse(QStringLiteral("Назва = \"a AND b\" OR (%1)").arg(conditions.join(u" AND ")),
                                   columns(), m_uk)
             .filter;
    m_builder->setFilter(large);
    QVERIFY(m_builder->showsText());
    QVERIFY(m_builder->tree().isHidden());
    // The tree is left empty as well as hidden, and adding conditions by button is disabled while
    // the text is shown.
    QCOMPARE(m_builder->rootItem()->childCount(), 0);
    QVERIFY(!m_builder->button(GridText::FilterBuilderAddCondition).isEnabled());
    const QStringList lines = m_builder->textEditor().toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), GridFilterBuilderDialog::kMaxTreeConditions + 2);
    QCOMPARE(lines.front(), QStringLiteral("Назва = \"a AND b\""));  // a quoted AND stays
    // The parenthesis of the inner group opens on the line of its first condition, and the field C
    // is shown by its caption.
    QCOMPARE(lines[1], QStringLiteral("OR (\"взяли участь\" > 0"));
    click(GridText::FilterBuilderApply);
    QCOMPARE(m_applied.size(), 1);
    // The filter is now read from the text, so equality shows that the line breaks and the quoted
    // AND survive the way back.
    QCOMPARE(m_applied.constLast(), large);

    // A fault in the text names its place and hands nothing over.
    m_builder->textEditor().setPlainText(QStringLiteral("C > 5\nAND Округ = 1"));
    click(GridText::FilterBuilderApply);
    QCOMPARE(m_applied.size(), 1);
    QCOMPARE(m_builder->errorText(), QStringLiteral("Невірне значення: невідомий стовпець «Округ» у символі 11"));
    // The message counts from 1 and the cursor from 0. "C > 5" and the line break take positions 0
    // to 5 and "AND " takes 6 to 9, so the unknown name starts at position 10, character 11.
    QCOMPARE(m_builder->textEditor().textCursor().position(), 10);

    // A small filter replaces the faulty text, and the tree and its buttons work again.
    m_builder->setFilter(*GridFilterTextForm::parse(u"C > 5", columns(), m_uk).filter);
    QVERIFY(!m_builder->showsText());
    QCOMPARE(m_builder->rootItem()->childCount(), 1);
    QVERIFY(m_builder->button(GridText::FilterBuilderAddCondition).isEnabled());
}

// Supplies main() with an application object for the widgets. The .moc file is included because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_GridFilterBuilderDialog)
#include "tst_GridFilterBuilderDialog.moc"
