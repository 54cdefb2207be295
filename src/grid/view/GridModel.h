#pragma once

#include "core/GridColumn.h"
#include "pipeline/GridRow.h"

#include <QAbstractItemModel>

#include <vector>

class GridDataController;

// The item model of a banded view over its controller's display rows: group
// rows are parents of the rows they hold, data rows have no children. It only
// translates: the display role carries the formatted text (what a screen
// reader reads), GridRole::RawValue the value itself. The horizontal header
// gives each column's caption, its band and the band's caption (also to
// accessibility, as the header's description) and its sort state.
//
// The model's columns ("sections") are the controller's columns without the
// hidden keys, which are never shown nor offered to anyone, screen readers
// included. A re-sort is a layout change that keeps persistent indexes on
// their records.
class GridModel final : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit GridModel(GridDataController& controller, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(GridModel)

    GridDataController& controller() const { return m_controller; }

    // The model column of a controller column (-1 for a hidden key), and back.
    int sectionOfColumn(int column) const;
    int columnOfSection(int section) const;
    const GridColumn& columnAt(int section) const;

    // The section whose cell of a group row carries the group's text and
    // value: the first shown column that does not group.
    int labelSection() const;

    // The display row an index stands for; -1 for an invalid index.
    int displayRow(const QModelIndex& index) const;
    QModelIndex indexOfDisplayRow(int displayRow, int column = 0) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void headerChanged();
    void mapColumns();
    void beginReorder();
    void endReorder();
    void columnChanged(int column);
    QVariant groupData(int row, int section, int role) const;
    QVariant groupFooterData(int row, int column, int role) const;

    // What a persistent index stands on, to find its row again after a reorder.
    struct RowIdentity
    {
        int record = -1;
        GridRowKind kind = GridRowKind::Data;
        int level = 0;
    };
    int rowAfterReorder(const RowIdentity& identity) const;

    GridDataController& m_controller;
    std::vector<int> m_columnOfSection;
    std::vector<int> m_sectionOfColumn;
    // During a reorder: the persistent indexes and the records they stand on.
    QModelIndexList m_persistent;
    std::vector<RowIdentity> m_persistentRows;
};
