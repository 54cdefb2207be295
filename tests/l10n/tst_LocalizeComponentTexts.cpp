/*
 * Checks the texts in force once LocalizeComponentTexts has replaced the built-in English ones. It
 * sets three things against each other: the entries of ComponentTextTable, the English text that
 * GridTextRegistry::builtIn keeps, and the text that GridTextRegistry::text returns. Some cases
 * compare chosen texts letter by letter, others walk the whole table or all keys and check a rule.
 * The registry is shared by the whole process: initTestCase fills it once, the cases read it, and
 * the one that changes it has to localize it again before it ends.
 */
#include "ComponentTextTable.h"
#include "LocalizeComponentTexts.h"
#include "texts/GridFormatSettings.h"
#include "texts/GridTextRegistry.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <map>
#include <vector>

// Lets GridText be a column of the test data, which is stored and fetched by meta type.
Q_DECLARE_METATYPE(GridText)

using namespace Qt::StringLiterals;

namespace {

using enum GridText;

// Makes a QString of the entry's text, so that it can be compared with what the registry returns.
QString entryText(const ComponentTextEntry& e)
{
    return QStringView(e.text).toString();
}

// Every entry of the table for each key, in table order.
std::map<GridText, std::vector<ComponentTextEntry>> entriesByKey()
{
    // The map is sorted by key, but push_back keeps the table's order within a key: list[0] is the
    // earlier entry and list[1] the later. The duplicate tests depend on that. A list is made by
    // its first push_back, so none is empty and front() may be called on each.
    std::map<GridText, std::vector<ComponentTextEntry>> byKey;
    for (const ComponentTextEntry& e : ComponentTextTable::entries())
        byKey[e.key].push_back(e);
    return byKey;
}

// A key of the lists the program adds after the table: the reader's texts
// and the printed page's.
bool isAddedAfterTheTable(GridText key)
{
    const auto named = [key](std::span<const ComponentTextEntry> list) {
        return std::any_of(list.begin(), list.end(), [key](const ComponentTextEntry& e) { return e.key == key; });
    };
    return named(ComponentTextTable::readerEntries()) || named(ComponentTextTable::printEntries());
}

}  // namespace

// Qt Test runs the slots in the order of their declaration. The one that replaces texts stands
// last; those between it and initTestCase only read the registry.
class tst_LocalizeComponentTexts final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textInForce_data();
    void textInForce();
    void areas_data();
    void areas();
    void duplicateKeys();
    void laterDuplicateWins_data();
    void laterDuplicateWins();
    void englishAreasKeepTheirTexts();
    void keysOutsideTheTableStayEnglish();
    void formatFlagsSet();
    void replacementIsProcessWide();
};

void tst_LocalizeComponentTexts::initTestCase()
{
    // Registry and format settings are global, so both are first put back to a known state. The
    // English text is checked before the call to show that what the later cases find was put there
    // by LocalizeComponentTexts.
    GridTextRegistry::restoreBuiltIns();
    GridFormatSettings::global() = GridFormatSettings();
    QCOMPARE(GridTextRegistry::text(NoDataToDisplay), QStringLiteral("<No data to display>"));
    LocalizeComponentTexts();
}

