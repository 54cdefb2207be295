#pragma once

#include "filterui/GridFilterDropDown.h"
#include "pipeline/GridUserFilter.h"
#include "source/GridCellReader.h"

#include <QObject>
#include <QStringList>

class GridFilterPanel;
class GridHeaderView;
class GridModel;
struct GridViewStyles;

// The filters of one banded view as the user meets them: each column
// header's filter button opens the column's drop-down list, "(Custom...)"
// opens the custom filter dialog, and while the view has a filter the panel
// below its rows shows it and opens the filter builder. All of them edit the
// view's one GridUserFilter.
class GridViewFilters final : public QObject
{
    Q_OBJECT

public:
    // The filters of `view`'s `controller`, with buttons in `header`; the
    // lists read in the rows' font of `styles`.
    GridViewFilters(QWidget& view, GridDataController& controller, const GridModel& model, GridHeaderView& header,
                    const GridViewStyles& styles);
    Q_DISABLE_COPY_MOVE(GridViewFilters)

    GridUserFilter& userFilter() { return m_filter; }
    const GridUserFilter& userFilter() const { return m_filter; }
    GridFilterPanel& panel() const;
    GridFilterDropDown& dropDown() const;

    // The panel's Tab stops in their order; none before the panel is made.
    QList<QWidget*> panelTabStops() const;
    // The height the panel takes below the rows; 0 while there is no filter.
    int panelHeight() const;
    // Puts the panel below the data area, whose geometry in the view is given.
    void placePanel(const QRect& dataArea);

    // The values a column's drop-down lists: what the column shows in the
    // rows the table keeps, before the user's filter.
    QStringList columnValues(int column) const;
    // The drop-down of a column, under its header caption.
    void openDropDown(int column);
    // The custom filter dialog of a column; returns when it closes.
    void openCustomDialog(int column);
    // The filter builder over the whole filter (the panel's customise
    // button, or a click on its text); returns when it closes.
    void openBuilder();

    // The column whose drop-down is open or was opened last; -1 before.
    int dropDownColumn() const { return m_dropDownColumn; }

signals:
    // The panel appeared or went: the view lays out its data area again.
    void panelHeightChanged();

private:
    void chosen(GridFilterDropDown::Choice choice, const QString& value);
    void filterChanged();
    void showFilterOnPanel() const;
    void updateHeader();
    GridCellReader cellReader() const;

    QWidget& m_view;
    GridDataController& m_controller;
    const GridModel& m_model;
    GridHeaderView& m_header;
    const GridViewStyles& m_styles;
    GridUserFilter m_filter;
    mutable GridFilterPanel* m_panel = nullptr;        // owned by the view; made on first use
    mutable GridFilterDropDown* m_dropDown = nullptr;  // likewise
    int m_dropDownColumn = -1;
    int m_panelHeight = 0;
};
