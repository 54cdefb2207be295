/*
 * Recomputes, from the school-level records, the figures that the comparison panel should give for
 * the focused grid row and its surroundings, and holds them against the panel's series, painted
 * bars, accessible table and clipboard copies. A test moves the current territory with
 * focusTerritory(), focuses a row in the shown grid and then reads panel(), which follows that
 * row. The expected side comes from plainSum() and shareText(), which share the tables with the
 * panel but not its arithmetic. The lookups go through DataM, so open() has to build the data
 * module and the form before a test does anything else.
 */
#include "ComparisonPanel.h"
#include "DataFixtures.h"
#include "dm.h"
#include "frmMain.h"
#include "LargestTerritories.h"
#include "SubjectGrid.h"
#include "TableResources.h"
#include "TerritoryTree.h"
#include "view/GridView.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <set>

namespace {

// A series as the test works it out: a plain loop over the school-level
// records, each band's participants rounded from C × CkPer / 100.
struct PlainSum
{
    // Total of column C over the kept records. shareText() divides by it, so a sum meant for that
    // function must have kept at least one record with participants.
    qint64 participants = 0;
    std::array<qint64, 10> bands{};
};

using Keep = std::function<bool(int record)>;

// Rounding is done per record, before adding, so the order of the two steps matters. A school with
// 3 participants and 33.3333 % gives 0.999999, which rounds to 1, and its three equal bands add up
// to 3 again. Rounding a total taken over several schools could give other counts.
PlainSum plainSum(const TMemTable& schools, const Keep& keep)
{
    PlainSum sum;
    const int c = schools.fieldIndex(u"C");
    for (int r = 0; r < schools.recordCount(); ++r) {
        if (!keep(r))
            continue;
        const qint64 participants = schools.integer(r, c);
        sum.participants += participants;
        for (int k = 0; k < 10; ++k) {
            // The columns are named C1Per to C10Per while bands count from 0, hence the k + 1.
            const double percent =
                schools.decimal(r, schools.fieldIndex(QStringLiteral("C%1Per").arg(k + 1))).toDouble();
            sum.bands[static_cast<std::size_t>(k)] += std::llround(participants * percent / 100.0);
        }
    }
    return sum;
}

// A share in percent with two decimals, as the grid writes it in the C locale.
QString shareText(const PlainSum& sum, int k)
{
    // Works in whole hundredths of a percent, so the text is built from integers and no locale
    // takes part. For 1 of 24 participants, 10000 / 24 is 416.67, rounded to 417 and written as
    // 4.17. The remainder is padded to two digits, otherwise 405 would read 4.5 instead of 4.05.
    const qint64 hundredths = std::llround(sum.bands[static_cast<std::size_t>(k)] * 10000.0 / sum.participants);
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

// Compares whole counts rather than shares, because two different counts can round to the same
// percentage text.
bool sameCounts(const ComparisonSeries& s, const PlainSum& sum)
{
    if (s.tally.participants() != sum.participants)
        return false;
    for (int k = 0; k < 10; ++k) {
        if (s.tally.band(k) != sum.bands[static_cast<std::size_t>(k)])
            return false;
    }
    return true;
}

QString field(const TMemTable& t, int record, const char16_t* name)
{
    return t.text(record, t.fieldIndex(name)).toString();
}

int typeOf(const TMemTable& t, int record)
{
    return t.integer(record, t.fieldIndex(u"ScTypeID"));
}

// Reads the global data module, so it gives names from whichever tables the latest open() loaded.
QString terName(const QString& id)
{
    return DataM->mdRegions.Lookup(u"ID", id, u"TerName").toString();
}

// The first interface under `from`, walked down by child(i) as a screen
// reader walks the bus, with that role and name.
QAccessibleInterface* findDown(QAccessibleInterface* from, QAccessible::Role role, const QString& name)
{
    // The recursion passes child(i) on unchecked, so a null child ends here instead of at each
    // call. The node itself is tested before its children, so with several matches the outermost
    // on the first matching path wins.
    if (!from)
        return nullptr;
    if (from->role() == role && from->text(QAccessible::Name) == name)
        return from;
    for (int i = 0; i < from->childCount(); ++i) {
        if (QAccessibleInterface* found = findDown(from->child(i), role, name))
            return found;
    }
    return nullptr;
}

// The embedded tables with a small result set of one subject: two regions,
// the only lyceum of the country in district 0510100000.
class TypeAbsentElsewhere final : public TableResources
{
public:
    TypeAbsentElsewhere()
    {
        using namespace DataFixtures;
        // Each row gives an ID, the ID of its parent and a name. The country is the root and has
        // no parent, and the regions name it as theirs.
        m_set.add(QStringLiteral("mdRegions"), territories({
                                                   {"0000000000", nullptr, "УКРАЇНА"},
                                                   {"0500000000", "0000000000", "Вінницька область"},
                                                   {"0510100000", "0500000000", "м.Вінниця"},
                                                   {"0520200000", "0500000000", "Барський район"},
                                                   {"0700000000", "0000000000", "Волинська область"},
                                                   {"0710100000", "0700000000", "м.Луцьк"},
                                               }));
        m_set.add(QStringLiteral("mdSCType"), schoolTypes());
        // Each school gives its district, its region, a name, its type, its participants and ten
        // band percentages. Every percentage is a whole number of participants, so the per-school
        // rounding loses nothing: 12.5 % of 8 is 1, and 14.2857 % of 7 rounds to 1. The
        // participants are 8, 3, 7 and 6, which makes 24 for the country, and only the first
        // school has type 9.
        m_set.add(
            QStringLiteral("mdUKR"),
            results(8,
                    {
                        {"0510100000",
                         "0500000000",
                         "Ліцей № 1",
                         9,
                         8,
                         {"0", "12.5", "12.5", "25", "25", "12.5", "12.5", "0", "0", "0"}},
                        {"0510100000",
                         "0500000000",
                         "Школа № 2",
                         1,
                         3,
                         {"33.3333", "33.3333", "33.3334", "0", "0", "0", "0", "0", "0", "0"}},
                        {"0520200000",
                         "0500000000",
                         "Барська школа",
                         1,
                         7,
                         {"14.2857", "14.2857", "14.2857", "14.2857", "14.2857", "14.2857", "14.2858", "0", "0", "0"}},
                        {"0710100000",
                         "0700000000",
                         "Луцька школа",
                         1,
                         6,
                         {"0", "0", "16.6667", "16.6667", "16.6666", "16.6667", "16.6667", "16.6666", "0", "0"}},
                    }));
    }
    std::optional<QByteArrayView> find(QAnyStringView name) const override { return m_set.find(name); }

private:
    DataFixtures::Resources m_set;
};

}  // namespace

// Qt Test runs init() before and cleanup() after every data row as well as every plain test, so
// grouping, focus or tab changes made by one row do not reach the next. A slot whose name ends in
// _data supplies the rows of the slot it is named after.
class tst_ComparisonPanel final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void seriesAgreeWithThePlainSums_data();
    void seriesAgreeWithThePlainSums();
    void typeAbsentElsewhere();
    void nothingToCompare();
    void toggleAndFollow();
    void barHeightsFollowTheShares();
    void readerMeetsATable();
    void contextMenuCopiesTextAndImage();
    void keyboardReachesTheCopies();

private:
    void open(const TableResources& resources);
    void focusTerritory(const QString& id);
    ComparisonPanel& panel() const { return *m_form->pnCompare(); }
    // Looks up the current tab on each call. A reference kept from before a tab change still means
    // the earlier grid, so call this again after switching.
    GridView& shownView() const { return m_form->grid(m_form->pcGrid()->currentIndex())->view(); }