// The comparison is exact, so these rows hold on to details that an edit easily loses: a capital
// letter, a trailing space, an accelerator mark, a quote inside a word, Cyrillic letters that look
// Latin.
void tst_LocalizeComponentTexts::textInForce_data()
{
    QTest::addColumn<GridText>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty grid") << NoDataToDisplay << u"Відсутні дані"_s;
    QTest::newRow("custom filter caption, capital Ф") << CustomFilterCaption << u"Побудова Фільтру"_s;
    QTest::newRow("filter builder caption") << FilterBuilderCaption << u"Побудова фільтру"_s;
    // Cyrillic О and К, not the Latin letters.
    QTest::newRow("filter builder OK") << FilterBuilderOk << QString::fromUtf16(u"\u041E\u041A");
    QTest::newRow("editor OK") << EditorOk << u"Так"_s;
    QTest::newRow("date drop-down OK") << DatePopupOk << u"Так"_s;
    QTest::newRow("footer menu none") << FooterMenuNone << u"Нічого"_s;
    // Differs from the footer's text in the row above by the last space alone.
    QTest::newRow("command without caption, trailing space") << MenuCommandNoCaption << u"Нічого "_s;
    QTest::newRow("delete question without ?") << NavigatorDeleteRecordQuestion << u"Вилучити запис"_s;
    QTest::newRow("now reads as today") << DateWordNow << u"сьогодні"_s;
    QTest::newRow("today") << DateWordToday << u"сьогодні"_s;
    QTest::newRow("default filter file") << FilterBuilderDefaultFileName << u"untitled.flt"_s;
    QTest::newRow("filter file extension") << FilterBuilderFileExtension << u"flt"_s;
    QTest::newRow("filter file type") << FilterBuilderFileFilter << u"Фільтри (*.flt)|*.flt"_s;
    QTest::newRow("quotes inside a message")
        << DataProviderModeNotSupported << u"Ця операція не підтримується в режимі \"provider mode\""_s;
    QTest::newRow("quote inside a date word") << DateWordFriday << u"П\"ятниця"_s;
    QTest::newRow("accelerator kept") << FilterBuilderClearAll << u"&Вилучити все"_s;
    QTest::newRow("data message left English") << DataCompareNotImplemented << u"GetInfoForCompare not implemented"_s;
    QTest::newRow("editor message left English") << EditInvalidNumber << u"Invalid numeric value"_s;
    // A null QString equals an empty one under ==, so this row asks for an empty text, not for a
    // null one.
    QTest::newRow("empty English text") << CheckBoxGrayed << QString();
    QTest::newRow("reader: filter panel") << ReaderFilterPanel << u"Фільтр"_s;
    QTest::newRow("reader: chip, descending") << ReaderChipDescending << u"%1, за спаданням"_s;
    QTest::newRow("reader: condition part") << ReaderConditionPart << u"Умова %1: %2"_s;
    QTest::newRow("reader: footer cell, a format only") << ReaderFooterCell << u"%1: %2 %3"_s;
    QTest::newRow("printed page's foot") << PrintPageOfPages << u"Сторінка %1 з %2"_s;
    QTest::newRow("group-by box") << GroupByBoxHint << u"Перетягніть сюди необхідну(і) колонку(и) для групування"_s;
}

void tst_LocalizeComponentTexts::textInForce()
{
    QFETCH(GridText, key);
    QFETCH(QString, expected);
    QCOMPARE(GridTextRegistry::text(key), expected);
}

// The groups of the table with the number of keys and of entries in each.
void tst_LocalizeComponentTexts::areas_data()
{
    QTest::addColumn<char>("area");
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("entries");

    const struct
    {
        char area;
        int keys;
        int entries;
    } rows[] = {{'A', 5, 5},   {'B', 4, 4},   {'C', 8, 8},   {'D', 17, 17}, {'E', 23, 23}, {'F', 12, 12},
                {'G', 20, 40}, {'H', 12, 14}, {'I', 6, 8},   {'J', 9, 9},   {'K', 13, 26}, {'L', 16, 16},
                {'M', 19, 19}, {'N', 27, 27}, {'O', 16, 16}, {'P', 64, 64}, {'Q', 23, 23}};
    // The row is named by its letter. newRow copies the name, so the temporary QByteArray may go
    // at the end of the statement.
    for (const auto& r : rows)
        QTest::newRow(QByteArray(1, r.area).constData()) << r.area << r.keys << r.entries;
}

void tst_LocalizeComponentTexts::areas()
{
    QFETCH(char, area);
    QFETCH(int, keys);
    QFETCH(int, entries);

    // A set takes a key once however often it occurs, while entriesOfArea counts every entry: area
    // G gives 20 and 40.
    QSet<GridText> keysOfArea;
    int entriesOfArea = 0;
    for (const ComponentTextEntry& e : ComponentTextTable::entries()) {
        if (e.area != area)
            continue;
        keysOfArea.insert(e.key);
        ++entriesOfArea;
    }
    QCOMPARE(keysOfArea.size(), keys);
    // The reader's texts stand in a list of their own, after the table.
    for (const ComponentTextEntry& e : ComponentTextTable::readerEntries()) {
        // R is outside the table's A to Q, so no row of areas_data counts these entries. From here
        // on only the comparison of entriesOfArea depends on the row; the loops give the same
        // result for each area.
        QCOMPARE(e.area, 'R');
        QVERIFY(!entriesByKey().contains(e.key));
    }
    QCOMPARE(entriesOfArea, entries);

    // A key belongs to one area only, whichever entry names it.
    for (const auto& [key, list] : entriesByKey()) {
        for (const ComponentTextEntry& e : list)
            QCOMPARE(e.area, list.front().area);
    }
}

