/*
 * Carries a change of the focused territory through to the main window. focusedNodeChanged
 * captions the view from the current region record, stores the depth in TerritoryLevel and names
 * the first band of each subject view. RebindGrids then reads that level back to choose which
 * tables stand behind the views. The data module and the view are held by reference, so both must
 * outlive this object.
 */
#include "TerritorySelection.h"

#include "dm.h"
#include "TerritorySelectionView.h"

namespace {

const QString kCountryId = QStringLiteral("0000000000");

// Restores the cursor however the re-binding ends.
class BusyCursor final
{
public:
    explicit BusyCursor(TerritorySelectionView& view) : m_view(view) { m_view.showBusyCursor(); }
    ~BusyCursor() { m_view.restoreCursor(); }
    Q_DISABLE_COPY_MOVE(BusyCursor)

private:
    TerritorySelectionView& m_view;
};

// Holds a table's notifications while its view is bound and it is re-filtered,
// so that the view refreshes once, also when filtering fails.
class HeldControls final
{
public:
    explicit HeldControls(TMemTable& table) : m_table(table) { m_table.DisableControls(); }
    ~HeldControls() { m_table.EnableControls(); }
    Q_DISABLE_COPY_MOVE(HeldControls)

private:
    TMemTable& m_table;
};

}  // namespace

TerritorySelection::TerritorySelection(TDataM& data, TerritorySelectionView& view) : m_data(data), m_view(view) {}

QString TerritorySelection::territoryCaption(const TMemTable& regions)
{
    const QString name = NVL(regions.FieldValue(u"TerName"), QString());
    const QString parent = NVL(regions.FieldValue(u"ParentID"), QString());
    // A territory directly under the country, or without a parent, gets no prefix. Otherwise the
    // parent's name goes in front, so "B" under "A" becomes "A, B".
    if (parent.isEmpty() || parent == kCountryId)
        return name;
    const QVariant region = regions.Lookup(u"ID", parent, u"TerName");
    // A district whose region is missing is shown by its own name alone.
    return region.isNull() ? name : region.toString() + QStringLiteral(", ") + name;
}

QString TerritorySelection::band0Caption(int territoryLevel)
{
    return territoryLevel == 2 ? QStringLiteral("Навчальний заклад") : QStringLiteral("Район/Місто");
}

void TerritorySelection::focusedNodeChanged(std::optional<int> focusedDepth)
{
    if (!focusedDepth)
        return;
    m_view.setTerritoryCaption(territoryCaption(m_data.mdRegions));
    // Stored before RebindGrids runs, because that method takes no argument and picks its tables
    // by this value.
    TerritoryLevel = *focusedDepth;
    const QString band0 = band0Caption(TerritoryLevel);
    for (int s = 0; s < kSubjectCount; ++s)
        m_view.setBand0Caption(s, band0);
    RebindGrids();
}

void TerritorySelection::RebindGrids()
{
    const BusyCursor busy(m_view);
    for (int s = 0; s < kSubjectCount; ++s)
        m_view.detachView(s);
    // At any other depth, such as 0, the views stay detached by the loop above.
    if (TerritoryLevel != 1 && TerritoryLevel != 2)
        return;
    const bool districtLevel = TerritoryLevel == 1;
    for (int s = 0; s < kSubjectCount; ++s) {
        TMemTable& table = districtLevel ? m_data.districtTable(s) : m_data.schoolTable(s);
        TDataSource& source = districtLevel ? m_data.districtSource(s) : m_data.schoolSource(s);
        // Scoped to one pass of the loop, so notifications resume only after this table is both
        // bound and filtered.
        const HeldControls held(table);
        m_view.bindView(s, source);
        table.UpdateFilters();
    }
}
