#pragma once

#include "filter/GridFilter.h"

#include <QObject>
#include <QString>

class GridDataController;

// The user's filter of one view and its two switches: whether the view has
// a filter at all (its panel shows while it has one, with or without
// conditions) and whether it is on. While it is on, the controller's
// user-filter stage keeps only the records it accepts. It is a view
// setting: it survives a re-binding, and nothing of it is stored.
class GridUserFilter final : public QObject
{
    Q_OBJECT

public:
    explicit GridUserFilter(GridDataController& controller, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(GridUserFilter)

    const GridFilter& filter() const { return m_filter; }
    bool isPresent() const { return m_present; }
    bool isEnabled() const { return m_enabled; }
    // Whether it narrows the rows now.
    bool isActive() const { return m_present && m_enabled && !m_filter.isEmpty(); }

    // Sets the whole filter, switched on.
    void setFilter(GridFilter filter);
    // Replaces the conditions on `column` by `node`; a node without
    // conditions only removes them. Switches the filter on.
    void setColumnFilter(int column, GridFilterNode node);
    void clearColumn(int column);
    void setEnabled(bool enabled);
    // No filter any more: the panel goes.
    void remove();

    // The filter's text form as the panel shows it.
    QString text() const;

signals:
    void changed();

private:
    void apply();

    GridDataController& m_controller;
    GridFilter m_filter;
    bool m_present = false;
    bool m_enabled = true;
};