void tst_LocalizeComponentTexts::duplicateKeys()
{
    // Entries less keys is 331 - 294 = 37, which must equal the sizes of the two sets below, 23
    // and 14, since no key has more than two entries.
    QCOMPARE(ComponentTextTable::entries().size(), std::size_t(331));
    const auto byKey = entriesByKey();
    QCOMPARE(byKey.size(), std::size_t(294));

    QSet<GridText> sameText;
    QSet<GridText> laterDiffers;
    for (const auto& [key, list] : byKey) {
        // The limit of two is what lets the other tests speak of a first and a later entry. The
        // English text is there to tell which key broke it.
        QVERIFY2(list.size() <= 2, qPrintable(GridTextRegistry::builtIn(key)));
        if (list.size() == 2)
            (entryText(list[0]) == entryText(list[1]) ? sameText : laterDiffers).insert(key);
    }

    // For these keys the second entry repeats the first, so the text in force cannot tell which of
    // the two was applied.
    const QSet<GridText> expectedSame = {
        DateWordToday,      DateWordYesterday, DateWordTomorrow,
        DateWordSunday,     DateWordMonday,    DateWordTuesday,
        DateWordWednesday,  DateWordThursday,  DateWordFriday,
        DateWordSaturday,   DateWordFirst,     DateWordSecond,
        DateWordThird,      DateWordFourth,    DateWordFifth,
        DateWordSixth,      DateWordSeventh,   DateWordBeginningOfMonth,
        DateWordEndOfMonth, DateWordNow,       DatePopupNow,
        BlobMemoUpper,      BlobMemoLower,
    };
    // The same 14 keys as the rows of laterDuplicateWins_data; a key that joins or leaves this set
    // needs its row there changed too.
    const QSet<GridText> expectedDiffers = {
        EditValueOutOfBounds, EditInvalidEditValue, BlobOk,         BlobCancel,     BlobClose,
        BlobPictureUpper,     BlobPictureLower,     DatePopupClear, EditMenuCut,    EditMenuCopy,
        EditMenuPaste,        EditMenuDelete,       EditMenuLoad,   EditMenuSaveAs,
    };
    QCOMPARE(sameText, expectedSame);
    QCOMPARE(laterDiffers, expectedDiffers);
}

void tst_LocalizeComponentTexts::laterDuplicateWins_data()
{
    QTest::addColumn<GridText>("key");
    QTest::addColumn<QString>("first");  // null where the first text is ours to choose
    QTest::addColumn<QString>("inForce");

    // For this key and the six after it the later entry is in English, so English is in force
    // although the table names another text first.
    QTest::newRow("value out of bounds") << EditValueOutOfBounds << QString() << u"Value out of bounds"_s;
    QTest::newRow("edit value invalid") << EditInvalidEditValue << QString() << u"The edit value is invalid"_s;
    QTest::newRow("large-value OK") << BlobOk << QString() << u"&OK"_s;
    QTest::newRow("large-value Cancel") << BlobCancel << QString() << u"&Cancel"_s;
    QTest::newRow("large-value Close") << BlobClose << QString() << u"&Close"_s;
    QTest::newRow("PICTURE") << BlobPictureUpper << QString() << u"(PICTURE)"_s;
    QTest::newRow("picture") << BlobPictureLower << QString() << u"(picture)"_s;
    QTest::newRow("date drop-down clear") << DatePopupClear << QString() << u"Осистити"_s;
    QTest::newRow("cut") << EditMenuCut << QString() << u"Вирізати"_s;
    QTest::newRow("copy") << EditMenuCopy << QString() << u"Копіювати"_s;
    QTest::newRow("paste") << EditMenuPaste << QString() << u"Вставити"_s;
    // Here and for "save as" the first text is pinned as well: it carries an accelerator mark that
    // the text in force lacks.
    QTest::newRow("delete") << EditMenuDelete << u"&Вилучити"_s << u"Видалити"_s;
    QTest::newRow("load") << EditMenuLoad << QString() << u"Завантажити..."_s;
    QTest::newRow("save as") << EditMenuSaveAs << u"Зберегти &Як..."_s << u"Зберегти як..."_s;
}

void tst_LocalizeComponentTexts::laterDuplicateWins()
{
    QFETCH(GridText, key);
    QFETCH(QString, first);
    QFETCH(QString, inForce);

    // Indexing the temporary map copies the list out of it. A key that is not in the table would
    // give an empty list, which the size check stops before list[0] is read.
    const std::vector<ComponentTextEntry> list = entriesByKey()[key];
    QCOMPARE(list.size(), std::size_t(2));
    // The test is for null, not for empty: a row with u""_s would still have its first text
    // compared.
    if (!first.isNull())
        QCOMPARE(entryText(list[0]), first);
    QCOMPARE(entryText(list[1]), inForce);
    QCOMPARE(GridTextRegistry::text(key), inForce);
    // The first entry was a different text; the English one is kept alongside.
    QVERIFY(entryText(list[0]) != inForce);
    QVERIFY(!GridTextRegistry::builtIn(key).isEmpty());
}

