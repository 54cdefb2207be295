/*
 * Builds a popup menu for one grid column whenever a header section or a grouping chip asks for
 * it, and connects its items to the controller and the view. Texts, ticks and enabled states are
 * read while the menu is built, so every request gets a new menu that is deleted when it closes.
 * The field chooser is different: it is created on first use and then shown and closed through the
 * same object.
 */
#include "GridPopupMenu.h"

#include "GridFieldChooser.h"
#include "GridGroupByBox.h"
#include "GridHeaderView.h"
#include "GridTextRegistry.h"
#include "GridView.h"

#include <QActionGroup>
#include <QMenu>

namespace {

// What the view offers beside sorting and grouping; the items of what it
// does not offer yet keep their rules but stay disabled.
constexpr bool kFooterOffered = false;

QAction* addItem(QMenu* menu, GridPopupMenu::Item item, GridText text, bool enabled, std::optional<bool> checked = {})
{
    QAction* action = menu->addAction(GridTextRegistry::text(text));
    // The item number lets code find an action without relying on its text, which comes from the
    // registry.
    action->setData(static_cast<int>(item));
    action->setEnabled(enabled);
    // No value gives a plain action; false gives one that can be ticked but is not.
    if (checked) {
        action->setCheckable(true);
        action->setChecked(*checked);
    }
    return action;
}

}  // namespace

GridPopupMenu::GridPopupMenu(GridView& view) : QObject(&view), m_view(view)
{
    connect(&view.bandedHeader(), &GridHeaderView::sectionMenuRequested, this, [this](int section, const QPoint& pos) {
        showHeaderMenu(m_view.gridModel().columnOfSection(section), pos);
    });
    // A grouping column's chip offers its column's menu.
    connect(&view.groupByBox(), &GridGroupByBox::chipMenuRequested, this, &GridPopupMenu::showHeaderMenu);
}

void GridPopupMenu::showHeaderMenu(int column, const QPoint& globalPos)
{
    // A section that maps to no column arrives here as a negative number and opens nothing.
    if (column < 0)
        return;
    if (m_shown)
        m_shown->close();
    QMenu* menu = buildHeaderMenu(column);
    // The menu is a child of the view, so without this each request would leave another one behind
    // until the view goes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    m_shown = menu;
    // popup() returns at once, so the menu has to live on the heap and outlast this call.
    menu->popup(globalPos);
}

QMenu* GridPopupMenu::buildHeaderMenu(int column)
{
    GridDataController& c = m_view.controller();
    // `def` serves only while the menu is built. The handlers hold the column number instead and
    // pass it to the controller or view when triggered.
    const GridColumn& def = c.column(column);
    const bool shown = c.isColumnShown(column);
    const std::optional<Qt::SortOrder> order = c.sortOrderOf(column);
    const bool grouped = c.isGrouping(column);

    auto* menu = new QMenu(&m_view);
    menu->setObjectName(objectName());
    // An empty optional equals neither order, so an unsorted column shows no tick on either sort
    // item.
    connect(addItem(menu, SortAscending, GridText::HeaderMenuSortAscending, shown && def.sortable,
                    order == Qt::AscendingOrder),
            &QAction::triggered, this, [&c, column] { c.sortColumnAlone(column, Qt::AscendingOrder); });
    connect(addItem(menu, SortDescending, GridText::HeaderMenuSortDescending, shown && def.sortable,
                    order == Qt::DescendingOrder),
            &QAction::triggered, this, [&c, column] { c.sortColumnAlone(column, Qt::DescendingOrder); });
    connect(addItem(menu, ClearSorting, GridText::HeaderMenuClearSorting, c.canClearSorting()), &QAction::triggered,
            this, [&c] { c.clearSorting(); });
    menu->addSeparator();
    // Text and handler both go by the `grouped` read at building time, so the item does what it
    // says.
    connect(addItem(menu, GroupByThisField,
                    grouped ? GridText::HeaderMenuRemoveFromGrouping : GridText::HeaderMenuGroupByThisField,
                    shown && c.canGroupBy(column)),
            &QAction::triggered, this, [this, &c, column, grouped] {
                if (grouped)
                    c.ungroup(column);
                else
                    m_view.groupByColumn(column);
            });
    // For a checkable action, triggered() passes the state after the click, so the handler can
    // apply it directly.
    connect(addItem(menu, GroupByBox, GridText::HeaderMenuGroupByBox, true, m_view.isGroupByBoxVisible()),
            &QAction::triggered, this, [this](bool shownBox) { m_view.setGroupByBoxVisible(shownBox); });
    menu->addSeparator();
    addItem(menu, Footer, GridText::HeaderMenuFooter, kFooterOffered, false);
    addItem(menu, GroupFooters, GridText::HeaderMenuGroupFooters, kFooterOffered && !c.groupingColumns().empty(), false);
    menu->addSeparator();
    connect(addItem(menu, FieldChooser, GridText::HeaderMenuFieldChooser, true, isFieldChooserOpen()),
            &QAction::triggered, this, [this](bool open) { setFieldChooserOpen(open); });
    menu->addSeparator();
    if (shown) {
        QMenu* alignment = menu->addMenu(GridTextRegistry::text(GridText::HeaderMenuAlignment));
        alignment->setObjectName(objectName() + QStringLiteral("Alignment"));
        // addMenu() creates this action itself, without addItem(), so its item number is set by
        // hand.
        alignment->menuAction()->setData(static_cast<int>(Alignment));
        // An action group is exclusive by default, which keeps one alignment ticked at a time.
        auto* exclusive = new QActionGroup(alignment);
        // Dropping the vertical bits makes the comparison work: AlignRight with AlignVCenter is
        // left as AlignRight and ticks that choice.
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
            // The alignment is copied into the handler, because `choices` no longer exists when
            // the action fires.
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

// Creates the chooser on the first call and hands out the same one afterwards.
GridFieldChooser& GridPopupMenu::fieldChooser()
{
    if (!m_chooser)
        m_chooser = new GridFieldChooser(m_view);
    return *m_chooser;
}

bool GridPopupMenu::isFieldChooserOpen() const
{
    // A chooser that exists but is hidden counts as closed, which sets the tick in the next menu.
    return m_chooser && m_chooser->isVisible();
}

void GridPopupMenu::setFieldChooserOpen(bool open)
{
    if (open) {
        // Has to be read before fieldChooser(), which creates the chooser and would make this
        // false.
        const bool first = !m_chooser;
        GridFieldChooser& chooser = fieldChooser();
        if (first) {
            // Over the view's top right corner, clear of the rows' names.
            const QPoint corner = m_view.mapToGlobal(QPoint(m_view.width() - chooser.width() - 24, 48));
            // Done once only, so a chooser the user has moved reopens where it was left. For a
            // view 800 wide and a chooser 200 wide, x is 800 - 200 - 24 = 576 within the view.
            chooser.move(corner);
        }
        chooser.show();
        // Brings a chooser that is already open in front of windows covering it.
        chooser.raise();
    } else if (m_chooser) {
        m_chooser->close();
    }
}
