// The grid over a table that has nothing to do with results: cities with an
// integer population shown without a display format, a text name, and a
// country looked up in a table of its own. Everything goes through the
// library's public interface, as another program would use it.

#include "core/GridSummary.h"
#include "export/GridXlsExporter.h"
#include "FieldDef.h"
#include "filter/GridFilterTextForm.h"
#include "GridViewFixture.h"
#include "pipeline/GridDataController.h"
#include "pipeline/GridUserFilter.h"
#include "TableStreamWriter.h"
#include "TDataSource.h"
#include "TMemTable.h"
#include "view/GridView.h"
#include "view/GridViewFilters.h"
#include "XlsSheet.h"

#include <QTest>

#include <memory>

namespace {

// Positions of the grid's columns, in the order in which init passes them to setColumns; the two
// must change together. ColumnCount has to stay last, since the export test compares it with the
// sheet's column count.
enum Column
{
    Name,
    Population,
    Country,
    ColumnCount
};

// One row of the cities table. The country is a key into the countries table, where 1 is Northland
// and 2 is Southmark.
struct City
{
    const char* name;
    int population;
    int country;
};

// Populations whose order as texts differs from their order as numbers:
// "1010" and "1430" sort before "500" as texts, "220" after "1000".
constexpr City kCities[] = {
    {"Ardenne", 220, 1}, {"Bellport", 1010, 2}, {"Corrin", 1430, 1}, {"Dunmore", 640, 2}, {"Elsby", 95, 1},
};

// Writes the fields first, then the values. No call marks the end of a row, so each city must
// write exactly three values, in the order of the fields, which is also the order given to
// m_cities in the constructor.
void loadCities(TMemTable& table)
{
    TableStreamWriter w;
    w.addField("Name", 1, 40);
    w.addField("Population", 3, 4);
    w.addField("CountryID", 3, 4);
    for (const City& c : kCities) {
        w.writeText(QString::fromLatin1(c.name));
        w.writeInteger(c.population);
        w.writeInteger(c.country);
    }
    table.LoadFromStream(w.bytes());
}

// The keys written here have to cover those used in kCities, or a city would have no country name
// to show.
void loadCountries(TMemTable& table)
{
    TableStreamWriter w;
    w.addField("CountryID", 3, 4);
    w.addField("CountryName", 1, 40);
    w.writeInteger(1);
    w.writeText(QStringLiteral("Northland"));
    w.writeInteger(2);
    w.writeText(QStringLiteral("Southmark"));
    table.LoadFromStream(w.bytes());
}

}  // namespace

class tst_GridAnyTable final : public QObject
{
    Q_OBJECT

public:
    // The tables are built once for the whole run and filled again by init. The sources take the
    // addresses of the tables, which is why the tables are declared before them.
    tst_GridAnyTable()
        : m_cities(QStringLiteral("cities"),
                   {FieldDef::text(QStringLiteral("Name"), 40), FieldDef::integer(QStringLiteral("Population")),
                    FieldDef::integer(QStringLiteral("CountryID"))}),
          m_countries(QStringLiteral("countries"), {FieldDef::integer(QStringLiteral("CountryID")),
                                                    FieldDef::text(QStringLiteral("CountryName"), 40)}),
          m_citySource(&m_cities), m_countrySource(&m_countries)
    {}

private slots:
    // QTest calls init and cleanup around every test function and every data row, so no sorting,
    // filter or grouping carries over into the next case.
    void init();
    void cleanup();
    void bindsAndSortsByValue();
    void filters_data();
    void filters();
    void groupsAndSums();
    void exportsWhatItShows();

private:
    QStringList names() const;
    GridDataController& controller() const { return m_view->controller(); }

    TMemTable m_cities;
    TMemTable m_countries;
    TDataSource m_citySource;
    TDataSource m_countrySource;
    std::unique_ptr<QWidget> m_window;
    // Does not own the view. It is set by init and not cleared by cleanup, so it may be used only
    // between the two.
    GridView* m_view = nullptr;
};

void tst_GridAnyTable::init()
{
    loadCities(m_cities);
    loadCountries(m_countries);
    m_window = std::make_unique<QWidget>();
    m_view = GridFixtures::viewInWindow(m_window.get());
    const auto column = [](const char* caption, const char* field, int width) {
        GridColumn c;
        c.caption = QString::fromLatin1(caption);
        c.fieldName = QString::fromLatin1(field);
        c.width = width;
        return c;
    };
    // Caption and field name are separate: the country column is headed "Country" but bound to
    // CountryID.
    GridColumn population = column("Population", "Population", 64);
    population.alignment = Qt::AlignRight | Qt::AlignVCenter;
    GridColumn country = column("Country", "CountryID", 90);
    // The cell's CountryID is looked up in the countries table and the CountryName found there is
    // shown, so key 2 appears as Southmark.
    country.lookup = GridLookup{&m_countrySource, QStringLiteral("CountryID"), QStringLiteral("CountryName")};
    GridBand band;
    band.caption = QStringLiteral("Cities");
    controller().setBands({band});
    // Must keep the order of the Column enum, whose values the tests use as column indexes.
    controller().setColumns({column("City", "Name", 120), population, country});
    QVERIFY(GridFixtures::showBound(m_window.get(), m_view, &m_citySource, QSize(400, 300)));
}

void tst_GridAnyTable::cleanup()
{
    m_window.reset();
}

// The cities in the order shown. Group rows are skipped because they hold no city, so the result
// can be compared directly after sorting or filtering.
QStringList tst_GridAnyTable::names() const
{
    QStringList shown;
    for (int row = 0; row < controller().rowCount(); ++row) {
        if (controller().row(row).kind == GridRowKind::Data)
            shown << controller().displayText(row, Name);
    }
    return shown;
}

