/*
 * Checks how focusing a territory changes the window's captions, the global TerritoryLevel and the
 * data source each subject's view is bound to. A fake view records the calls the selection makes,
 * and the tests compare the filtered tables with counts made independently. The data, the fake
 * view and the selection are created once and shared, so each test focuses the territories it
 * needs and resets any counter it reads from zero.
 */
#include "dm.h"
#include "TerritorySelection.h"
#include "TerritorySelectionView.h"

#include <QSignalSpy>
#include <QTest>

#include <array>
#include <memory>

namespace {

// Records what the selection asks of the window, and how often each bound
// source refreshes.
class FakeView final : public TerritorySelectionView
{
public:
    QString caption;
    std::array<QString, kSubjectCount> band0;
    // One entry per subject; null means the view is detached.
    std::array<TDataSource*, kSubjectCount> bound{};
    std::array<int, kSubjectCount> refreshes{};
    // The number of busy cursors not yet restored: 1 during an update, 0 after it. The total below
    // only grows, so it reveals an update even after the cursor is back.
    int busy = 0;
    int busyShown = 0;

    void setTerritoryCaption(const QString& c) override { caption = c; }
    void setBand0Caption(int s, const QString& c) override { band0[static_cast<std::size_t>(s)] = c; }
    void bindView(int s, TDataSource& source) override
    {
        const auto i = static_cast<std::size_t>(s);
        // Binding is only accepted between showBusyCursor() and restoreCursor().
        QVERIFY(busy == 1);
        bound[i] = &source;
    }
    // Counts the refreshes a subject's view receives from the source it is bound to.
    void watch(TDataM& data)
    {
        for (int s = 0; s < kSubjectCount; ++s) {
            const auto i = static_cast<std::size_t>(s);
            for (TDataSource* src : {&data.schoolSource(s), &data.districtSource(s)}) {
                // Both sources of a subject are connected, but a refresh counts only if that
                // source is bound when the signal arrives. Refreshes sent before binding, or by
                // the other source, are left out. Calling watch() twice would double the counts.
                QObject::connect(src, &TDataSource::refreshed, src, [this, i, src] {
                    if (bound[i] == src)
                        ++refreshes[i];
                });
            }
        }
    }
    void detachView(int s) override { bound[static_cast<std::size_t>(s)] = nullptr; }
    void showBusyCursor() override
    {
        ++busy;
        ++busyShown;
    }
    void restoreCursor() override { --busy; }
};

// Territory ids are compared as text, since their leading zeros matter.
int recordOf(const TMemTable& regions, const QString& id)
{
    return regions.findVisible(regions.fieldIndex(u"ID"), id);
}

}  // namespace

class tst_TerritorySelection final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsAtTheCountry();
    void regionShowsItsDistrictRows();
    void cityShowsItsSchools();
    void cityDistrictShowsOnlyItsOwnSchools();
    void subjectWithoutRowsIsEmpty();
    void backToRegionAndCountry();
    void noFocusedNodeChangesNothing();
    void eachBoundViewRefreshesOnce();

private:
    void focus(const QString& id, int depth);
    // Records of `table` whose field equals `value`, counted independently of the filter.
    static int countWhere(const TMemTable& table, const char* field, const QString& value);

    std::unique_ptr<TDataM> m_data;
    FakeView m_view;
    // Built on references to the data and the view, so it is declared after both and destroyed
    // before them.
    std::unique_ptr<TerritorySelection> m_selection;
};

void tst_TerritorySelection::initTestCase()
{
    m_data = std::make_unique<TDataM>();
    m_data->loadAllTables();
    QCOMPARE(m_data->mdRegions.recordCount(), 787);
    // Connected before the selection exists, so no refresh it causes can be missed.
    m_view.watch(*m_data);
    m_selection = std::make_unique<TerritorySelection>(*m_data, m_view);
}

