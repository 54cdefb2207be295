#pragma once

#include <QString>

#include <optional>

class TDataM;
class TMemTable;
class TerritorySelectionView;

// What the subject views show for the focused territory: the caption, the
// TerritoryLevel, the first band's caption and the binding of every view to
// its subject's district-level or school-level table, or to nothing.
// The territory is mdRegions' current record, which the tree has moved to
// the focused node before it reports the change.
class TerritorySelection final
{
public:
    TerritorySelection(TDataM& data, TerritorySelectionView& view);

    // The focused node changed; `focusedDepth` is its number of ancestors,
    // empty when no node has the focus (then nothing changes).
    void focusedNodeChanged(std::optional<int> focusedDepth);

    // Detaches every view, then binds each to the table of TerritoryLevel
    // and re-filters just the tables it binds, each refreshing its view once.
    void RebindGrids();

    // "Region, district" for a district or city, the name alone otherwise.
    static QString territoryCaption(const TMemTable& regions);
    static QString band0Caption(int territoryLevel);

private:
    TDataM& m_data;
    TerritorySelectionView& m_view;
};
