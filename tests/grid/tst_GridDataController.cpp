/*
 * Runs a grid data controller over small in-memory tables and checks the rows, their order and
 * their texts as sorting, filters, bindings and data change. The tables and data sources are
 * members shared by the tests and set up again by init() before each one, while each test makes
 * its own controller, prepares it with setUp() and then binds it. A record number is the place in
 * load order, a display row is the place after sorting and filtering, and rowOfRecord() leads from
 * the first to the second.
 */
#include "core/GridRole.h"
#include "GridFixtures.h"
#include "pipeline/GridDataController.h"
#include "SchoolColumns.h"
#include "TDataSource.h"
#include "TMemTable.h"
#include "view/GridModel.h"
#include "ViewerLocale.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using Clicks = QList<QPair<int, bool>>;  // column, Shift held
using Keys = QList<GridSortKey>;
// Lets the type travel as a test data column through addColumn and QFETCH. The macro needs the
// alias too: the comma in QPair<int, bool> would split its argument in two.
Q_DECLARE_METATYPE(Clicks)
Q_DECLARE_METATYPE(Keys)

namespace {

using namespace GridFixtures::Unkeyed;

constexpr int ColumnCount = FirstPercent + 1;

}  // namespace

class tst_GridDataController final : public QObject
{
    Q_OBJECT

public:
    tst_GridDataController()
        : m_types(QStringLiteral("mdSCType"), GridFixtures::typeFields()),
          m_table(QStringLiteral("mdUKR"), GridFixtures::resultFields()),
          m_other(QStringLiteral("mdUKR_A"), GridFixtures::resultFields()), m_typeSource(&m_types), m_source(&m_table)
    {}

private slots:
    void initTestCase();
    void init();
    void sortsNamesByUkrainianCollationIgnoringCase();
    void sortsLookupColumnByShownText();
    void clicks_data();
    void clicks();
    void multiColumnOrder();
    void defaultSortAtEveryBindingUntilTheUserSorts();
    void bindingWhileControlsDisabledWaitsForRefresh();
    void followsFilterAndRebinding();
    void modelCarriesTextRawValueAndBands();
    void resortIsALayoutChangeKeepingPersistentIndexes();
    void userFilterAndColumnSettingsKeepTheSort();

private:
    QStringList names(const GridDataController& c) const;
    void setUp(GridDataController& c);

    // Tables come before the sources that point to them: members are destroyed in reverse order,
    // so no source outlives its table.
    TMemTable m_types;
    TMemTable m_table;
    TMemTable m_other;
    TDataSource m_typeSource;
    TDataSource m_source;
};

// Names sort as Ukrainian in this run, but numbers are shown with a decimal point: the model tests
// below expect "28.57".
void tst_GridDataController::initTestCase()
{
    // The run's locale is C: the controller compares as Ukrainian then.
    QLocale::setDefault(QLocale::c());
    ViewerLocale::install();  // the programs stand the Ukrainian collation in for C
}

// QTest calls this before each test, which undoes what the last one left in the shared tables:
// followsFilterAndRebinding(), for one, cuts the type table down to a single entry.
void tst_GridDataController::init()
{
    GridFixtures::loadTypes(m_types, GridFixtures::someTypes());
    // The order of these rows fixes the record numbers used below: "ялтинська" is 0, "ґрунтова" 1,
    // "БАЗА" 2, "їжакова" 4. After the name come the type's number, the participants and the
    // percentage in ten-thousandths, so 285714 stands for 28.5714.
    GridFixtures::load(m_table, {
                                    {"ялтинська", 1, 30, {285714}},
                                    {"ґрунтова", 8, 12, {0}},
                                    {"БАЗА", 9, 1258, {1000000}},
                                    {"Йосипівська", 3, 7, {123450}},
                                    {"їжакова", 10, 5, {50}},
                                    {"Гірська", 1, 40, {10000}},
                                    {"Іванівська", 8, 12, {0}},
                                    {"авангард", 9, 3, {0}},
                                    {"євпаторійська", 3, 9, {0}},
                                    {"Дубова", 10, 11, {0}},
                                    {"Жовтнева", 1, 2, {0}},
                                    {"Еколог", 8, 1, {0}},
                                });
    GridFixtures::load(m_other, {{"друга", 1, 1, {}}, {"перша", 1, 2, {}}});
    m_source.setDataSet(&m_table);
}