// The record must be made current first: focusedNodeChanged() receives only the depth, so the
// territory has to come from the table. Depth 0 is the country, 1 a region, 2 a city or a city
// district. The last check makes sure the busy cursor was restored.
void tst_TerritorySelection::focus(const QString& id, int depth)
{
    QVERIFY(m_data->mdRegions.setCurrentRecord(recordOf(m_data->mdRegions, id)));
    m_selection->focusedNodeChanged(depth);
    QCOMPARE(m_view.busy, 0);
}

int tst_TerritorySelection::countWhere(const TMemTable& table, const char* field, const QString& value)
{
    const int f = table.fieldIndex(QString::fromLatin1(field));
    int n = 0;
    // Walks all records, not just the visible ones, so the result does not depend on the filter
    // under test. A null field never matches, not even an empty value.
    for (int r = 0; r < table.recordCount(); ++r)
        n += !table.isNull(r, f) && table.text(r, f) == value ? 1 : 0;
    return n;
}

// Runs first, as Qt Test follows declaration order, so the zero counts describe tables that no
// other test has filtered yet.
void tst_TerritorySelection::startsAtTheCountry()
{
    focus(QStringLiteral("0000000000"), 0);
    QCOMPARE(m_view.caption, QStringLiteral("УКРАЇНА"));
    QCOMPARE(TerritoryLevel, 0);
    for (int s = 0; s < kSubjectCount; ++s) {
        QCOMPARE(m_view.band0[static_cast<std::size_t>(s)], QStringLiteral("Район/Місто"));
        QVERIFY(!m_view.bound[static_cast<std::size_t>(s)]);
        QCOMPARE(m_data->schoolTable(s).visibleCount(), 0);
        QCOMPARE(m_data->districtTable(s).visibleCount(), 0);
    }
}

void tst_TerritorySelection::regionShowsItsDistrictRows()
{
    const QString crimea = QStringLiteral("0100000000");
    focus(crimea, 1);
    QCOMPARE(m_view.caption, QStringLiteral("Автономна Республіка Крим"));
    QCOMPARE(TerritoryLevel, 1);
    for (int s = 0; s < kSubjectCount; ++s) {
        QCOMPARE(m_view.band0[static_cast<std::size_t>(s)], QStringLiteral("Район/Місто"));
        QCOMPARE(m_view.bound[static_cast<std::size_t>(s)], &m_data->districtSource(s));
        const TMemTable& t = m_data->districtTable(s);
        // The equal count shows that no row is missing, and the loop below that no foreign row is
        // present.
        QCOMPARE(t.visibleCount(), countWhere(t, "ParentID", crimea));
        for (const int r : t.visibleRecords())
            QCOMPARE(t.text(r, t.fieldIndex(u"ParentID")), crimea);
    }
    // Without this, an empty table would pass the checks above as 0 == 0.
    QVERIFY(m_data->districtTable(0).visibleCount() > 0);
}

void tst_TerritorySelection::cityShowsItsSchools()
{
    const QString simferopol = QStringLiteral("0110100000");
    focus(simferopol, 2);
    QCOMPARE(m_view.caption, QStringLiteral("Автономна Республіка Крим, м.Сімферополь"));
    QCOMPARE(TerritoryLevel, 2);
    for (int s = 0; s < kSubjectCount; ++s) {
        QCOMPARE(m_view.band0[static_cast<std::size_t>(s)], QStringLiteral("Навчальний заклад"));
        QCOMPARE(m_view.bound[static_cast<std::size_t>(s)], &m_data->schoolSource(s));
        const TMemTable& t = m_data->schoolTable(s);
        // School rows are matched by the territory's own ID, while a region's district rows are
        // matched by ParentID.
        QCOMPARE(t.visibleCount(), countWhere(t, "ID", simferopol));
    }
    QVERIFY(m_data->schoolTable(0).visibleCount() > 0);
}

void tst_TerritorySelection::cityDistrictShowsOnlyItsOwnSchools()
{
    // This id and its city's, 0110100000, both begin with 01101, so only an exact match keeps
    // their schools apart.
    const QString district = QStringLiteral("0110136300");
    focus(district, 2);
    QCOMPARE(m_view.caption, QStringLiteral("Автономна Республіка Крим, м.Сімферополь. Залізничний район міста"));
    const TMemTable& ukr = m_data->schoolTable(0);
    QCOMPARE(ukr.visibleCount(), countWhere(ukr, "ID", district));
    for (const int r : ukr.visibleRecords())
        QCOMPARE(ukr.text(r, ukr.fieldIndex(u"ID")), district);
}

