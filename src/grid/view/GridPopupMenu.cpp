/*
 * Builds and shows the menus of column headers, grouping chips, footer cells and group rows, and
 * opens the field chooser. A right-click comes in as a signal or through what connectRowMenus sets
 * up, a build function makes a fresh menu from the present state of controller and view, and
 * show() pops it up. The items call into the controller or the view when triggered. A menu is not
 * updated once built, so its ticks and enabled states hold for one showing.
 */
#include "view/GridPopupMenu.h"

#include "pipeline/GridDataController.h"
#include "texts/GridTextRegistry.h"
#include "view/GridFieldChooser.h"
#include "view/GridFooter.h"
#include "view/GridGroupByBox.h"
#include "view/GridHeaderView.h"
#include "view/GridMenuHost.h"
#include "view/GridModel.h"

#include <QActionGroup>
#include <QMenu>

namespace {

// The footer menu's kinds, in its order; a separator goes before None.
constexpr struct
{
    GridSummaryKind kind;
    GridText text;
} kSummaryItems[] = {
    {GridSummaryKind::Sum, GridText::FooterMenuSum},         {GridSummaryKind::Min, GridText::FooterMenuMin},
    {GridSummaryKind::Max, GridText::FooterMenuMax},         {GridSummaryKind::Count, GridText::FooterMenuCount},
    {GridSummaryKind::Average, GridText::FooterMenuAverage}, {GridSummaryKind::None, GridText::FooterMenuNone},
};

// Leaving `checked` out gives a plain item, while false gives a checkable one without a tick. The
// item's number goes into the action's data, so an action can be told apart whatever its text.
QAction* addItem(QMenu* menu, GridPopupMenu::Item item, GridText text, bool enabled, std::optional<bool> checked = {})
{
    QAction* action = menu->addAction(GridTextRegistry::text(text));
    action->setData(static_cast<int>(item));
    action->setEnabled(enabled);
    if (checked) {
        action->setCheckable(true);
        action->setChecked(*checked);
    }
    return action;
}

}  // namespace

GridPopupMenu::GridPopupMenu(GridMenuHost& view) : QObject(&view.menuParent()), m_view(view)
{
    // The header reports a section, which has to become a controller column here; chips and footer
    // cells report controller columns already.
    connect(&view.bandedHeader(), &GridHeaderView::sectionMenuRequested, this, [this](int section, const QPoint& pos) {
        showHeaderMenu(m_view.gridModel().columnOfSection(section), pos);
    });
    // A grouping column's chip offers its column's menu.
    connect(&view.groupByBox(), &GridGroupByBox::chipMenuRequested, this, &GridPopupMenu::showHeaderMenu);
    connect(&view.footer(), &GridFooter::cellMenuRequested, this,
            [this](int column, const QPoint& pos) { show(buildFooterMenu(column, SummaryPlace::Footer), pos); });
    view.connectRowMenus(*this);
}

void GridPopupMenu::showGroupFooterMenu(int column, const QPoint& globalPos)
{
    show(buildFooterMenu(column, SummaryPlace::GroupFooter), globalPos);
}

void GridPopupMenu::showGroupRowMenu(int displayRow, const QPoint& globalPos)
{
    if (QMenu* menu = buildGroupRowMenu(displayRow))
        show(menu, globalPos);
}

// Returns null when the row is not a group or no column has a group summary, and showGroupRowMenu
// then shows nothing. The row serves to find its level: the sort chosen is set for that level, not
// for the one group.
QMenu* GridPopupMenu::buildGroupRowMenu(int displayRow)
{
    GridDataController& c = m_view.controller();
    if (displayRow < 0 || displayRow >= c.rowCount() || c.row(displayRow).kind != GridRowKind::Group)
        return nullptr;
    std::vector<int> summarised;
    for (int column = 0; column < c.columnCount(); ++column) {
        if (c.groupSummary(column) != GridSummaryKind::None)
            summarised.push_back(column);
    }
    if (summarised.empty())
        return nullptr;
    const int level = c.row(displayRow).level;
    const int byColumn = c.groupSortColumn(level);
    const Qt::SortOrder order = c.groupSortOrder(level);
    auto* menu = new QMenu(&m_view.menuParent());
    menu->setObjectName(objectName() + QStringLiteral("Group"));
    auto* exclusive = new QActionGroup(menu);
    // Ticks the item that matches the present sort in both column and direction, where column -1
    // stands for the group's own value. With the level sorted by column 3 descending, the second
    // item of column 3's pair is ticked and no other.
    auto add = [&](const QString& text, int column, Qt::SortOrder itemOrder) {
        QAction* action = menu->addAction(text);
        action->setCheckable(true);
        action->setChecked(byColumn == column && order == itemOrder);
        exclusive->addAction(action);
        // The slot runs after this function has returned: `c` refers to the controller itself, not
        // to a local, and the rest is copied.
        connect(action, &QAction::triggered, this,
                [&c, level, column, itemOrder] { c.sortGroupsBy(level, column, itemOrder); });
    };
    add(GridTextRegistry::text(GridText::GroupMenuSortByValueAscending), -1, Qt::AscendingOrder);
    add(GridTextRegistry::text(GridText::GroupMenuSortByValueDescending), -1, Qt::DescendingOrder);
    for (const int column : summarised) {
        menu->addSeparator();
        // Both places are filled in one call, so a caption that happens to contain %1 or %2 is not
        // taken for a place marker.
        const QString summary =
            GridTextRegistry::text(GridText::GroupMenuSummaryOf)
                .arg(GridDataController::summaryName(c.groupSummary(column)), c.column(column).caption);
        add(GridTextRegistry::text(GridText::GroupMenuSortBySummaryAscending).arg(summary), column, Qt::AscendingOrder);
        add(GridTextRegistry::text(GridText::GroupMenuSortBySummaryDescending).arg(summary), column,
            Qt::DescendingOrder);
    }
    return menu;
}