// Called before setDataSource(), so that the columns and the default sort are known when the
// binding applies that sort. The type column needs m_typeSource to turn a type's number into a
// name.
void tst_GridDataController::setUp(GridDataController& c)
{
    c.setBands({{QStringLiteral("Навчальний заклад")}, {QStringLiteral("Всього")}, {QStringLiteral("% абітурієнтів")}});
    c.setColumns(GridFixtures::schoolColumnsWithoutKey(&m_typeSource));
    c.setDefaultSort({{Name, Qt::AscendingOrder}});
}

QStringList tst_GridDataController::names(const GridDataController& c) const
{
    QStringList list;
    for (int r = 0; r < c.rowCount(); ++r)
        list << c.displayText(r, Name);
    return list;
}

void tst_GridDataController::sortsNamesByUkrainianCollationIgnoringCase()
{
    GridDataController c;
    setUp(c);
    c.setDataSource(&m_source);
    // г < ґ < д, е < є < ж, и < і < ї < й; "авангард" before "БАЗА" whatever the case.
    const QStringList expected{
        QStringLiteral("авангард"),      QStringLiteral("БАЗА"),        QStringLiteral("Гірська"),
        QStringLiteral("ґрунтова"),      QStringLiteral("Дубова"),      QStringLiteral("Еколог"),
        QStringLiteral("євпаторійська"), QStringLiteral("Жовтнева"),    QStringLiteral("Іванівська"),
        QStringLiteral("їжакова"),       QStringLiteral("Йосипівська"), QStringLiteral("ялтинська"),
    };
    QCOMPARE(names(c), expected);

    c.sortByColumn(Name, false);  // the second click on a sorted column turns it round
    QCOMPARE(c.sortKeys(), Keys({{Name, Qt::DescendingOrder}}));
    // No two names are equal, so the descending order is the exact mirror of the ascending one.
    QStringList reversed = expected;
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(names(c), reversed);
}

void tst_GridDataController::sortsLookupColumnByShownText()
{
    GridDataController c;
    setUp(c);
    c.setDataSource(&m_source);
    c.sortByColumn(Type, false);
    QStringList types;
    QList<int> numbers;
    for (int r = 0; r < c.rowCount(); ++r) {
        types << c.displayText(r, Type);
        // value() gives the type's number and displayText() the name found for it, which tells
        // sorting by name from sorting by number: the numbers come out as 8, 10, 9, 1, 3, an order
        // no numeric sort would give.
        numbers << c.value(r, Type).toInt();
    }
    // By the type's name (гімназія, колегіум, ліцей, середня…, спеціалізована…), not its number.
    QCOMPARE(numbers, QList<int>({8, 8, 8, 10, 10, 9, 9, 1, 1, 1, 3, 3}));
    QCOMPARE(types.first(), QStringLiteral("гімназія"));
    QCOMPARE(types.last(), QStringLiteral("спеціалізована школа"));
    // Rows of one type keep their load order.
    QCOMPARE(c.displayText(0, Name), QStringLiteral("ґрунтова"));
}

// A row lists the clicks in turn and the sort keys they must lead to. A plain click on another
// column replaces the keys; one on the sole sorted column turns it round, and a third click goes
// back to ascending, not to unsorted. With Shift the other keys stay, and a key that is turned
// round keeps its place.
void tst_GridDataController::clicks_data()
{
    QTest::addColumn<Clicks>("clicks");
    QTest::addColumn<Keys>("expected");
    QTest::newRow("first click ascending") << Clicks{{Type, false}} << Keys{{Type, Qt::AscendingOrder}};
    QTest::newRow("second click descending")
        << Clicks{{Type, false}, {Type, false}} << Keys{{Type, Qt::DescendingOrder}};
    QTest::newRow("third click ascending again")
        << Clicks{{Type, false}, {Type, false}, {Type, false}} << Keys{{Type, Qt::AscendingOrder}};
    QTest::newRow("shift adds") << Clicks{{Type, false}, {Participants, true}}
                                << Keys{{Type, Qt::AscendingOrder}, {Participants, Qt::AscendingOrder}};
    QTest::newRow("shift on a sorted column turns it round")
        << Clicks{{Type, false}, {Participants, true}, {Participants, true}}
        << Keys{{Type, Qt::AscendingOrder}, {Participants, Qt::DescendingOrder}};
    QTest::newRow("plain click after shift sorts alone")
        << Clicks{{Type, false}, {Participants, true}, {FirstPercent, false}}
        << Keys{{FirstPercent, Qt::AscendingOrder}};
    // The default order is on the name: a click there turns it round.
    QTest::newRow("click on the default column") << Clicks{{Name, false}} << Keys{{Name, Qt::DescendingOrder}};
}