void tst_TerritorySelection::subjectWithoutRowsIsEmpty()
{
    // A region where nobody took Spanish, while Ukrainian has rows.
    const TMemTable& regions = m_data->mdRegions;
    const int parentField = regions.fieldIndex(u"ParentID");
    const int spanish = 10;
    QString regionWithout;
    for (int r = 0; r < regions.recordCount() && regionWithout.isEmpty(); ++r) {
        // Keeps only the territories directly below the country, which are the regions. The loop
        // ends at the first one without rows for this subject.
        if (regions.isNull(r, parentField) || regions.text(r, parentField) != u"0000000000")
            continue;
        const QString id = regions.text(r, regions.fieldIndex(u"ID")).toString();
        if (countWhere(m_data->districtTable(spanish), "ParentID", id) == 0)
            regionWithout = id;
    }
    QVERIFY(!regionWithout.isEmpty());
    focus(regionWithout, 1);
    QCOMPARE(m_data->districtTable(spanish).visibleCount(), 0);
    QVERIFY(m_data->districtTable(0).visibleCount() > 0);
    // A subject without rows is still bound, to a source that shows nothing; it is not detached.
    QCOMPARE(m_view.bound[spanish], &m_data->districtSource(spanish));
}

// Moves up the tree, so the views go from schools to district rows and are finally detached at the
// country.
void tst_TerritorySelection::backToRegionAndCountry()
{
    focus(QStringLiteral("0510300000"), 2);  // м.Жмеринка
    QCOMPARE(m_view.caption, QStringLiteral("Вінницька область, м.Жмеринка"));
    focus(QStringLiteral("0500000000"), 1);
    QCOMPARE(m_view.caption, QStringLiteral("Вінницька область"));
    QCOMPARE(m_view.band0[3], QStringLiteral("Район/Місто"));
    QCOMPARE(m_view.bound[3], &m_data->districtSource(3));
    focus(QStringLiteral("0000000000"), 0);
    QCOMPARE(m_view.caption, QStringLiteral("УКРАЇНА"));
    for (TDataSource* bound : m_view.bound)
        QVERIFY(!bound);
}

void tst_TerritorySelection::noFocusedNodeChangesNothing()
{
    focus(QStringLiteral("0500000000"), 1);
    const int busyBefore = m_view.busyShown;
    // Called directly because focus() always passes a depth. With no node, the caption, level and
    // binding stay, and the unchanged total shows that not even the busy cursor appeared.
    m_selection->focusedNodeChanged(std::nullopt);
    QCOMPARE(m_view.caption, QStringLiteral("Вінницька область"));
    QCOMPARE(TerritoryLevel, 1);
    QCOMPARE(m_view.bound[0], &m_data->districtSource(0));
    QCOMPARE(m_view.busyShown, busyBefore);
}

void tst_TerritorySelection::eachBoundViewRefreshesOnce()
{
    focus(QStringLiteral("0000000000"), 0);
    // A copy, so a later change of the filter cannot alter it before the comparison.
    const std::vector<int> schoolsBefore = m_data->schoolTable(0).visibleRecords();
    // Drops the refreshes counted in earlier tests and in the step above. Each subject must then
    // reach exactly 1: 0 would mean a stale view, 2 a wasted repaint.
    m_view.refreshes.fill(0);
    focus(QStringLiteral("3200000000"), 1);  // Київська область
    for (int s = 0; s < kSubjectCount; ++s)
        QCOMPARE(m_view.refreshes[static_cast<std::size_t>(s)], 1);
    // Only the tables bound in this pass were re-filtered.
    QCOMPARE(m_data->schoolTable(0).visibleRecords(), schoolsBefore);
}

QTEST_MAIN(tst_TerritorySelection)
#include "tst_TerritorySelection.moc"