void tst_GridAnyTable::bindsAndSortsByValue()
{
    QCOMPARE(names().size(), int(std::size(kCities)));
    // By value the order is 95, 220, 640, 1010, 1430. Sorted as texts it would be 1010, 1430, 220,
    // 640, 95, with Bellport first.
    controller().sortByColumn(Population, false);
    QCOMPARE(names(), (QStringList{"Elsby", "Ardenne", "Dunmore", "Bellport", "Corrin"}));
    QCOMPARE(controller().displayText(0, Population), QStringLiteral("95"));
    controller().sortByColumn(Country, false);  // by the text looked up
    QCOMPARE(controller().displayText(0, Country), QStringLiteral("Northland"));
}

void tst_GridAnyTable::filters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("a number above another as numbers")
        << "Population > 500" << QStringList{"Bellport", "Corrin", "Dunmore"};
    // Compared as texts, all five populations would come after "1000"; as numbers only 1010 and
    // 1430 do.
    QTest::newRow("a thousand and up") << "Population > 1000" << QStringList{"Bellport", "Corrin"};
    QTest::newRow("equal to a number") << "Population = 640" << QStringList{"Dunmore"};
    // The value is compared with the name shown, not with the key 2, and without regard to case.
    QTest::newRow("the looked-up text") << "Country = southmark" << QStringList{"Bellport", "Dunmore"};
    // All names but Elsby contain an r. Of those four, Ardenne passes with 220, Bellport and
    // Dunmore pass by country, and Corrin with 1430 in Northland fails both alternatives.
    QTest::newRow("a pattern on the name, OR a number")
        << "City like \"%r%\" AND (Population < 300 OR Country = Southmark)"
        << QStringList{"Ardenne", "Bellport", "Dunmore"};
}

void tst_GridAnyTable::filters()
{
    QFETCH(QString, text);
    QFETCH(QStringList, kept);
    // Filter texts name columns by caption, hence "City" and not the field "Name". The C locale
    // keeps number parsing independent of the machine's settings.
    const GridFilterTextForm::ParseResult parsed =
        GridFilterTextForm::parse(text, controller().columns(), QLocale::c());
    // A text that does not parse leaves no filter, so this has to come before the dereference
    // below.
    QVERIFY2(parsed.filter, qPrintable(parsed.error));
    m_view->filters().userFilter().setFilter(*parsed.filter);
    // Puts the remaining rows in alphabetical order, the order in which the expected lists are
    // written.
    controller().sortByColumn(Name, false);
    QCOMPARE(names(), kept);
}

void tst_GridAnyTable::groupsAndSums()
{
    QVERIFY(controller().groupBy(Country));
    controller().setFooterSummary(Population, GridSummaryKind::Sum);
    controller().setGroupSummary(Population, GridSummaryKind::Sum);
    QStringList groups;
    // The children of -1 are the rows of the top level, here one group per country.
    for (const int row : controller().children(-1))
        groups << controller().groupText(row, QLocale::c());
    QCOMPARE(groups.size(), 2);
    // Northland sums 220 + 1430 + 95 = 1745, and Southmark below 1010 + 640 = 1650. Only the start
    // and the sum are checked, so the wording between them may vary.
    QVERIFY2(groups[0].startsWith(QStringLiteral("Country : Northland")) && groups[0].contains(QStringLiteral("1745")),
             qPrintable(groups.join(u'|')));
    QVERIFY2(groups[1].startsWith(QStringLiteral("Country : Southmark")) && groups[1].contains(QStringLiteral("1650")),
             qPrintable(groups.join(u'|')));
    const GridSummaryValue total = controller().footerValue(Population);
    QVERIFY(!total.empty);
    // Sums are kept in ten-thousandths: 1745 + 1650 = 3395, which is 33950000 units.
    QCOMPARE(total.units, std::int64_t(3395) * 10000);
}

// The sheet holds the band and the captions, then every row as shown, the
// population as a number.
void tst_GridAnyTable::exportsWhatItShows()
{
    // This gives ascending order just as false does in the sorting test, so the second argument is
    // not the direction.
    controller().sortByColumn(Population, true);
    const std::unique_ptr<XlsSheet> sheet = GridXlsExporter(*m_view).buildSheet({});
    // Row 0 is the band and row 1 the captions, so five cities make seven rows and the data starts
    // at row 2.
    QCOMPARE(sheet->rowCount(), 2 + int(std::size(kCities)));
    QCOMPARE(sheet->columnCount(), int(ColumnCount));
    QCOMPARE(sheet->cell(0, 0).text, QStringLiteral("Cities"));
    QCOMPARE(sheet->cell(1, 1).text, QStringLiteral("Population"));
    QStringList written;
    for (int row = 2; row < sheet->rowCount(); ++row) {
        // A population exported as text would look the same, so the kind of the cell is checked as
        // well.
        QCOMPARE(sheet->cell(row, 1).kind, XlsCell::Kind::Number);
        written << sheet->cell(row, 0).text + QLatin1Char(' ') + QString::number(sheet->cell(row, 1).number) + u' '
                       + sheet->cell(row, 2).text;
    }
    QCOMPARE(written, (QStringList{"Elsby 95 Northland", "Ardenne 220 Northland", "Dunmore 640 Southmark",
                                   "Bellport 1010 Southmark", "Corrin 1430 Northland"}));
}

QTEST_MAIN(tst_GridAnyTable)
#include "tst_GridAnyTable.moc"