void GridPopupMenu::show(QMenu* menu, const QPoint& globalPos)
{
    // A menu still up is closed before the next one opens. popup() returns at once, so the menu
    // cannot be deleted here; the attribute has it deleted when it closes.
    if (m_shown)
        m_shown->close();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    m_shown = menu;
    menu->popup(globalPos);
}

QMenu* GridPopupMenu::buildFooterMenu(int column, SummaryPlace place)
{
    GridDataController& c = m_view.controller();
    // One menu serves the view's footer and the group footers: `place` decides which summary is
    // ticked here and, in the slot below, which one is set. The column has to be a valid
    // controller column.
    const GridSummaryKind current = place == SummaryPlace::Footer ? c.footerSummary(column) : c.groupSummary(column);
    auto* menu = new QMenu(&m_view.menuParent());
    menu->setObjectName(objectName() + QStringLiteral("Footer"));
    menu->setTitle(c.column(column).caption);
    menu->setWindowTitle(c.column(column).caption);
    auto* exclusive = new QActionGroup(menu);
    for (const auto& item : kSummaryItems) {
        if (item.kind == GridSummaryKind::None)
            menu->addSeparator();
        QAction* action = menu->addAction(GridTextRegistry::text(item.text));
        action->setData(static_cast<int>(item.kind));
        // A kind the controller refuses for this column stays listed but disabled, so the menu
        // keeps its shape.
        action->setEnabled(c.canSummarise(column, item.kind));
        action->setCheckable(true);
        action->setChecked(item.kind == current);
        exclusive->addAction(action);
        connect(action, &QAction::triggered, this, [&c, column, place, kind = item.kind] {
            if (place == SummaryPlace::Footer)
                c.setFooterSummary(column, kind);
            else
                c.setGroupSummary(column, kind);
        });
    }
    return menu;
}

void GridPopupMenu::showHeaderMenu(int column, const QPoint& globalPos)
{
    // A section that maps to no column arrives as -1 and brings no menu.
    if (column < 0)
        return;
    show(buildHeaderMenu(column), globalPos);
}