    // Members are destroyed in reverse order of declaration, so the form goes before the data
    // module it works on. Keep this order; open() and cleanup() reset the two in the same
    // sequence.
    std::unique_ptr<TDataM> m_data;
    std::unique_ptr<TMainForm> m_form;
};

void tst_ComparisonPanel::open(const TableResources& resources)
{
    m_form.reset();
    m_data.reset();  // one data module at a time
    m_data = std::make_unique<TDataM>();
    m_form = std::make_unique<TMainForm>(resources);
    m_form->showNormal();
    m_form->resize(1100, 760);
    // Showing a window is asynchronous. Sizes, focus and painting can be relied on only after the
    // window system has exposed it.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // The tests expect the panel to be shown from the start. Those that need it hidden turn the
    // action off again themselves.
    m_form->acCompare()->setChecked(true);
    QCoreApplication::processEvents();
}

void tst_ComparisonPanel::init()
{
    open(TableResources::embedded());
}

void tst_ComparisonPanel::cleanup()
{
    m_form.reset();
    m_data.reset();
}

// Selects a territory by moving the current record of the regions table, with no click in the
// tree; the grids and the panel follow that record. An ID that cannot be made current fails the
// check. Pending events are run before returning, so callers can read the grid's rows straight
// away.
void tst_ComparisonPanel::focusTerritory(const QString& id)
{
    TMemTable& regions = DataM->mdRegions;
    QVERIFY(regions.setCurrentRecord(regions.findVisible(regions.fieldIndex(u"ID"), id)));
    QCoreApplication::processEvents();
}