void tst_GridDataController::clicks()
{
    QFETCH(Clicks, clicks);
    QFETCH(Keys, expected);
    GridDataController c;
    setUp(c);
    c.setDataSource(&m_source);
    for (const auto& [column, shift] : clicks)
        c.sortByColumn(column, shift);
    QCOMPARE(c.sortKeys(), expected);
    QVERIFY(c.userSorted());
}

void tst_GridDataController::multiColumnOrder()
{
    GridDataController c;
    setUp(c);
    c.setDataSource(&m_source);
    // The second key orders rows that tie on the first: the "середня…" rows were loaded with 30,
    // 40 and 2 participants and come out as 40, 30, 2.
    c.setSortKeys({{Type, Qt::AscendingOrder}, {Participants, Qt::DescendingOrder}});
    QStringList rows;
    for (int r = 0; r < c.rowCount(); ++r)
        rows << c.displayText(r, Type) + QLatin1Char('/') + c.displayText(r, Participants);
    QCOMPARE(rows.mid(0, 5),
             QStringList({QStringLiteral("гімназія/12"), QStringLiteral("гімназія/12"), QStringLiteral("гімназія/1"),
                          QStringLiteral("колегіум/11"), QStringLiteral("колегіум/5")}));
    QCOMPARE(rows.mid(7, 3), QStringList({QStringLiteral("середня загальноосвітня школа/40"),
                                          QStringLiteral("середня загальноосвітня школа/30"),
                                          QStringLiteral("середня загальноосвітня школа/2")}));
    // Numbers by value, not as text: 1258 is the largest.
    c.setSortKeys({{Participants, Qt::DescendingOrder}});
    QCOMPARE(c.displayText(0, Participants), QStringLiteral("1258"));
    QCOMPARE(c.displayText(1, Participants), QStringLiteral("40"));
}

void tst_GridDataController::defaultSortAtEveryBindingUntilTheUserSorts()
{
    GridDataController c;
    setUp(c);
    // Declared after the controller and so destroyed first, while still bound to it;
    // followsFilterAndRebinding() checks that a controller lets go of a source that dies.
    TDataSource other(&m_other);
    c.setDataSource(&other);
    QCOMPARE(c.sortKeys(), Keys({{Name, Qt::AscendingOrder}}));
    QVERIFY(!c.userSorted());
    c.setDataSource(&m_source);
    QCOMPARE(c.displayText(0, Name), QStringLiteral("авангард"));

    c.sortByColumn(Participants, false);
    c.setDataSource(nullptr);
    c.setDataSource(&other);
    // The user's order stays across bindings.
    QCOMPARE(c.sortKeys(), Keys({{Participants, Qt::AscendingOrder}}));
    QCOMPARE(names(c), QStringList({QStringLiteral("друга"), QStringLiteral("перша")}));
}

void tst_GridDataController::bindingWhileControlsDisabledWaitsForRefresh()
{
    GridDataController c;
    setUp(c);
    QSignalSpy resets(&c, &GridDataController::rowsReset);
    const QString kept = QString::fromUtf8("Дубова");
    // The handler holds `kept` by reference and the table outlives this function, so it has to be
    // taken off again at the end.
    m_table.setOnFilterRecord(
        [&kept](TMemTable& t, bool& accept) { accept = t.FieldValue(u"SCName").toString() == kept; });

    // As the territory selection rebinds: disable, bind, filter, enable.
    m_table.DisableControls();
    c.setDataSource(&m_source);
    // Bound but still disabled: there are no rows yet and nothing is signalled. Turning the filter
    // on adds no signal either, and EnableControls() then gives a single reset with the filter
    // already applied.
    QCOMPARE(c.rowCount(), 0);
    m_table.setFiltered(true);
    QCOMPARE(resets.count(), 0);
    m_table.EnableControls();
    QCOMPARE(resets.count(), 1);  // one rebuild for the whole pass
    QCOMPARE(names(c), QStringList({kept}));
    m_table.setFiltered(false);
    m_table.setOnFilterRecord({});
}

