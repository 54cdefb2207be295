/*
 * Keeps a list of the nodes it expanded itself, so that closeAllBut() can collapse just those.
 */
#include "SearchExpansions.h"

#include <QTreeView>

namespace {

bool isAncestor(const QModelIndex& ancestor, const QModelIndex& index)
{
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) {
        if (p == ancestor)
            return true;
    }
    return false;
}

}  // namespace

void SearchExpansions::reveal(const QModelIndex& match)
{
    QList<QModelIndex> closed;
    // Walking up from the match and prepending puts the outermost ancestor first.
    for (QModelIndex p = match.parent(); p.isValid(); p = p.parent()) {
        if (!m_view.isExpanded(p))
            closed.prepend(p);
    }
    for (const QModelIndex& node : closed) {
        m_view.expand(node);
        m_opened.append(node);
    }
}

void SearchExpansions::closeAllBut(const QModelIndex& match)
{
    // Going backwards, a removal does not shift the entries still to be visited.
    for (qsizetype i = m_opened.size() - 1; i >= 0; --i) {
        const QModelIndex node = m_opened[i];
        // A persistent index turns invalid when its row is removed; such a node is dropped without
        // a collapse.
        if (node.isValid() && isAncestor(node, match))
            continue;
        m_opened.removeAt(i);
        if (node.isValid())
            m_view.collapse(node);
    }
}