void tst_ComparisonPanel::seriesAgreeWithThePlainSums_data()
{
    // The subject is both the tab index and the index of the school table. The row is a position
    // in the grid after grouping, so 0 in a grouped case is the first group; for the mixed case it
    // is merely where the search for a suitable group starts.
    QTest::addColumn<bool>("district");  // a district selected, else a region
    QTest::addColumn<int>("subject");
    QTest::addColumn<int>("groupBy");  // -1: no grouping
    QTest::addColumn<int>("row");

    QTest::newRow("school row") << true << 0 << -1 << 1;
    QTest::newRow("school type group") << true << 0 << int(SubjectGrid::ScTypeID) << 0;
    QTest::newRow("district row of a region") << false << 2 << -1 << 1;
    QTest::newRow("school type group of a region") << false << 2 << int(SubjectGrid::ScTypeID) << 0;
    QTest::newRow("district group of a region, types mixed") << false << 2 << int(SubjectGrid::SCName) << 0;
}

void tst_ComparisonPanel::seriesAgreeWithThePlainSums()
{
    QFETCH(bool, district);
    QFETCH(int, subject);
    QFETCH(int, groupBy);
    QFETCH(int, row);

    const TMemTable& schools = DataM->schoolTable(subject);
    const QString territory =
        district ? LargestTerritories::district(*DataM, subject) : LargestTerritories::region(*DataM, subject);
    // The tab has to be switched before shownView() is called below, because that function returns
    // the grid of whichever tab is current.
    m_form->pcGrid()->setCurrentIndex(subject);
    focusTerritory(territory);
    GridView& view = shownView();
    if (groupBy >= 0)
        QVERIFY(view.groupByColumn(groupBy));
    // In a region the grid's rows are districts split by school type, and SCName holds the
    // district's name. Grouping by it therefore brings the types of one district together.
    if (groupBy == SubjectGrid::SCName) {
        // A district whose rows are of several school types.
        const GridDataController& groups = view.controller();
        // Compares each child with the first one, so a group with a single row never counts as
        // mixed.
        const auto mixed = [&](int g) {
            const std::span<const int> rows = groups.children(g);
            return std::any_of(rows.begin(), rows.end(), [&](int r) {
                return groups.value(r, SubjectGrid::ScTypeID) != groups.value(rows.front(), SubjectGrid::ScTypeID);
            });
        };
        // The kind is tested first, so mixed() is asked about group rows only. When no group
        // qualifies, row ends at rowCount() and the check after this block fails instead of
        // reading past the end.
        while (row < groups.rowCount() && (groups.row(row).kind != GridRowKind::Group || !mixed(row)))
            ++row;
    }
    QVERIFY(view.controller().rowCount() > row);
    view.setFocusedRow(row);  // the panel follows at once

    // What the focused row stands for, told from its first data row.
    const GridDataController& grid = view.controller();
    const TMemTable& bound = *grid.dataSet();
    const int first = grid.row(row).record;
    const QString id = field(bound, first, u"ID");
    const QString region = field(bound, first, u"ParentID");
    Keep keepRow;
    QString rowName;
    if (groupBy == SubjectGrid::ScTypeID) {
        const int type = typeOf(bound, first);
        // The type is captured by value because its block ends before the predicate is called. The
        // tables and the territory are captured by reference and live until the test returns.
        keepRow = [&, type](int r) {
            return typeOf(schools, r) == type
                   && (district ? field(schools, r, u"ID") == territory : field(schools, r, u"ParentID") == territory);
        };
        // The type's name is read from the data row that shows the record, since the focused row
        // is a group row here.
        rowName = QStringLiteral("Тип: ") + grid.displayText(grid.rowOfRecord(first), SubjectGrid::ScTypeID);
    } else if (groupBy == SubjectGrid::SCName) {
        keepRow = [&](int r) { return field(schools, r, u"ID") == id; };
        rowName = QStringLiteral("Назва: ") + field(bound, first, u"SCName");
    } else if (district) {
        // In a district the grid is bound to school-level records, so the record number found
        // there can be compared directly with the record numbers of the school table.
        keepRow = [first](int r) { return r == first; };
        rowName = field(bound, first, u"SCName");
    } else {
        const int type = typeOf(bound, first);
        // An ungrouped row of a region stands for one district and one school type together, so
        // both have to match. The row's expected name joins the same two parts.
        keepRow = [&, type](int r) { return field(schools, r, u"ID") == id && typeOf(schools, r) == type; };
        rowName = field(bound, first, u"SCName") + QStringLiteral(": ")
                  + grid.displayText(grid.rowOfRecord(first), SubjectGrid::ScTypeID);
    }
    // Collects the school types behind the focused row. Exactly one type means that a country-wide
    // series for that type is expected as well; a mixed row gets none.
    std::set<int> types;
    for (int r = 0; r < schools.recordCount(); ++r) {
        if (keepRow(r))
            types.insert(typeOf(schools, r));
    }

    struct Expected
    {
        ComparisonSeries::Kind kind;
        QString name;
        Keep keep;
    };
    // The order of this list is part of what is checked. A school row gives five series: the row,
    // its district, its region, the country and its type. An ungrouped row of a region gives four,
    // as the region is then the territory itself, and a group of mixed types gives three.
    QList<Expected> expected{{ComparisonSeries::Kind::Row, rowName, keepRow}};
    if (district) {
        expected.append({ComparisonSeries::Kind::Territory, terName(territory),
                         [&](int r) { return field(schools, r, u"ID") == territory; }});
        expected.append({ComparisonSeries::Kind::Region, terName(region),
                         [&](int r) { return field(schools, r, u"ParentID") == region; }});
    } else {
        expected.append({ComparisonSeries::Kind::Territory, terName(territory),
                         [&](int r) { return field(schools, r, u"ParentID") == territory; }});
    }
    expected.append({ComparisonSeries::Kind::Country, QStringLiteral("УКРАЇНА"), [](int) { return true; }});
    if (types.size() == 1) {
        const int type = *types.begin();
        expected.append({ComparisonSeries::Kind::SchoolType,
                         QStringLiteral("УКРАЇНА: ") + DataM->mdSCType.Lookup(u"TypeID", type, u"TypeName").toString(),
                         [&, type](int r) { return typeOf(schools, r) == type; }});
    }
    // Guards the test data: with a single type this row would repeat the other cases and say
    // nothing about mixed groups.
    if (groupBy == SubjectGrid::SCName)
        QVERIFY2(types.size() > 1, "the case needs a district of several school types");

    const QList<ComparisonSeries>& series = panel().series();
    // A difference in size ends the test here, so the loop can index both lists with the same i.
    QCOMPARE(series.size(), expected.size());
    for (int i = 0; i < series.size(); ++i) {
        QCOMPARE(series[i].kind, expected[i].kind);
        QCOMPARE(series[i].name, expected[i].name);
        const PlainSum sum = plainSum(schools, expected[i].keep);
        QVERIFY2(sameCounts(series[i], sum), qPrintable(series[i].name));
        for (int k = 0; k < 10; ++k)
            QCOMPARE(series[i].shareText(k), shareText(sum, k));
    }
    // A district-level row agrees with its schools.
    if (!district && groupBy < 0) {
        // Only here is the focused row one stored district record with its own C and C1Per. They
        // are held against the series, which has just been shown to equal the sum over the
        // schools.
        QCOMPARE(series[0].tally.participants(), bound.integer(first, bound.fieldIndex(u"C")));
        QCOMPARE(series[0].shareText(0), grid.displayText(row, SubjectGrid::C1Per));
    }
}