void tst_GridDataController::followsFilterAndRebinding()
{
    GridDataController c;
    setUp(c);
    c.setDataSource(&m_source);
    QCOMPARE(c.rowCount(), 12);
    // Indexed by record number, not by row, so the texts can still be compared after filtering has
    // moved the rows.
    QStringList typeOfRecord;
    for (int r = 0; r < 12; ++r)
        typeOfRecord << c.displayText(c.rowOfRecord(r), Type);

    m_table.setOnFilterRecord([](TMemTable& t, bool& accept) { accept = t.FieldValue(u"C").toInt() > 11; });
    m_table.setFiltered(true);
    // A lookup column shows the same texts for the records kept, scattered
    // over the table as they are.
    for (int r = 0; r < 12; ++r) {
        if (c.rowOfRecord(r) >= 0)
            QCOMPARE(c.displayText(c.rowOfRecord(r), Type), typeOfRecord[r]);
    }
    // Guards the loop above: with blank texts throughout, it would compare only empty strings and
    // still pass.
    QVERIFY(typeOfRecord.size() - typeOfRecord.count(QString()) > 2);
    // C > 11 keeps records 0, 1, 2, 5 and 6, with 30, 12, 1258, 40 and 12 participants. The filter
    // does not renumber them: by name record 2 comes first, record 1 third and record 0 last.
    QCOMPARE(names(c), QStringList({QStringLiteral("БАЗА"), QStringLiteral("Гірська"), QStringLiteral("ґрунтова"),
                                    QStringLiteral("Іванівська"), QStringLiteral("ялтинська")}));
    QCOMPARE(c.rowOfRecord(2), 0);  // "БАЗА" is the third record loaded
    QCOMPARE(c.rowOfRecord(0), 4);
    QCOMPARE(c.rowOfRecord(1), 2);
    QCOMPARE(c.rowOfRecord(3), -1);  // filtered out
    m_table.setFiltered(false);
    m_table.setOnFilterRecord({});

    // The data source moved to another table: the grid follows it.
    m_source.setDataSet(&m_other);
    QCOMPARE(names(c), QStringList({QStringLiteral("друга"), QStringLiteral("перша")}));
    m_source.setDataSet(&m_table);
    QCOMPARE(c.rowCount(), 12);

    c.setDataSource(nullptr);
    QCOMPARE(c.rowCount(), 0);
    QVERIFY(!c.dataSet());
    m_table.UpdateFilters();  // a detached grid no longer follows the table
    QCOMPARE(c.rowCount(), 0);

    {
        // The inner block ends the source's life while the controller is bound to it. Nobody calls
        // setDataSource(nullptr) here: the controller has to notice by itself.
        TDataSource temporary(&m_other);
        c.setDataSource(&temporary);
        QCOMPARE(c.rowCount(), 2);
    }
    QCOMPARE(c.rowCount(), 0);  // its source is gone: detached
    QVERIFY(!c.dataSource());

    // The lookup table reloaded: the texts shown follow it.
    c.setDataSource(&m_source);
    // The reload alone has to refresh the shown texts, with no call to the controller. Record 0
    // has type 1 and gets the new name, record 1 has type 8 and turns blank.
    GridFixtures::loadTypes(m_types, {{1, "школа"}});
    QCOMPARE(c.displayText(c.rowOfRecord(0), Type), QStringLiteral("школа"));
    QCOMPARE(c.displayText(c.rowOfRecord(1), Type), QString());  // type 8 is gone
}

