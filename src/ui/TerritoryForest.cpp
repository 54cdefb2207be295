/*
 * Turns the flat visible records of a table into a forest of nodes, and answers lookups on it by
 * record, ID and name prefix. The build resolves parent IDs to positions, cuts cycles, then walks
 * from the top-level positions to lay the nodes out in pre-order. Nodes point at each other inside
 * one vector, so that vector must not reallocate or change after the build. The const lookups fill
 * two caches: the upper-cased names, and the table state last found to match.
 */
#include "TerritoryForest.h"

#include "TMemTable.h"
#include "view/GridIncrementalSearch.h"

#include <QHash>

namespace {

// Stands for no parent, a position not yet seen, and a record without a node; 0 cannot, being a
// valid position.
constexpr int kNone = -1;

// The parent links of the visible records, by visible position, and each
// position's children in table order (a compressed adjacency list).
struct Links
{
    std::vector<int> parent;      // visible position of the parent, or kNone
    std::vector<int> firstChild;  // children of p: child[firstChild[p] .. firstChild[p + 1])
    std::vector<int> child;

    // A counting sort by parent. For parent = {-1, 0, 0, 1} the counts, shifted by one, are {0, 2,
    // 1, 0, 0}; the running sum makes them {0, 2, 3, 3, 3}, and child becomes {1, 2, 3}. The extra
    // last entry gives the last position an end and keeps n = 0 valid.
    void indexChildren()
    {
        const std::size_t n = parent.size();
        firstChild.assign(n + 1, 0);
        for (const int p : parent) {
            if (p != kNone)
                ++firstChild[static_cast<std::size_t>(p) + 1];
        }
        for (std::size_t i = 0; i < n; ++i)
            firstChild[i + 1] += firstChild[i];
        child.assign(static_cast<std::size_t>(firstChild[n]), 0);
        // A moving copy of the start offsets, since firstChild itself must stay intact for walk.
        // Filling in ascending order keeps siblings in table order.
        std::vector<int> fill(firstChild.begin(), firstChild.end() - 1);
        for (std::size_t i = 0; i < n; ++i) {
            const int p = parent[i];
            if (p != kNone)
                child[static_cast<std::size_t>(fill[static_cast<std::size_t>(p)]++)] = static_cast<int>(i);
        }
    }

    // Visits `root` and everything below it that is not yet marked, marking
    // it; `visit` sees each position once, parents before children, siblings
    // in table order. Edges cut by clearing a parent link are not followed.
    template <typename Visit>
    void walk(int root, std::vector<char>& marked, Visit&& visit) const
    {
        // An explicit stack, so that a long chain of parents cannot exhaust the call stack.
        std::vector<int> stack{root};
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            if (marked[static_cast<std::size_t>(p)])
                continue;
            marked[static_cast<std::size_t>(p)] = 1;
            visit(p);
            const int begin = firstChild[static_cast<std::size_t>(p)];
            // Pushed from last to first, so the first child is popped next and its whole subtree
            // is visited before its sibling.
            for (int k = firstChild[static_cast<std::size_t>(p) + 1] - 1; k >= begin; --k) {
                const int c = child[static_cast<std::size_t>(k)];
                // The child lists are not rebuilt after a cycle is cut, so an entry counts only
                // while the parent link still agrees with it.
                if (parent[static_cast<std::size_t>(c)] == p && !marked[static_cast<std::size_t>(c)])
                    stack.push_back(c);
            }
        }
    }
};

}  // namespace