void tst_ComparisonPanel::typeAbsentElsewhere()
{
    const TypeAbsentElsewhere resources;
    // Replaces the form that init() has already built from the embedded tables.
    open(resources);
    focusTerritory(QStringLiteral("0510100000"));
    GridView& view = shownView();
    QCOMPARE(view.controller().rowCount(), 2);
    const TMemTable& schools = DataM->schoolTable(0);

    struct Case
    {
        const char* school;
        QStringList typeSeries;  // the schools of the school type series
    };
    // The first school is alone in its type, so its type series must equal the school itself. The
    // second shares its type with one school in another district and one in another region, so its
    // type series has to reach across the whole country.
    const Case cases[] = {
        {"Ліцей № 1", {"Ліцей № 1"}},
        {"Школа № 2", {"Школа № 2", "Барська школа", "Луцька школа"}},
    };
    for (const Case& c : cases) {
        const QString school = QString::fromUtf8(c.school);
        // Finds the row by its displayed name, so the test does not depend on the grid's sort
        // order.
        for (int row = 0; row < view.controller().rowCount(); ++row) {
            if (view.controller().displayText(row, SubjectGrid::SCName) == school)
                view.setFocusedRow(row);
        }
        const QList<ComparisonSeries>& series = panel().series();
        QCOMPARE(series.size(), 5);
        QCOMPARE(series[0].name, school);
        QCOMPARE(series[4].kind, ComparisonSeries::Kind::SchoolType);
        const PlainSum sum =
            plainSum(schools, [&](int r) { return c.typeSeries.contains(field(schools, r, u"SCName")); });
        QVERIFY2(sameCounts(series[4], sum), c.school);
    }
    // The only lyceum: its type across the country is the school itself.
    QCOMPARE(panel().series()[4].tally.participants(), 3 + 7 + 6);
    // The label joins the name and the participants: 8 + 3 + 7 + 6 = 24. Index 3 is the country,
    // after the row, the district and the region.
    QCOMPARE(panel().series()[3].label(), QStringLiteral("УКРАЇНА, 24"));
}

