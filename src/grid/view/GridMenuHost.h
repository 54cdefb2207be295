#pragma once

#include <QtGlobal>

class GridDataController;
class GridFooter;
class GridGroupByBox;
class GridHeaderView;
class GridModel;
class GridPopupMenu;
class QWidget;

// What the popup menu asks of the view it serves: the parts whose
// right-clicks it answers, the commands its items give, and the widget its
// menus and the field chooser belong to. The view implements it, so the menu
// needs none of the rest of the view.
class GridMenuHost
{
public:
    virtual QWidget& menuParent() = 0;
    virtual GridDataController& controller() = 0;
    virtual const GridModel& gridModel() const = 0;
    virtual GridHeaderView& bandedHeader() const = 0;
    virtual GridGroupByBox& groupByBox() const = 0;
    virtual GridFooter& footer() const = 0;
    // Sends the right-clicks on group rows and group footers to `menus`.
    virtual void connectRowMenus(GridPopupMenu& menus) = 0;

    virtual bool groupByColumn(int column) = 0;
    virtual void setGroupByBoxVisible(bool visible) = 0;
    virtual bool isGroupByBoxVisible() const = 0;
    virtual void setFooterVisible(bool visible) = 0;
    virtual bool isFooterVisible() const = 0;
    virtual void bestFit(int column) = 0;
    virtual void bestFitAllColumns() = 0;

protected:
    GridMenuHost() = default;
    ~GridMenuHost() = default;
    Q_DISABLE_COPY_MOVE(GridMenuHost)
};