std::unique_ptr<TerritoryForest> TerritoryForest::build(const TMemTable& table)
{
    auto forest = std::make_unique<TerritoryForest>();
    const int idField = table.fieldIndex(u"ID");
    const int parentField = table.fieldIndex(u"ParentID");
    const int nameField = table.fieldIndex(u"TerName");
    // The forest returned here has no table noted, so isBuiltFrom goes on to the full comparison.
    if (idField < 0 || nameField < 0 || !table.Active())
        return forest;

    const std::vector<int>& records = table.visibleRecords();
    const int n = static_cast<int>(records.size());

    // ID -> first visible position holding it; the views point into the
    // table and are used only while building.
    QHash<QStringView, int> positionOfId;
    positionOfId.reserve(n);
    // With ID "7" at positions 2 and 5, going backwards writes 5 first and then 2 over it. Both
    // records still get nodes, but children naming "7" hang under position 2.
    for (int i = n - 1; i >= 0; --i) {
        const int r = records[static_cast<std::size_t>(i)];
        if (!table.isNull(r, idField))
            positionOfId[table.text(r, idField)] = i;  // the first of duplicate IDs wins
    }

    Links links;
    links.parent.assign(static_cast<std::size_t>(n), kNone);
    if (parentField >= 0) {
        for (int i = 0; i < n; ++i) {
            const int r = records[static_cast<std::size_t>(i)];
            if (table.isNull(r, parentField))
                continue;
            const QStringView parentId = table.text(r, parentField);
            if (parentId == u"-1")
                continue;
            // An unknown ID gives kNone, hence a top-level node. A record that names its own ID
            // becomes its own parent, a cycle of one that is cut below.
            links.parent[static_cast<std::size_t>(i)] = positionOfId.value(parentId, kNone);
        }
    }
    links.indexChildren();

    // Whatever the top-level nodes do not reach hangs off a cycle of parent
    // links. Follow the parents from it until a position repeats, which lies
    // on the cycle, and cut the cycle there.
    std::vector<char> reached(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        if (links.parent[static_cast<std::size_t>(i)] == kNone)
            links.walk(i, reached, [](int) {});
    }
    // Holds the start of the last climb through each position, so the marks need no reset between
    // climbs.
    std::vector<int> seenBy(static_cast<std::size_t>(n), kNone);
    for (int i = 0; i < n; ++i) {
        if (reached[static_cast<std::size_t>(i)])
            continue;
        int p = i;
        // An unreached position has no top-level ancestor, so the climb never meets kNone and must
        // repeat. With parents 0 to 1, 1 to 2 and 2 to 1, starting at 0 it visits 0, 1, 2 and
        // stops at 1. Cutting the link of 1 makes it top-level, with 0 and 2 below it.
        while (seenBy[static_cast<std::size_t>(p)] != i) {
            seenBy[static_cast<std::size_t>(p)] = i;
            p = links.parent[static_cast<std::size_t>(p)];
        }
        links.parent[static_cast<std::size_t>(p)] = kNone;
        // Marks all that hangs off the cut cycle, so later positions of the same group are skipped
        // and each cycle is cut once.
        links.walk(p, reached, [](int) {});
    }

    // Lay the nodes out in tree order.
    forest->m_builtFrom = records;
    forest->m_table = &table;
    forest->m_visibleGeneration = table.visibleGeneration();
    // Needed for correctness, not just speed: parent, children and top-level pointers refer into
    // this vector, and growing it would leave them dangling. Each position yields one node, so n
    // is enough.
    forest->m_nodes.reserve(static_cast<std::size_t>(n));
    // Sized by all records, not only the visible ones, because it is indexed by load order; hidden
    // records keep kNone.
    forest->m_orderOfRecord.assign(static_cast<std::size_t>(table.recordCount()), kNone);
    std::vector<TerritoryNode*> nodeAt(static_cast<std::size_t>(n), nullptr);
    std::vector<char> placed(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        if (links.parent[static_cast<std::size_t>(i)] != kNone)
            continue;
        // The walk visits a parent before its children, so nodeAt of the parent is already filled
        // when a child needs it.
        links.walk(i, placed, [&](int p) {
            const int r = records[static_cast<std::size_t>(p)];
            TerritoryNode& node = forest->m_nodes.emplace_back();
            node.id = table.text(r, idField).toString();
            // Kept as stored even where the link was dropped, as for "-1", an unknown ID or a cut
            // cycle, because sameRecords compares it with the table.
            if (parentField >= 0 && !table.isNull(r, parentField))
                node.parentId = table.text(r, parentField).toString();
            node.name = table.text(r, nameField).toString();
            node.record = r;
            node.order = static_cast<int>(forest->m_nodes.size()) - 1;
            const int parent = links.parent[static_cast<std::size_t>(p)];
            std::vector<TerritoryNode*>& siblings =
                parent == kNone ? forest->m_topLevel : nodeAt[static_cast<std::size_t>(parent)]->children;
            if (parent != kNone) {
                node.parent = nodeAt[static_cast<std::size_t>(parent)];
                node.depth = node.parent->depth + 1;
            }
            node.row = static_cast<int>(siblings.size());
            siblings.push_back(&node);
            nodeAt[static_cast<std::size_t>(p)] = &node;
            forest->m_orderOfRecord[static_cast<std::size_t>(r)] = node.order;
        });
    }
    return forest;
}