void tst_ComparisonPanel::nothingToCompare()
{
    // At the country no grid has rows.
    QCOMPARE(shownView().controller().rowCount(), 0);
    QVERIFY(panel().series().isEmpty());
    // With no series the table still answers a screen reader: it has no rows, and its description
    // carries the message.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&panel());
    QCOMPARE(table->text(QAccessible::Description), ComparisonPanel::nothingToCompareText());
    QCOMPARE(table->tableInterface()->rowCount(), 0);
    // A region's rows, then none focused.
    focusTerritory(LargestTerritories::region(*DataM, 0));
    // Without this check a panel that never filled at all would pass the next one.
    QVERIFY(!panel().series().isEmpty());
    shownView().setCurrentIndex(QModelIndex());
    QVERIFY(panel().series().isEmpty());
}

void tst_ComparisonPanel::toggleAndFollow()
{
    // The panel is hidden before the territory changes, so the focused row moves on without it.
    // Showing it again must then bring the series up to date.
    m_form->acCompare()->setChecked(false);
    QVERIFY(!panel().isVisible());
    focusTerritory(LargestTerritories::district(*DataM, 0));
    GridView& view = shownView();
    view.setFocus();
    // The key goes to the form, not to the panel or the grid, and must change the panel's
    // visibility and the action's checked state together.
    QTest::keyClick(m_form.get(), Qt::Key_F3);
    QVERIFY(panel().isVisible());
    QVERIFY(m_form->acCompare()->isChecked());
    // Shown again, it catches up with the row focused meanwhile.
    QCOMPARE(panel().series().value(0).name, view.controller().displayText(view.focusedRow(), SubjectGrid::SCName));
    QVERIFY(panel().height() >= panel().minimumSizeHint().height());
    QVERIFY(m_form->pcGrid()->height() > panel().height());

    // value(0) gives a default-constructed series for an empty list, so a panel that failed to
    // follow shows up as a failed comparison and not as an index out of range.
    QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(panel().series().value(0).name, view.controller().displayText(view.focusedRow(), SubjectGrid::SCName));
    // From here view still means the grid of the first tab, so the comparison below asks
    // shownView() for the new one.
    m_form->pcGrid()->setCurrentIndex(3);
    QCOMPARE(panel().series().value(0).name,
             shownView().controller().displayText(shownView().focusedRow(), SubjectGrid::SCName));

    QTest::keyClick(m_form.get(), Qt::Key_F3);
    QVERIFY(!panel().isVisible());
    QVERIFY(!m_form->acCompare()->isChecked());
}