void tst_GridDataController::modelCarriesTextRawValueAndBands()
{
    GridDataController c;
    setUp(c);
    GridModel model(c);
    // Attached before the binding, so the tester checks the model's signals and indexes through
    // the bind, sort and rebind that follow.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    c.setDataSource(&m_source);
    // Shift adds Participants behind the default Name key, so the rows still stand in name order
    // after the rebinding and "ялтинська" is in row 11.
    c.sortByColumn(Participants, true);
    c.setDataSource(nullptr);
    c.setDataSource(&m_source);
    QCOMPARE(model.rowCount(), 12);
    QCOMPARE(model.columnCount(), int(ColumnCount));

    const QModelIndex last = model.index(11, FirstPercent);  // "ялтинська"
    QCOMPARE(last.data(Qt::DisplayRole).toString(), QStringLiteral("28.57"));
    QCOMPARE(last.data(Qt::AccessibleTextRole).toString(), QStringLiteral("28.57"));
    // The raw value keeps four places, 28.5714, where the shown text is rounded to 28.57.
    QCOMPARE(last.data(GridRole::RawValue).value<Decimal4>(), Decimal4::fromUnits(285714));
    QCOMPARE(last.data(GridRole::Record).toInt(), 0);
    QCOMPARE(model.index(11, Type).data().toString(), QStringLiteral("середня загальноосвітня школа"));
    QCOMPARE(model.index(11, Type).data(GridRole::RawValue).toInt(), 1);
    QVERIFY(!model.hasChildren(model.index(0, 0)));

    QCOMPARE(model.headerData(FirstPercent, Qt::Horizontal).toString(), QStringLiteral("від 100 до 123.5"));
    QCOMPARE(model.headerData(FirstPercent, Qt::Horizontal, Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("% абітурієнтів"));
    QCOMPARE(model.headerData(Participants, Qt::Horizontal, GridRole::Band).toInt(), 1);
    QCOMPARE(model.headerData(Name, Qt::Horizontal, GridRole::SortOrder).toInt(), int(Qt::AscendingOrder));
    QVERIFY(!model.headerData(Type, Qt::Horizontal, GridRole::SortOrder).isValid());

    QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
    c.setBandCaption(0, QStringLiteral("Район/Місто"));
    QCOMPARE(headers.count(), 1);
    QCOMPARE(model.headerData(Name, Qt::Horizontal, GridRole::BandCaption).toString(), QStringLiteral("Район/Місто"));
}

void tst_GridDataController::resortIsALayoutChangeKeepingPersistentIndexes()
{
    GridDataController c;
    setUp(c);
    GridModel model(c);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    c.setDataSource(&m_source);
    const int record = 4;  // "їжакова"
    // The index is found through the display row, which changes with the sort: by name record 4
    // stands in row 9, and by participants (1, 2, 3, 5) in row 3.
    const QPersistentModelIndex kept = model.indexOfDisplayRow(c.rowOfRecord(record), FirstPercent);
    QCOMPARE(kept.data().toString(), QStringLiteral("0.01"));
    // The spies start after the binding, so its own reset is not counted. A reset would make
    // persistent indexes invalid; a layout change lets the model move them.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);

    c.sortByColumn(Participants, false);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(layouts.count(), 1);
    QCOMPARE(c.displayText(0, Participants), QStringLiteral("1"));
    // The persistent index moved with its record.
    QCOMPARE(model.displayRow(kept), c.rowOfRecord(record));
    QCOMPARE(kept.column(), FirstPercent);
    QCOMPARE(kept.data().toString(), QStringLiteral("0.01"));
    QCOMPARE(kept.data(GridRole::Record).toInt(), record);
}

// The filter function gets a record number and reads through the record source, so it does not
// depend on the display order. With 12 or more participants five records stay, in the descending
// order set before.
void tst_GridDataController::userFilterAndColumnSettingsKeepTheSort()
{
    GridDataController c;
    setUp(c);
    c.setDataSource(&m_source);
    c.sortColumnAlone(Participants, Qt::DescendingOrder);
    QVERIFY(c.canClearSorting());

    // The user's filter acts on what the table keeps and keeps the order.
    c.setUserFilter(
        [](const GridRecordSource& source, int record) { return source.value(record, Participants).toInt() >= 12; });
    QVERIFY(c.hasUserFilter());
    QStringList shown;
    for (int r = 0; r < c.rowCount(); ++r)
        shown << c.displayText(r, Participants);
    QCOMPARE(shown, QStringList({QStringLiteral("1258"), QStringLiteral("40"), QStringLiteral("30"),
                                 QStringLiteral("12"), QStringLiteral("12")}));

    // Settings of single columns and the columns themselves leave the sort alone.
    QSignalSpy changed(&c, &GridDataController::columnChanged);
    c.setColumnAlignment(Name, Qt::AlignRight);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(c.column(Name).alignment, Qt::AlignRight | Qt::AlignVCenter);
    c.setColumnVisible(Type, false);
    QVERIFY(!c.isColumnShown(Type));
    c.setColumns(c.columns());
    QCOMPARE(c.sortKeys(), Keys({{Participants, Qt::DescendingOrder}}));
    QVERIFY(c.userSorted());

    c.clearSorting();
    // Clearing leaves no keys at all; it does not fall back to the default sort on the name.
    QVERIFY(c.sortKeys().isEmpty());
    QVERIFY(!c.canClearSorting());
    c.setUserFilter({});
    QCOMPARE(c.rowCount(), 12);
    QCOMPARE(c.row(0).record, 0);  // unsorted: load order
}

QTEST_GUILESS_MAIN(tst_GridDataController)
#include "tst_GridDataController.moc"