// The editor descriptions and the mask errors are set to their own English
// texts, four of them with one space less.
void tst_LocalizeComponentTexts::englishAreasKeepTheirTexts()
{
    // The only keys of areas M and N whose text may differ from the English one. A key put here by
    // mistake fails the size check below, since its text would not be one character shorter.
    const QSet<GridText> lackingSpace = {EditorDescriptionMruEdit, RegExPlusNotApplicable, RegExStarNotApplicable,
                                         RegExEmptyAlternative};
    int seen = 0;
    for (const auto& [key, list] : entriesByKey()) {
        // The first entry is enough to tell the area, because areas() checks that all entries of a
        // key share one.
        if (list.front().area != 'M' && list.front().area != 'N')
            continue;
        ++seen;
        const QString builtIn = GridTextRegistry::builtIn(key);
        const QString text = GridTextRegistry::text(key);
        if (!lackingSpace.contains(key)) {
            QCOMPARE(text, builtIn);
            continue;
        }
        QCOMPARE(text.size(), builtIn.size() - 1);
        bool oneSpaceDropped = false;
        // Takes out one space at a time, from a fresh copy because remove() edits in place, until
        // the result is the text in force: "a dropdown" matches "adropdown" this way. With the
        // size check alone, any other lost letter would pass.
        for (qsizetype i = 0; i < builtIn.size() && !oneSpaceDropped; ++i)
            oneSpaceDropped = builtIn[i] == u' ' && QString(builtIn).remove(i, 1) == text;
        QVERIFY2(oneSpaceDropped, qPrintable(text));
    }
    // The key counts of M and N in areas_data. Without this check a loop that found no key would
    // pass.
    QCOMPARE(seen, 19 + 27);
    QCOMPARE(
        GridTextRegistry::text(EditorDescriptionMruEdit),
        u"MRUEdit|Represents a text editor displaying the list of most recently used items (MRU) within adropdown window"_s);
}

void tst_LocalizeComponentTexts::keysOutsideTheTableStayEnglish()
{
    const auto byKey = entriesByKey();
    int outside = 0;
    // Takes each value from 0 to Count - 1 as a key, so the registry is asked for each of them.
    for (int k = 0; k < static_cast<int>(Count); ++k) {
        const auto key = static_cast<GridText>(k);
        if (byKey.count(key) != 0 || isAddedAfterTheTable(key))
            continue;
        ++outside;
        QVERIFY(!GridTextRegistry::builtIn(key).isEmpty());
        QCOMPARE(GridTextRegistry::text(key), GridTextRegistry::builtIn(key));
    }
    // Guards against an empty pass: if the table came to name every key, the checks in the loop
    // would never run.
    QVERIFY(outside > 0);
    QCOMPARE(GridTextRegistry::text(FilterOperatorEquals), u"equals"_s);
}

void tst_LocalizeComponentTexts::formatFlagsSet()
{
    // initTestCase put default settings in place before the call, and no other case writes to
    // them.
    QVERIFY(GridFormatSettings::global().KeepDateTimeEditMask);
    QVERIFY(GridFormatSettings::global().KeepDateEditMask);
}

void tst_LocalizeComponentTexts::replacementIsProcessWide()
{
    // Two replacements in a row: the second must hold, and the English text must stay as it was.
    GridTextRegistry::replace(NoDataToDisplay, u"перша"_s);
    GridTextRegistry::replace(NoDataToDisplay, u"друга"_s);
    QCOMPARE(GridTextRegistry::text(NoDataToDisplay), u"друга"_s);
    QCOMPARE(GridTextRegistry::builtIn(NoDataToDisplay), u"<No data to display>"_s);
    // Keys that share an English text are replaced on their own.
    QCOMPARE(GridTextRegistry::builtIn(EditorOk), GridTextRegistry::builtIn(FilterBuilderOk));
    // One is "Так" and the other "ОК", as textInForce checks, though their English text is the
    // same.
    QVERIFY(GridTextRegistry::text(EditorOk) != GridTextRegistry::text(FilterBuilderOk));

    // Drops the replacement made above, so English shows again until the next call.
    GridTextRegistry::restoreBuiltIns();
    QCOMPARE(GridTextRegistry::text(NoDataToDisplay), u"<No data to display>"_s);
    // Shows that localizing works a second time after a restore, and leaves the registry as the
    // other cases expect it.
    LocalizeComponentTexts();
    QCOMPARE(GridTextRegistry::text(NoDataToDisplay), u"Відсутні дані"_s);
}

QTEST_GUILESS_MAIN(tst_LocalizeComponentTexts)
#include "tst_LocalizeComponentTexts.moc"