void tst_ComparisonPanel::barHeightsFollowTheShares()
{
    focusTerritory(LargestTerritories::district(*DataM, 0));
    shownView().setFocusedRow(2);
    // A fixed size makes the image and the layout belong together: both are taken after this call
    // and describe the same 900 by 320 pixels.
    panel().resize(900, 320);
    const QImage image = panel().image();
    QCOMPARE(image.size(), QSize(900, 320));
    const ComparisonChartLayout layout = panel().chartLayout();
    const QRect plot = layout.plotRect();
    // One pixel below the plot, as a QRect's last row is top + height − 1. With a top of 10 and a
    // height of 200 the base is 210, and the lowest row that can be painted is 209.
    const int base = plot.top() + plot.height();
    const QList<ComparisonSeries>& series = panel().series();
    QVERIFY(series.size() >= 4);

    // Height of the tallest bar. The last check uses it to see that the scale is not too coarse:
    // with a scale top of 40 and a plot of 200 px, the bar must be higher than 200 × 30 / 40 − 1 =
    // 149 px.
    int largest = 0;
    for (int s = 0; s < series.size(); ++s) {
        const QRgb colour = panel().colourOf(series[s].kind).rgb();
        for (int k = 0; k < 10; ++k) {
            // Counted upward from the base line at the middle of the bar's column.
            const int x = layout.barRect(s, k).center().x();
            QVERIFY(x > plot.left() && x < plot.right());
            // Counts pixels that match the series colour exactly and stops at the first other one.
            // Anything drawn over the middle column of a bar would cut the count short.
            int painted = 0;
            while (base - 1 - painted >= plot.top() && image.pixel(x, base - 1 - painted) == colour)
                ++painted;
            const double share = series[s].tally.share(k).toDouble();
            // A share of 25 on a scale up to 50 should fill half the plot, which is 100 of 200 px.
            // One pixel of difference is allowed below for rounding to whole pixels.
            const double expected = share / layout.scaleTop() * plot.height();
            QVERIFY2(std::abs(painted - expected) <= 1.0, qPrintable(QStringLiteral("%1, band %2: %3 px for %4 %")
                                                                         .arg(series[s].name)
                                                                         .arg(k + 1)
                                                                         .arg(painted)
                                                                         .arg(share)));
            largest = std::max(largest, painted);
            // Points at the lowest row of the plot, so the tip is expected for a band of any
            // height, even one with a share of zero.
            const QString tip = panel().toolTipAt(QPoint(x, base - 1));
            QVERIFY(tip.contains(series[s].label()));
            QVERIFY(tip.contains(panel().columnCaption(1 + k) + QStringLiteral(": ") + series[s].shareText(k)
                                 + QStringLiteral(" %")));
        }
    }
    // The tallest bar reaches into the top step of the scale.
    QVERIFY(largest > plot.height() * (layout.scaleTop() - 10) / layout.scaleTop() - 1);
}

