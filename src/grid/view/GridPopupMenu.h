#pragma once

#include "view/GridFieldChooser.h"

#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <optional>

class GridMenuHost;

// The popup menu of a banded view: a right-click on a column caption opens
// the column header menu, built afresh for that column:
//
//   Sort Ascending, Sort Descending, Clear Sorting |
//   Group By This Field (Remove from grouping on a grouped column), Group By Box |
//   Footer, Group Footers | Field Chooser |
//   Alignment ▸ (Align Left, Align Right, Align Center), Best Fit |
//   Best Fit (all columns)
//
// with the texts of the grid's text registry. Sorting sorts by the column
// alone (grouping columns keep their keys); Clear Sorting is enabled while a
// column that does not group is sorted; the alignment in force and the sort
// direction are marked; Best Fit is enabled on resizable columns only; Field
// Chooser opens and closes the view's column customisation window and is
// marked while it is open. Group By This Field groups by the column as the
// last level and shows the group-by box; on a grouping column it reads Remove
// from grouping and ungroups it. Group By Box shows and hides the box and is
// marked while it shows. Footer shows and hides the footer row; Group Footers,
// enabled while the view is grouped, the footers under the groups; each is
// marked while shown. A right-click on the band strip opens nothing; one on a
// chip of the group-by box opens its column's menu; one on a footer cell or a
// group footer cell opens the footer menu (buildFooterMenu).
class GridPopupMenu final : public QObject
{
    Q_OBJECT

public:
    // What the menu's items do, in their order; also each action's data.
    enum Item
    {
        SortAscending,
        SortDescending,
        ClearSorting,
        GroupByThisField,
        GroupByBox,
        Footer,
        GroupFooters,
        FieldChooser,
        Alignment,
        AlignLeft,
        AlignRight,
        AlignCenter,
        BestFit,
        BestFitAllColumns,
    };

    // Owned by `view`'s widget; takes the view's header right-clicks.
    explicit GridPopupMenu(GridMenuHost& view);
    Q_DISABLE_COPY_MOVE(GridPopupMenu)

    // The header menu for a column of the controller, parented to the view,
    // for the caller to show (or inspect) and delete.
    QMenu* buildHeaderMenu(int column);
    // The footer menu of a column: Sum, Min, Max, Count, Average | None, the
    // kinds the column offers enabled, the one in force marked; for the
    // footer or for the group footers and group rows.
    enum class SummaryPlace
    {
        Footer,
        GroupFooter,
    };
    QMenu* buildFooterMenu(int column, SummaryPlace place);
    // The menu of a group row whose groups carry summaries: its level's
    // groups sorted by their value or by each group summary, ascending or
    // descending, the order in force marked. Null where no summary is set.
    QMenu* buildGroupRowMenu(int displayRow);
    // The menu shown now, if any.
    QMenu* shownMenu() const { return m_shown; }

    GridFieldChooser& fieldChooser();
    bool isFieldChooserOpen() const;
    void setFieldChooserOpen(bool open);

    // The menus of a right-click on a group footer cell, and on a group row.
    void showGroupFooterMenu(int column, const QPoint& globalPos);
    void showGroupRowMenu(int displayRow, const QPoint& globalPos);

private:
    void showHeaderMenu(int column, const QPoint& globalPos);
    void show(QMenu* menu, const QPoint& globalPos);

    GridMenuHost& m_view;
    QPointer<QMenu> m_shown;
    QPointer<GridFieldChooser> m_chooser;  // made when opened, gone when closed; a window of the view's window
    std::optional<QPoint> m_chooserPlace;  // where the user left it
};
