#pragma once

#include <QList>
#include <QPersistentModelIndex>

class QTreeView;

// The nodes of a tree view that an incremental search opened to show its
// matches. Each step of the search opens the collapsed ancestors of its new
// match; once the match has the focus, the nodes opened for earlier matches
// that do not hold the new one are closed again. Nodes that were open
// already, or that the user opens, are never noted and never touched. Every
// noted node holds the current match, so the user cannot close one without
// moving the focus, which ends the search.
class SearchExpansions final
{
public:
    explicit SearchExpansions(QTreeView& view) : m_view(view) {}
    Q_DISABLE_COPY_MOVE(SearchExpansions)

    // Opens the collapsed ancestors of `match`, outermost first, noting them.
    void reveal(const QModelIndex& match);
    // Closes the noted nodes that are not ancestors of `match`, innermost
    // first. Called once the match has the focus, it closes no node that
    // holds the focus.
    void closeAllBut(const QModelIndex& match);
    // Ends the search: the noted nodes stay as they are, now the user's.
    void forget() { m_opened.clear(); }

private:
    QTreeView& m_view;
    QList<QPersistentModelIndex> m_opened;  // in the order opened
};