void tst_ComparisonPanel::readerMeetsATable()
{
    focusTerritory(LargestTerritories::district(*DataM, 0));
    shownView().setFocusedRow(0);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_form.get());
    // Walking down from the window, instead of asking for the panel directly, also shows that the
    // table can be reached through the accessibility tree.
    QAccessibleInterface* table = findDown(window, QAccessible::Table, QStringLiteral("Порівняння"));
    QVERIFY(table);
    QVERIFY(!table->state().invisible);
    QAccessibleTableInterface* cells = table->tableInterface();
    QVERIFY(cells);
    const QList<ComparisonSeries>& series = panel().series();
    QCOMPARE(cells->rowCount(), series.size());
    QCOMPARE(cells->columnCount(), 11);
    // The children are laid out flat: 11 column headers, then 12 for each series, namely its row
    // header, the participants and ten shares. Five series make 11 + 60 = 71. Band k of series s
    // is child 13 + 12s + k, so band 2 of series 1 is child 27.
    QCOMPARE(table->childCount(), 11 + series.size() * 12);

    // The column headers, then per row its header and its numbers.
    QCOMPARE(table->child(0)->role(), QAccessible::ColumnHeader);
    QCOMPARE(table->child(0)->text(QAccessible::Name), QStringLiteral("взяли участь"));
    QCOMPARE(table->child(1)->text(QAccessible::Name), QStringLiteral("від 100 до 123.5"));
    QCOMPARE(table->child(10)->text(QAccessible::Name), QStringLiteral("200"));
    for (int s = 0; s < series.size(); ++s) {
        QAccessibleInterface* header = table->child(11 + s * 12);
        QCOMPARE(header->role(), QAccessible::RowHeader);
        QCOMPARE(header->text(QAccessible::Name), series[s].name);
        QCOMPARE(table->child(12 + s * 12)->text(QAccessible::Name), QString::number(series[s].tally.participants()));
        for (int k = 0; k < 10; ++k) {
            QAccessibleInterface* cell = table->child(13 + s * 12 + k);
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->text(QAccessible::Name), series[s].shareText(k));
            QCOMPARE(cell->parent(), table);
            // indexOfChild() has to be the exact inverse of child(), or a reader that moves from a
            // cell to its neighbours would lose its place.
            QCOMPARE(table->indexOfChild(cell), 13 + s * 12 + k);
            QCOMPARE(cell->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name),
                     panel().columnCaption(1 + k));
            QCOMPARE(cell->tableCellInterface()->rowHeaderCells().value(0)->text(QAccessible::Name), series[s].name);
        }
    }
    // Headers are not counted here. Column 0 holds the participants, so column 3 is the band with
    // index 2.
    QCOMPARE(cells->cellAt(1, 3)->text(QAccessible::Name), series[1].shareText(2));

    // Another row: the table reads the new row.
    const QString before = series[0].name;
    // The table interface obtained earlier stays in use, so it has to read the panel's present
    // series and not those of the moment when it was queried.
    shownView().setFocusedRow(1);
    QVERIFY(panel().series()[0].name != before);
    QCOMPARE(table->child(11)->text(QAccessible::Name), panel().series()[0].name);
}