QMenu* GridPopupMenu::buildHeaderMenu(int column)
{
    GridDataController& c = m_view.controller();
    const GridColumn& def = c.column(column);
    const bool shown = c.isColumnShown(column);
    // Empty for an unsorted column. An empty optional equals neither direction, so neither sort
    // item is then ticked.
    const std::optional<Qt::SortOrder> order = c.sortOrderOf(column);
    const bool grouped = c.isGrouping(column);

    auto* menu = new QMenu(&m_view.menuParent());
    menu->setObjectName(objectName());
    // A reader names a popup menu by its window title: after its column.
    menu->setTitle(def.caption);
    menu->setWindowTitle(def.caption);
    connect(addItem(menu, SortAscending, GridText::HeaderMenuSortAscending, shown && def.sortable,
                    order == Qt::AscendingOrder),
            &QAction::triggered, this, [&c, column] { c.sortColumnAlone(column, Qt::AscendingOrder); });
    connect(addItem(menu, SortDescending, GridText::HeaderMenuSortDescending, shown && def.sortable,
                    order == Qt::DescendingOrder),
            &QAction::triggered, this, [&c, column] { c.sortColumnAlone(column, Qt::DescendingOrder); });
    connect(addItem(menu, ClearSorting, GridText::HeaderMenuClearSorting, c.canClearSorting()), &QAction::triggered,
            this, [&c] { c.clearSorting(); });
    menu->addSeparator();
    // One item works both ways, and its slot keeps the `grouped` of the moment the menu was built,
    // so that it does what its text says. Grouping goes through the view, ungrouping straight to
    // the controller.
    connect(addItem(menu, GroupByThisField,
                    grouped ? GridText::HeaderMenuRemoveFromGrouping : GridText::HeaderMenuGroupByThisField,
                    shown && c.canGroupBy(column)),
            &QAction::triggered, this, [this, &c, column, grouped] {
                if (grouped)
                    c.ungroup(column);
                else
                    m_view.groupByColumn(column);
            });
    // triggered() passes the state after the click: a visible box has a ticked item, so choosing
    // it passes false and hides the box. The footer, group footer and field chooser items work the
    // same way.
    connect(addItem(menu, GroupByBox, GridText::HeaderMenuGroupByBox, true, m_view.isGroupByBoxVisible()),
            &QAction::triggered, this, [this](bool shownBox) { m_view.setGroupByBoxVisible(shownBox); });
    menu->addSeparator();
    connect(addItem(menu, Footer, GridText::HeaderMenuFooter, true, m_view.isFooterVisible()), &QAction::triggered,
            this, [this](bool shownFooter) { m_view.setFooterVisible(shownFooter); });
    connect(addItem(menu, GroupFooters, GridText::HeaderMenuGroupFooters, !c.groupingColumns().empty(),
                    c.groupFootersShown()),
            &QAction::triggered, this, [&c](bool shownFooters) { c.setGroupFootersShown(shownFooters); });
    menu->addSeparator();
    connect(addItem(menu, FieldChooser, GridText::HeaderMenuFieldChooser, true, isFieldChooserOpen()),
            &QAction::triggered, this, [this](bool open) { setFieldChooserOpen(open); });
    menu->addSeparator();
    // A column that is not shown gets no alignment submenu, while its sorting, grouping and
    // best-fit items are present but disabled.
    if (shown) {
        QMenu* alignment = menu->addMenu(GridTextRegistry::text(GridText::HeaderMenuAlignment));
        alignment->setObjectName(objectName() + QStringLiteral("Alignment"));
        alignment->menuAction()->setData(static_cast<int>(Alignment));
        auto* exclusive = new QActionGroup(alignment);
        // Drops the vertical part before comparing, so AlignRight | AlignVCenter ticks the right
        // item. A horizontal alignment outside the three choices ticks none.
        const Qt::Alignment current = def.alignment & Qt::AlignHorizontal_Mask;
        const struct
        {
            Item item;
            GridText text;
            Qt::Alignment alignment;
        } choices[] = {
            {AlignLeft, GridText::HeaderMenuAlignLeft, Qt::AlignLeft},
            {AlignRight, GridText::HeaderMenuAlignRight, Qt::AlignRight},
            {AlignCenter, GridText::HeaderMenuAlignCenter, Qt::AlignHCenter},
        };
        for (const auto& choice : choices) {
            QAction* action = addItem(alignment, choice.item, choice.text, true, current == choice.alignment);
            exclusive->addAction(action);
            connect(action, &QAction::triggered, this,
                    [&c, column, a = choice.alignment] { c.setColumnAlignment(column, a); });
        }
    }
    connect(addItem(menu, BestFit, GridText::HeaderMenuBestFit, shown && def.resizable), &QAction::triggered, this,
            [this, column] { m_view.bestFit(column); });
    menu->addSeparator();
    connect(addItem(menu, BestFitAllColumns, GridText::HeaderMenuBestFitAllColumns, true), &QAction::triggered, this,
            [this] { m_view.bestFitAllColumns(); });
    return menu;
}

GridFieldChooser& GridPopupMenu::fieldChooser()
{
    // The chooser is made when first asked for. Its place is stored each time it reports being
    // hidden, for setFieldChooserOpen to use when it places a new one.
    if (!m_chooser) {
        m_chooser = new GridFieldChooser(m_view.menuParent(), m_view.controller());
        connect(m_chooser, &GridFieldChooser::visibilityChanged, this, [this](bool shown) {
            if (!shown && m_chooser)
                m_chooserPlace = m_chooser->pos();
        });
    }
    return *m_chooser;
}

bool GridPopupMenu::isFieldChooserOpen() const
{
    // Answers without making a chooser, since building any header menu asks this.
    return m_chooser && m_chooser->isVisible();
}

void GridPopupMenu::setFieldChooserOpen(bool open)
{
    if (open) {
        // Has to be read before fieldChooser(), which makes the chooser. A new one is given a
        // place; an existing one stays where it was left.
        const bool first = !m_chooser;
        GridFieldChooser& chooser = fieldChooser();
        if (first) {
            // Over the view's top right corner, clear of the rows' names.
            const QWidget& view = m_view.menuParent();
            // With a view 800 wide and a chooser 200 wide, the corner is at x = 800 - 200 - 24 =
            // 576 and y = 48 in the view, then turned into screen coordinates. A stored place goes
            // before it.
            const QPoint corner = view.mapToGlobal(QPoint(view.width() - chooser.width() - 24, 48));
            chooser.move(m_chooserPlace.value_or(corner));
        }
        chooser.show();
        chooser.raise();
    } else if (m_chooser) {
        m_chooser->close();
    }
}
