/*
 * Turns a found school into a tree node, a tab and a grid row, in that order. The tree must move
 * first, since the row lookup asks grids that this selection has filled; only then is a subject
 * picked, its tab raised and its row expanded, focused and scrolled into view.
 */
#include "SchoolLanding.h"

#include "SchoolEntry.h"
#include "SubjectGrid.h"
#include "TerritoryForest.h"
#include "TerritoryTree.h"
#include "view/GridView.h"

#include <QTabWidget>

SchoolLanding::SchoolLanding(TerritoryTree& tree, QTabWidget& tabs, GridOf gridOf)
    : m_tree(tree), m_tabs(tabs), m_gridOf(std::move(gridOf))
{}

int SchoolLanding::rowIn(int subject, const SchoolEntry& school) const
{
    if (subject < 0 || subject >= kSubjectCount)
        return -1;
    const int record = school.records[static_cast<std::size_t>(subject)];
    SubjectGrid* grid = m_gridOf(subject);
    return record >= 0 && grid ? grid->view().controller().rowOfRecord(record) : -1;
}

bool SchoolLanding::land(const SchoolEntry& school) const
{
    const TerritoryNode* district = m_tree.nodes().findById(school.districtId);
    if (!district)
        return false;
    // Focusing the node runs the territory selection: every grid is bound to
    // the district's schools before it returns.
    m_tree.setFocusedNode(district);

    // With no current tab the index is -1, which the range check in rowIn turns into no row, so
    // the search for another subject runs.
    int subject = m_tabs.currentIndex();
    if (rowIn(subject, school) < 0) {
        for (int s = 0; s < kSubjectCount; ++s) {
            if (rowIn(s, school) >= 0) {
                subject = s;
                break;
            }
        }
    }
    SubjectGrid* grid = m_gridOf(subject);
    if (!grid)
        return true;
    m_tabs.setCurrentIndex(subject);
    GridView& view = grid->view();
    if (const int row = rowIn(subject, school); row >= 0) {
        view.controller().expandTo(row);
        view.setFocusedRow(row);
        view.scrollTo(view.currentIndex());
    }
    view.setFocus(Qt::OtherFocusReason);
    return true;
}