void tst_ComparisonPanel::contextMenuCopiesTextAndImage()
{
    focusTerritory(LargestTerritories::district(*DataM, 0));
    shownView().setFocusedRow(0);
    const TMemTable& schools = DataM->schoolTable(0);
    const QString district = LargestTerritories::district(*DataM, 0);

    // The timer is armed before the event is sent because the menu runs its own event loop and
    // sendEvent() comes back only after it closes. The timer fires inside that loop, triggers the
    // item and closes the menu, so the clipboard can be read as soon as this function returns.
    const auto choose = [&](const QString& item) {
        QTimer::singleShot(0, [item] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction* a : menu->actions()) {
                if (a->text() == item) {
                    QVERIFY(a->isEnabled());
                    a->trigger();
                }
            }
            // Triggering an action from code does not close the popup. Without this the menu's
            // loop would go on and the test would hang.
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), panel().mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(&panel(), &event);
    };

    // Clearing first makes sure that text left by an earlier copy cannot satisfy the checks.
    QGuiApplication::clipboard()->clear();
    choose(QStringLiteral("Копіювати як текст"));
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    const QList<ComparisonSeries>& series = panel().series();
    QCOMPARE(lines.size(), series.size() + 2);  // and the empty text after the last line end
    QCOMPARE(lines[0], QStringLiteral("\tвзяли участь\tвід 100 до 123.5\tвід 124 до 135.5\tвід 136 до 150\t"
                                      "від 150.5 до 161.5\tвід 162 до 172.5\tвід 173 до 183\tвід 183.5 до 190\t"
                                      "від 190.5 до 195\tвід 195.5 до 199.5\t200"));
    // The district's line, from the plain sums.
    const PlainSum sum = plainSum(schools, [&](int r) { return field(schools, r, u"ID") == district; });
    QStringList expected{terName(district), QString::number(sum.participants)};
    for (int k = 0; k < 10; ++k)
        expected.append(shareText(sum, k));
    QCOMPARE(lines[2], expected.join(QLatin1Char('\t')));
    QCOMPARE(lines.last(), QString());

    choose(QStringLiteral("Копіювати як зображення"));
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), panel().size());
    // The clipboard may hand the image back in another pixel format, so both sides are converted
    // to one format before they are compared.
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), panel().image().convertToFormat(QImage::Format_RGB32));
}

// Without a mouse: the shown panel is the Tab stop right after the grid, on
// any tab; Ctrl+C copies its text, and Shift+F10 opens its menu.
void tst_ComparisonPanel::keyboardReachesTheCopies()
{
    focusTerritory(LargestTerritories::district(*DataM, 0));
    // Tab moves the focus, and focusWidget() reports it, only while the window is active.
    QApplication::setActiveWindow(m_form.get());
    // Page 0 comes last on purpose: the steps after the loop continue on the first tab.
    for (const int page : {3, 0}) {
        m_form->pcGrid()->setCurrentIndex(page);
        QCoreApplication::processEvents();
        shownView().setFocus(Qt::TabFocusReason);
        QTest::keyClick(&shownView(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &panel());
        QTest::keyClick(&panel(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_form->tlRegions());
    }
    shownView().setFocusedRow(0);
    panel().setFocus(Qt::TabFocusReason);

    // Calls the copy directly to get the reference text. The clipboard is then cleared, so Ctrl+C
    // has to put the same text there itself.
    panel().copyText();
    const QString viaMenu = QGuiApplication::clipboard()->text();
    QVERIFY(!viaMenu.isEmpty());
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&panel(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), viaMenu);

    QStringList items;
    // Armed before the key press for the same reason as in the context menu test: the menu holds
    // up keyClick() until it is closed. If no popup is open the list stays empty and the
    // comparison below fails.
    QTimer::singleShot(0, [&items] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction* a : menu->actions())
            items << a->text();
        menu->close();
    });
    QTest::keyClick(&panel(), Qt::Key_F10, Qt::ShiftModifier);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(items, (QStringList{QStringLiteral("Копіювати як зображення"), QStringLiteral("Копіювати як текст")}));
}

// The test class is declared in a .cpp file, so its generated meta-object code has to be included
// after it, at the end.
QTEST_MAIN(tst_ComparisonPanel)
#include "tst_ComparisonPanel.moc"
