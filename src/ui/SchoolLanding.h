#pragma once

#include <functional>

class QTabWidget;
class SubjectGrid;
class TerritoryTree;
struct SchoolEntry;

// Brings a school found by the search on screen, as a click in the tree
// would and a little more: its district or city gets the tree's focus (only
// its collapsed ancestors open), the current subject tab shows its row (or
// the first tab that has one, where the current one has none), and the
// grid takes the keyboard focus on that row.
class SchoolLanding final
{
public:
    using GridOf = std::function<SubjectGrid*(int subject)>;

    SchoolLanding(TerritoryTree& tree, QTabWidget& tabs, GridOf gridOf);

    // False when the school's district is not in the tree; nothing moves then.
    bool land(const SchoolEntry& school) const;

private:
    // The display row of the school in a subject's grid; -1 where the grid
    // shows none (no record, or the user's filter hides it).
    int rowIn(int subject, const SchoolEntry& school) const;

    TerritoryTree& m_tree;
    QTabWidget& m_tabs;
    GridOf m_gridOf;
};
