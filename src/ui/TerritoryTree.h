#pragma once

#include "core/GridStyle.h"
#include "SearchExpansions.h"
#include "TerritoryNode.h"

#include <QPointer>
#include <QTreeView>

#include <memory>

class GridIncrementalSearch;
class TDataSource;
class TerritoryForest;
class TerritoryTreeDelegate;
class TerritoryTreeModel;

// The data-aware territory tree: one node per record of the table behind its
// data source, nested by ID and ParentID, read-only. The focused node and the
// table's current record move together: a node that gets the focus first
// makes its record current, then focusedNodeChanged is raised; a current
// record moved elsewhere moves the focus. Typing searches the names.
//
// Nodes handed out stay valid until the tree is rebuilt, which happens when
// the table is opened, reloaded or refreshed; the previous node passed with
// the rebuild's focus change is still valid during that signal.
class TerritoryTree final : public QTreeView
{
    Q_OBJECT

public:
    explicit TerritoryTree(QWidget* parent = nullptr);
    ~TerritoryTree() override;
    Q_DISABLE_COPY_MOVE(TerritoryTree)

    // Binds the tree; it builds its nodes at once when the table is open.
    void setDataSource(TDataSource* dataSource);
    TDataSource* dataSource() const;

    // The select style (focused node) and the incremental-search style
    // (matched beginning); the standard ones until set.
    void setStyles(const GridStyle& select, const GridStyle& incSearch);

    const TerritoryForest& nodes() const;
    const TerritoryNode* focusedNode() const { return m_focused; }
    // Focuses `node` (none clears the focus), expanding its ancestors.
    void setFocusedNode(const TerritoryNode* node);
    // One node at most is selected: the focused one.
    int selectedCount() const { return m_focused ? 1 : 0; }
    // If exactly one node is selected, expands it by one level (its children
    // appear, each as collapsed as it was).
    void expandFocusedOneLevel();

    bool isNodeExpanded(const TerritoryNode* node) const;
    void setNodeExpanded(const TerritoryNode* node, bool expanded);
    QModelIndex indexOf(const TerritoryNode* node) const;

    // What the incremental search has matched so far; empty when none.
    const QString& searchText() const;

signals:
    // After the focused node changed; never for the node that had it already.
    // AFocusedNode is none when the tree lost its nodes.
    void focusedNodeChanged(TerritoryTree* Sender, const TerritoryNode* APrevFocusedNode,
                            const TerritoryNode* AFocusedNode);

protected:
    void keyboardSearch(const QString& search) override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    void rebuild();
    void followCurrentRecord();
    void onCurrentIndexChanged(const QModelIndex& current);
    void onCollapsed(const QModelIndex& index);
    void commitFocus(const TerritoryNode* node, const TerritoryNode* prevFocused);
    // Schedules the paint of the node's whole row, branches included; none: nothing.
    void updateRow(const TerritoryNode* node);
    bool search(const QString& upperPrefix);
    void showSearchMark();
    void revealAndFocus(const TerritoryNode* node);

    TerritoryTreeModel* m_model;        // owned (child)
    TerritoryTreeDelegate* m_delegate;  // owned (child)
    SearchExpansions m_searchExpansions{*this};
    QPointer<TDataSource> m_dataSource;
    QMetaObject::Connection m_refreshed;
    QMetaObject::Connection m_current;
    QMetaObject::Connection m_dataSetChanged;
    const TerritoryNode* m_focused = nullptr;
    GridIncrementalSearch* m_search;  // owned (child)
    bool m_rebuilding = false;        // the model is being reset: index changes are not focus changes
};