const TerritoryNode* TerritoryForest::nodeOfRecord(int record) const
{
    // Records beyond the table's size at build time have no entry, so the index is checked before
    // use.
    if (record < 0 || record >= static_cast<int>(m_orderOfRecord.size()))
        return nullptr;
    const int order = m_orderOfRecord[static_cast<std::size_t>(record)];
    return order == kNone ? nullptr : &m_nodes[static_cast<std::size_t>(order)];
}

bool TerritoryForest::isBuiltFrom(const TMemTable& table) const
{
    // Nothing the nodes copy can change without a new generation.
    if (&table == m_table && table.visibleGeneration() == m_visibleGeneration)
        return true;
    if (!sameRecords(table))
        return false;
    // A successful comparison is remembered, so the next call takes the short way. After a
    // mismatch the old values stay, and the next call compares again.
    m_table = &table;
    m_visibleGeneration = table.visibleGeneration();
    return true;
}

bool TerritoryForest::sameRecords(const TMemTable& table) const
{
    const int idField = table.fieldIndex(u"ID");
    const int parentField = table.fieldIndex(u"ParentID");
    const int nameField = table.fieldIndex(u"TerName");
    // Mirrors build: a table that cannot be read there gives no nodes, so it matches only an empty
    // forest.
    if (idField < 0 || nameField < 0 || !table.Active())
        return isEmpty();
    // Order counts too, since siblings follow it. This must precede the loop, which reads the
    // table at the stored record indexes.
    if (m_builtFrom != table.visibleRecords())
        return false;
    for (const TerritoryNode& node : m_nodes) {
        const int r = node.record;
        const bool parentNull = parentField < 0 || table.isNull(r, parentField);
        // The has_value test is true when just one side is null, which is a mismatch; the texts
        // are compared only when both have a value.
        if (node.id != table.text(r, idField) || node.name != table.text(r, nameField)
            || node.parentId.has_value() == parentNull
            || (node.parentId && *node.parentId != table.text(r, parentField)))
            return false;
    }
    return true;
}

const TerritoryNode* TerritoryForest::findById(QStringView id) const
{
    for (const TerritoryNode& node : m_nodes) {
        if (node.id == id)
            return &node;
    }
    return nullptr;
}

const TerritoryNode* TerritoryForest::findByPrefix(QStringView upperPrefix, const TerritoryNode* from) const
{
    // The sizes differ only before the first search of a forest that has nodes. Names do not
    // change after the build, so the list is filled once.
    if (m_upperNames.size() != m_nodes.size()) {
        m_upperNames.clear();
        m_upperNames.reserve(m_nodes.size());
        for (const TerritoryNode& node : m_nodes)
            m_upperNames.push_back(node.name.toUpper());
    }
    // Only the names are upper-cased here; the caller must pass the prefix in upper case already.
    const int found = GridIncrementalSearch::findFrom(from ? from->order : 0, size(), [&](int i) {
        return m_upperNames[static_cast<std::size_t>(i)].startsWith(upperPrefix);
    });
    return found < 0 ? nullptr : &at(found);
}
