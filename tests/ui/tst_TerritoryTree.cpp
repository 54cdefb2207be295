/*
 * Drives a TerritoryTree bound to a table and checks that nodes, expansion, search text, focus and
 * the table's current record stay in step. Rows pass through territoryStream into a TMemTable, a
 * TDataSource hands that table to the tree, and TreeFixture keeps a log of focus changes that the
 * tests compare with what they expect. Since the log also grows during setup, tests that count
 * changes from a given action clear it first. Names and counts of the real list come from the file
 * behind VERK_TERRITORIES_TSV, so edits to that file can change the expected values here.
 */
#include "TableStreamWriter.h"
#include "TDataSource.h"
#include "TerritoryForest.h"
#include "TerritoryTree.h"
#include "TerritoryTreeDelegate.h"
#include "TerritoryTreeModel.h"
#include "TMemTable.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <memory>
#include <optional>

namespace {

// A row as the tests write it down. The parent has three distinct states: no value, which is
// written as null, an empty string, which is written as empty text, and an ID that may or may not
// exist among the rows.
struct Territory
{
    QString id;
    std::optional<QString> parentId;  // none: null
    QString name;
};
using Territories = QList<Territory>;

// Encodes the rows in the form TMemTable::LoadFromStream reads. The fields are declared first,
// then the values follow row by row in that same order, so a change to the field list needs the
// same change in the loop. The declared sizes 11, 11 and 151 are each one more than the 10, 10 and
// 150 of the FieldDefs used by the tables here.
QByteArray territoryStream(const Territories& rows)
{
    TableStreamWriter w;
    w.addField("ID", 1, 11);
    w.addField("ParentID", 1, 11);
    w.addField("TerName", 1, 151);
    for (const Territory& t : rows) {
        w.writeText(t.id);
        // A missing parent still has to write something, or the name after it would land in the
        // ParentID field. Null and empty text stay different here, and the node tests cover both.
        if (t.parentId)
            w.writeText(*t.parentId);
        else
            w.writeNull();
        w.writeText(t.name);
    }
    return w.bytes();
}

// The territory list the viewer ships, read from its source file.
Territories realTerritories()
{
    QFile file(QStringLiteral(VERK_TERRITORIES_TSV));
    // Without the list no expectation on it means anything, so the run is aborted instead of going
    // on with an empty table.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", VERK_TERRITORIES_TSV);
    Territories rows;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {  // after the header line
        // Lines without exactly three tab-separated fields are dropped. That covers the empty
        // piece after a final newline: splitting it gives one empty field, not three.
        const QList<QByteArray> f = lines[i].split('\t');
        if (f.size() != 3)
            continue;
        const QString parent = QString::fromUtf8(f[1]);
        // An empty parent column becomes a null parent. The name is trimmed because the file is
        // opened without text translation, so a carriage return before the newline would otherwise
        // stay at its end.
        rows.append({QString::fromUtf8(f[0]), parent.isEmpty() ? std::nullopt : std::optional(parent),
                     QString::fromUtf8(f[2]).trimmed()});
    }
    return rows;
}

// The nodes in tree order, each as its name with one dot per level of depth.
QStringList outline(const TerritoryForest& forest)
{
    // The dot count comes from the node's stored depth, so a wrong depth shows up as well as a
    // wrong order: a node Beta at depth 2 gives "..Beta".
    QStringList out;
    for (int i = 0; i < forest.size(); ++i)
        out.append(QString(forest.at(i).depth, u'.') + forest.at(i).name);
    return out;
}

// Sends a press and release for each character separately, so the tree's search runs once per
// letter and passes through the intermediate matches. The key code is Key_unknown, which leaves
// the event's text as the only carrier of the letter and allows Cyrillic input without a key
// mapping.
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A focus change as the tree raised it, with the table's current record at
// that moment.
struct FocusChange
{
    QString prevId;  // empty: none
    QString focusedId;
    QString currentRecordId;
};

// A territory table bound to a shown tree, with every focus change recorded.
class TreeFixture final
{
public:
    // The order of steps matters. The table is loaded and the signal connected before the data
    // source is set, so that the focus change caused by binding is already in the log when the
    // constructor ends. The tree is shown last, since later tests need real row rectangles, a
    // window handle and key events.
    explicit TreeFixture(const Territories& rows, int width = 273)
        : table(QStringLiteral("mdRegions"),
                {FieldDef::text("ID", 10), FieldDef::text("ParentID", 10), FieldDef::text("TerName", 150)}),
          source(&table)
    {
        table.LoadFromStream(territoryStream(rows));
        QObject::connect(&tree, &TerritoryTree::focusedNodeChanged, &tree,
                         [this](TerritoryTree* sender, const TerritoryNode* prev, const TerritoryNode* focused) {
                             // A failed comparison leaves the lambda early, so a change with the
                             // wrong sender is reported and not added to the log.
                             QCOMPARE(sender, &tree);
                             // Either node may be null, on the first focus or after the table
                             // closes, and is then logged as an empty ID. IDs are copied instead
                             // of pointers, because a reload rebuilds the nodes while the log
                             // lives on.
                             changes.append({prev ? prev->id : QString(), focused ? focused->id : QString(),
                                             table.FieldValue(u"ID").toString()});
                         });
        tree.resize(width, 600);
        tree.setDataSource(&source);
        // The tester listens to the model for the fixture's whole life, so an inconsistent index
        // or a badly announced row change fails whichever test caused it, even one that looks at
        // something else.
        tester = std::make_unique<QAbstractItemModelTester>(tree.model(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        tree.show();
        if (!QTest::qWaitForWindowExposed(&tree))
            qWarning("tree not exposed");
    }

    // Nodes are looked up by ID at the point of use, which keeps the tests from holding pointers
    // across a rebuild.
    const TerritoryNode* node(const QString& id) const { return tree.nodes().findById(id); }
    QString focusedId() const { return tree.focusedNode() ? tree.focusedNode()->id : QString(); }
    // Walks the nodes in tree order and not the visible rows, so expected lists must name parents
    // before their children and siblings in table order. A node that counts as expanded is listed
    // whatever the state of its ancestors.
    QStringList expandedNames() const
    {
        QStringList names;
        for (int i = 0; i < tree.nodes().size(); ++i) {
            if (tree.isNodeExpanded(&tree.nodes().at(i)))
                names.append(tree.nodes().at(i).name);
        }
        return names;
    }
    // Turns an ID into the record number that setCurrentRecord takes, so a test can move the table
    // without going through the tree.
    int recordOf(const QString& id) const { return table.findVisible(table.fieldIndex(u"ID"), id); }

    // The members are declared in the order they depend on each other: the source points to the
    // table and the tree uses the source. Destruction runs backwards, so the tester goes before
    // the tree and the tree before the source and table.
    TMemTable table;
    TDataSource source;
    TerritoryTree tree;
    std::unique_ptr<QAbstractItemModelTester> tester;
    QList<FocusChange> changes;
};

const QString kCountry = QStringLiteral("0000000000");
const QString kCrimea = QStringLiteral("0100000000");

}  // namespace

class tst_TerritoryTree final : public QObject
{
    Q_OBJECT

private slots:
    void buildsNodesFromIdAndParentId_data();
    void buildsNodesFromIdAndParentId();
    void realListHasThreeLevelsInTableOrder();
    void forestTellsWhetherItsTableChanged_data();
    void forestTellsWhetherItsTableChanged();
    void openingTheTableFocusesItsCurrentRecord();
    void reloadRebuildsWithOneFocusChange();
    void incrementalSearch_data();
    void incrementalSearch();
    void searchTextEditing();
    void searchClosesWhatItOpened_data();
    void searchClosesWhatItOpened();
    void searchLeavesTheUsersNodes();
    void collapsingMovesFocusOutOfTheCollapsedNode_data();
    void collapsingMovesFocusOutOfTheCollapsedNode();
    void doubleClickTogglesExpansion();
    void followsTheCurrentRecordMovedElsewhere();
    void paintsFocusAndMatch();
    void longNamesWrapAndShowAHintWhenCut();
    void focusRaisesASizeChangeOnlyForARowThatChangesHeight();

private:
    std::unique_ptr<TreeFixture> m_real;  // the shipped list, shared by the tests that only read it
    // Built on the first call, because it creates a widget and loads the full list. The test for
    // the list looks at the nodes alone, so the focus and expansion that searchTextEditing leaves
    // behind do not affect it.
    TreeFixture& real()
    {
        if (!m_real)
            m_real = std::make_unique<TreeFixture>(realTerritories());
        return *m_real;
    }
};

void tst_TerritoryTree::buildsNodesFromIdAndParentId_data()
{
    QTest::addColumn<Territories>("rows");
    QTest::addColumn<QStringList>("expected");

    // Zeta stays ahead of Alpha because its row comes first, while Beta, the last row, moves up to
    // stand right after its parent Zeta.
    QTest::newRow("children in table order, never sorted")
        << Territories{{"0", {}, "Root"}, {"2", "0", "Zeta"}, {"1", "0", "Alpha"}, {"21", "2", "Beta"}}
        << QStringList{"Root", ".Zeta", "..Beta", ".Alpha"};
    // No row has the ID -1 or 9, so B and C become top-level like A. D has an empty parent, not a
    // null one, with the same result. E is the last row but is listed before D, because it hangs
    // under C.
    QTest::newRow("null, -1 and unknown parents are top-level")
        << Territories{{"1", {}, "A"}, {"2", "-1", "B"}, {"3", "9", "C"}, {"4", "", "D"}, {"5", "3", "E"}}
        << QStringList{"A", "B", "C", ".E", "D"};
    // The parent's row comes after the child's, so links can be resolved only once all the IDs are
    // known.
    QTest::newRow("child before its parent")
        << Territories{{"11", "1", "Child"}, {"1", {}, "Parent"}} << QStringList{"Parent", ".Child"};
    // A row that names itself as parent would never be reached from the top; it is expected as a
    // top-level node that still carries its own child.
    QTest::newRow("own parent") << Territories{{"1", "1", "Self"}, {"2", "1", "Kid"}} << QStringList{"Self", ".Kid"};
    // P and Q name each other, so neither hangs under a top-level row. P comes first in the table
    // and becomes top-level, Q follows as its child, and the link from Q back to P is dropped. R
    // keeps its place under Q, at depth 2.
    QTest::newRow("cycle cut where the walk meets it")
        << Territories{{"1", {}, "Top"}, {"2", "3", "P"}, {"3", "2", "Q"}, {"4", "3", "R"}}
        << QStringList{"Top", "P", ".Q", "..R"};
    // An ID lookup can give one node only, here the first with that ID, so Kid goes under First.
    // Second must still get a node, or a record of the table would be missing from the tree.
    QTest::newRow("duplicate ID: both shown, children under the first")
        << Territories{{"1", {}, "First"}, {"1", {}, "Second"}, {"2", "1", "Kid"}}
        << QStringList{"First", ".Kid", "Second"};
}

void tst_TerritoryTree::buildsNodesFromIdAndParentId()
{
    QFETCH(Territories, rows);
    QFETCH(QStringList, expected);
    TreeFixture f(rows);
    QCOMPARE(outline(f.tree.nodes()), expected);
    // Depth, row and order agree with the links the model hands out.
    for (int i = 0; i < f.tree.nodes().size(); ++i) {
        const TerritoryNode& n = f.tree.nodes().at(i);
        // A node's order is its position in the forest's depth-first list, which is what at()
        // takes.
        QCOMPARE(n.order, i);
        const QModelIndex index = f.tree.indexOf(&n);
        QCOMPARE(TerritoryTreeModel::nodeAt(index), &n);
        // For a top-level node index.parent() is invalid, so this also checks what nodeAt makes of
        // an invalid index against n.parent.
        QCOMPARE(TerritoryTreeModel::nodeAt(index.parent()), n.parent);
        // Going by record number and not by ID keeps this true for the duplicate row as well: both
        // nodes share an ID but have different records.
        QCOMPARE(f.tree.nodes().nodeOfRecord(n.record), &n);
    }
}

// What a table can go through after its nodes were built, and whether they
// still are its nodes: a change the nodes would show must never pass for none.
void tst_TerritoryTree::forestTellsWhetherItsTableChanged_data()
{
    // The strings are keywords for the test body, which picks its action by comparing them. "none"
    // matches no branch there, so the table is asked about unchanged.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("built");
    QTest::newRow("none") << "none" << true;
    QTest::newRow("re-filtered, all kept") << "keep all" << true;
    QTest::newRow("re-filtered, one dropped") << "drop one" << false;
    QTest::newRow("reloaded as it was") << "reload same" << true;
    QTest::newRow("reloaded with a new name") << "rename" << false;
    QTest::newRow("reloaded with a new parent") << "reparent" << false;
    QTest::newRow("closed") << "close" << false;
    QTest::newRow("another table, same records") << "other same" << true;
    QTest::newRow("another table, other records") << "other renamed" << false;
}

void tst_TerritoryTree::forestTellsWhetherItsTableChanged()
{
    QFETCH(QString, change);
    QFETCH(bool, built);
    // The variants differ from these rows in one value each: renamed turns B into C, and
    // reparented moves B from under Root to under A. The number of records and their IDs stay the
    // same, so counting rows or comparing IDs would miss both.
    const Territories rows = {{"0", {}, "Root"}, {"1", "0", "A"}, {"2", "0", "B"}};
    const Territories renamed = {{"0", {}, "Root"}, {"1", "0", "A"}, {"2", "0", "C"}};
    const Territories reparented = {{"0", {}, "Root"}, {"1", "0", "A"}, {"2", "1", "B"}};
    const auto makeTable = [] {
        return std::make_unique<TMemTable>(
            QStringLiteral("mdRegions"),
            QList<FieldDef>{FieldDef::text("ID", 10), FieldDef::text("ParentID", 10), FieldDef::text("TerName", 150)});
    };
    auto table = makeTable();
    table->LoadFromStream(territoryStream(rows));
    const auto forest = TerritoryForest::build(*table);
    QVERIFY(forest->isBuiltFrom(*table));
    QVERIFY(forest->isBuiltFrom(*table));  // asked again, as each click does

    // The second table starts without any loaded records and is filled just in the two "other"
    // cases. Until then asked points to the table the forest was built from.
    auto other = makeTable();
    const TMemTable* asked = table.get();
    if (change == "keep all" || change == "drop one") {
        const bool drop = change == "drop one";
        // Field 0 is the ID, so dropping removes record "2", a leaf. With drop false the filter
        // accepts the same records as before, and the nodes must still count as current although
        // the filter ran.
        table->setOnFilterRecord(
            [drop](const TMemTable& t, bool& accept) { accept = !drop || t.text(t.currentRecord(), 0) != u"2"; });
        table->setFiltered(true);
    } else if (change == "reload same") {
        table->LoadFromStream(territoryStream(rows));
    } else if (change == "rename") {
        table->LoadFromStream(territoryStream(renamed));
    } else if (change == "reparent") {
        table->LoadFromStream(territoryStream(reparented));
    } else if (change == "close") {
        table->Close();
    } else if (change.startsWith("other")) {
        // The forest is compared with a table it was not built from, so the answer has to rest on
        // the records and not on the table's address.
        other->LoadFromStream(territoryStream(change == "other same" ? rows : renamed));
        asked = other.get();
    }
    QCOMPARE(forest->isBuiltFrom(*asked), built);
    QCOMPARE(forest->isBuiltFrom(*asked), built);  // the answer is kept, not guessed
}

void tst_TerritoryTree::realListHasThreeLevelsInTableOrder()
{
    // Uses the shared fixture, and compares just the nodes, which come from the loaded list and
    // not from focus or expansion.
    const TerritoryForest& nodes = real().tree.nodes();
    QCOMPARE(nodes.size(), 787);
    QCOMPARE(nodes.topLevel().size(), std::size_t(1));
    const TerritoryNode* country = nodes.topLevel().front();
    QCOMPARE(country->name, QStringLiteral("УКРАЇНА"));
    QCOMPARE(country->children.size(), std::size_t(27));
    QCOMPARE(country->children.front()->name, QStringLiteral("Автономна Республіка Крим"));
    QCOMPARE(country->children.back()->name, QStringLiteral("м.Севастополь"));
    int perDepth[3] = {0, 0, 0};
    for (int i = 0; i < nodes.size(); ++i) {
        // This check leaves the test before a depth of 3 or more could index past the three
        // counters.
        QVERIFY(nodes.at(i).depth <= 2);
        ++perDepth[nodes.at(i).depth];
    }
    // The levels add up to the total: 1 country, 27 regions and 759 below them make 787.
    QCOMPARE(perDepth[2], 759);
    QStringList crimea;
    for (int k = 0; k < 5; ++k)
        crimea.append(country->children.front()->children[static_cast<std::size_t>(k)]->name);
    // The city's districts follow it as siblings at the same depth, not as its children, since the
    // list gives them the same parent.
    QCOMPARE(crimea, (QStringList{"м.Сімферополь", "м.Сімферополь. Залізничний район міста",
                                  "м.Сімферополь. Київський район міста", "м.Сімферополь. Центральний район міста",
                                  "м.Алушта"}));
}

void tst_TerritoryTree::openingTheTableFocusesItsCurrentRecord()
{
    TreeFixture f(realTerritories());
    // Binding the tree raises one change, from no node to the country. The table's record is
    // already there when the signal arrives.
    QCOMPARE(f.changes.size(), 1);
    QCOMPARE(f.changes[0].prevId, QString());
    QCOMPARE(f.changes[0].focusedId, kCountry);
    QCOMPARE(f.changes[0].currentRecordId, kCountry);
    QCOMPARE(f.tree.selectedCount(), 1);
    QVERIFY(f.expandedNames().isEmpty());

    // Opens the country alone; the regions under it stay closed, and expansion by itself must not
    // raise a focus change.
    f.tree.expandFocusedOneLevel();
    QCOMPARE(f.expandedNames(), QStringList{"УКРАЇНА"});
    QCOMPARE(f.changes.size(), 1);
}

void tst_TerritoryTree::reloadRebuildsWithOneFocusChange()
{
    TreeFixture f({{"0", {}, "Root"}, {"1", "0", "A"}, {"2", "0", "B"}});
    // Opens Root and puts the focus on B before the reload, so that both expansion and focus have
    // something to lose.
    f.tree.setNodeExpanded(f.node("0"), true);
    f.tree.setFocusedNode(f.node("2"));
    f.changes.clear();

    // The table moves its current record before it refreshes; the tree
    // rebuilds once and focuses the new current record, the first.
    f.table.LoadFromStream(territoryStream({{"0", {}, "Root"}, {"2", "0", "B"}, {"3", "0", "C"}}));
    QCOMPARE(outline(f.tree.nodes()), (QStringList{"Root", ".B", ".C"}));
    // Two changes here would mean that the tree reacted to the moved record and to the refresh
    // separately.
    QCOMPARE(f.changes.size(), 1);
    // The fixture reads prev->id inside the handler, so the node passed as previous must still be
    // readable while the tree is rebuilding.
    QCOMPARE(f.changes[0].prevId, QStringLiteral("2"));
    QCOMPARE(f.changes[0].focusedId, QStringLiteral("0"));
    QCOMPARE(f.changes[0].currentRecordId, QStringLiteral("0"));
    // Root was open before the reload and has to be open after it, although the rebuilt tree has
    // different children.
    QCOMPARE(f.expandedNames(), QStringList{"Root"});

    // Closing empties the tree and raises one more change, with a null focused node that the
    // fixture logs as an empty ID.
    f.table.Close();
    QCOMPARE(f.tree.nodes().size(), 0);
    QCOMPARE(f.tree.focusedNode(), nullptr);
    QCOMPARE(f.changes.size(), 2);
    QCOMPARE(f.changes[1].focusedId, QString());
}

void tst_TerritoryTree::incrementalSearch_data()
{
    QTest::addColumn<QString>("startId");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("foundId");
    QTest::addColumn<QString>("searchText");
    QTest::addColumn<QStringList>("expanded");
    QTest::addColumn<int>("focusChanges");  // -1: not counted

    const QString country = "УКРАЇНА";
    const QString crimea = "Автономна Республіка Крим";
    // The first letter finds a district of Crimea and opens it; the second
    // moves on to the region and closes Crimea again.
    QTest::newRow("київ ends on the region, nothing else open") << kCountry << "київ"
                                                                << "3200000000"
                                                                << "київ" << QStringList{country} << 2;
    QTest::newRow("к finds Кіровський район first, in tree order") << kCountry << "к"
                                                                   << "0121600000"
                                                                   << "к" << QStringList{country, crimea} << 1;
    // Matching ignores case, but the search text keeps the letters as they were typed.
    QTest::newRow("upper-case typing") << kCountry << "КИЇВ"
                                       << "3200000000"
                                       << "КИЇВ" << QStringList{country} << 2;
    // The city is the first name under Crimea and begins with the first typed letter. The
    // remaining letters still match it, so the focus moves once for the whole word.
    QTest::newRow("the city comes before its districts") << kCountry << "м.Сімферополь"
                                                         << "0110100000"
                                                         << "м.Сімферополь" << QStringList{country, crimea} << 1;
    QTest::newRow("Первомайський район under Crimea first")
        << kCountry << "Первомайський район"
        << "0123500000"
        << "Первомайський район" << QStringList{country, crimea} << -1;
    // From this start no later name begins with the letter, so the search turns back. It settles
    // on 7422700000 and not on 0121600000, the match that is first in the tree, which tells a
    // backward search from one that wraps to the top.
    QTest::newRow("nothing after the focused node: backward")
        << "8500000000"
        << "к"
        << "7422700000"
        << "к" << QStringList{country, "Чернігівська область"} << 1;
    // The search starts at the focused node itself and not after it, so a node that already
    // matches keeps the focus and raises no change.
    QTest::newRow("the focused node itself matches") << "3200000000"
                                                     << "к"
                                                     << "3200000000"
                                                     << "к" << QStringList{country} << 0;
    QTest::newRow("no match leaves the focus") << kCountry << "x" << kCountry << "" << QStringList{country} << 0;
    // The first letter finds a district; with the second added nothing matches, so that letter is
    // discarded while the text and focus of the first stay.
    QTest::newRow("an unmatched letter is not kept") << kCountry << "кz"
                                                     << "0121600000"
                                                     << "к" << QStringList{country, crimea} << 1;
}

void tst_TerritoryTree::incrementalSearch()
{
    QFETCH(QString, startId);
    QFETCH(QString, typed);
    QFETCH(QString, foundId);
    QFETCH(QString, searchText);
    QFETCH(QStringList, expanded);
    QFETCH(int, focusChanges);

    TreeFixture f(realTerritories());
    // The country is opened before the search and counts as opened by the user, which is why it
    // appears in every expected list.
    f.tree.expandFocusedOneLevel();
    f.tree.setFocusedNode(f.node(startId));
    // Moving to the start node may have raised a change of its own, which must not count for the
    // typed text.
    f.changes.clear();

    typeText(&f.tree, typed);
    QCOMPARE(f.focusedId(), foundId);
    QCOMPARE(f.tree.searchText(), searchText);
    QCOMPARE(f.expandedNames(), expanded);
    QCOMPARE(f.table.FieldValue(u"ID").toString(), foundId);
    if (focusChanges >= 0)
        QCOMPARE(f.changes.size(), focusChanges);
    // The record must have moved before the signal is raised: a handler that reads the table
    // during any of the changes, the intermediate ones included, has to find the focused node's
    // record.
    for (const FocusChange& c : f.changes)
        QCOMPARE(c.currentRecordId, c.focusedId);
    if (!f.changes.isEmpty())
        QCOMPARE(f.changes.back().focusedId, foundId);
}

void tst_TerritoryTree::searchTextEditing()
{
    TreeFixture& f = real();
    f.tree.setFocusedNode(f.node(kCountry));
    f.tree.expandFocusedOneLevel();

    typeText(&f.tree, "ки");
    QCOMPARE(f.focusedId(), QStringLiteral("3200000000"));
    // Backspace shortens the text to one letter. The region begins with that letter too, so the
    // focus has no reason to go back to the district the first letter found.
    QTest::keyClick(&f.tree, Qt::Key_Backspace);
    QCOMPARE(f.tree.searchText(), QStringLiteral("к"));
    QCOMPARE(f.focusedId(), QStringLiteral("3200000000"));
    QTest::keyClick(&f.tree, Qt::Key_Escape);
    QCOMPARE(f.tree.searchText(), QString());

    // A move by other means drops the text: the next letter searches anew.
    typeText(&f.tree, "к");
    // Moving with the arrow key is not part of the search and has to end it. If the old letter
    // stayed, the next one would be appended to it, and the text would not be the single new
    // letter checked below.
    QTest::keyClick(&f.tree, Qt::Key_Down);
    QVERIFY(f.focusedId() != QStringLiteral("3200000000"));
    QCOMPARE(f.tree.searchText(), QString());
    typeText(&f.tree, "ч");
    QCOMPARE(f.tree.searchText(), QStringLiteral("ч"));
    QVERIFY(f.tree.focusedNode()->name.startsWith(u'Ч'));
}

void tst_TerritoryTree::searchClosesWhatItOpened_data()
{
    QTest::addColumn<QStringList>("userOpened");  // IDs opened before the search
    QTest::addColumn<QString>("typed");
    // Holds one list of open nodes for each typed letter, so that a node opened by one letter and
    // closed by the next is seen at both moments.
    QTest::addColumn<QList<QStringList>>("expandedAfter");  // after each keystroke

    const QString country = "УКРАЇНА";
    const QString crimea = "Автономна Республіка Крим";
    QTest::newRow("київ: Crimea opened on the way, closed again")
        << QStringList{kCountry} << "київ" << QList<QStringList>{{country, crimea}, {country}, {country}, {country}};
    // The same word as in the row before, but Crimea was open beforehand, so leaving its district
    // must not close it.
    QTest::newRow("київ: Crimea opened by the user stays open")
        << QStringList{kCountry, kCrimea} << "київ"
        << QList<QStringList>{{country, crimea}, {country, crimea}, {country, crimea}, {country, crimea}};
    // The first letter stops in a district of Crimea and opens that region. With the second letter
    // the match moves to another region, so Crimea closes as the new one opens.
    QTest::newRow("from one region's district to another's")
        << QStringList{kCountry} << "бо"
        << QList<QStringList>{{country, crimea}, {country, "Івано-Франківська область"}};
    // Nothing is open at the start, so the search opens both the country and Crimea. The second
    // letter closes Crimea alone: the country was also opened by the search, but it holds the new
    // match, which would vanish from view if it closed.
    QTest::newRow("the country opened by the search holds the next match")
        << QStringList{} << "ки" << QList<QStringList>{{country, crimea}, {country}};
    QTest::newRow("within one region nothing closes")
        << QStringList{kCountry} << "кр" << QList<QStringList>{{country, crimea}, {country, crimea}};
}

void tst_TerritoryTree::searchClosesWhatItOpened()
{
    QFETCH(QStringList, userOpened);
    QFETCH(QString, typed);
    QFETCH(QList<QStringList>, expandedAfter);
    // Guards the indexing below: a list too few would read past the end, and one too many would go
    // unnoticed.
    QCOMPARE(expandedAfter.size(), typed.size());

    TreeFixture f(realTerritories());
    for (const QString& id : userOpened)
        f.tree.setNodeExpanded(f.node(id), true);
    for (qsizetype k = 0; k < typed.size(); ++k) {
        // Cleared before each letter, so that the count below belongs to that keystroke alone.
        f.changes.clear();
        const QString before = f.focusedId();
        typeText(&f.tree, typed.mid(k, 1));
        QCOMPARE(f.expandedNames(), expandedAfter[k]);
        // One focus change for a move, none otherwise: closing raises none.
        QCOMPARE(f.changes.size(), before == f.focusedId() ? 0 : 1);
        // Closing rows above the match leaves it in view.
        QVERIFY(f.tree.viewport()->rect().contains(f.tree.visualRect(f.tree.indexOf(f.tree.focusedNode()))));
    }
}

void tst_TerritoryTree::searchLeavesTheUsersNodes()
{
    const QString country = QStringLiteral("УКРАЇНА");
    const QString crimea = QStringLiteral("Автономна Республіка Крим");
    const QString vinnytsia = QStringLiteral("Вінницька область");
    const QString ivanoFrankivsk = QStringLiteral("Івано-Франківська область");
    TreeFixture f(realTerritories());
    f.tree.expandFocusedOneLevel();

    // A region opened by hand in the middle of a search is the user's.
    typeText(&f.tree, "б");
    // The first letter has opened Crimea. This opens Vinnytsia region through the tree's own call
    // while the text is still active, so the tree has to tell this expansion from its own.
    f.tree.setNodeExpanded(f.node(QStringLiteral("0500000000")), true);
    typeText(&f.tree, "о");
    // The match has moved on to another region. Crimea, opened by the search, is gone from the
    // list, and the region opened by hand is still there.
    QCOMPARE(f.focusedId(), QStringLiteral("2620400000"));
    QCOMPARE(f.expandedNames(), (QStringList{country, vinnytsia, ivanoFrankivsk}));

    // Once the search text is dropped, what that search opened stays: the
    // next search closes only its own.
    QTest::keyClick(&f.tree, Qt::Key_Escape);
    typeText(&f.tree, "ки");
    QCOMPARE(f.focusedId(), QStringLiteral("3200000000"));
    QCOMPARE(f.expandedNames(), (QStringList{country, vinnytsia, ivanoFrankivsk}));

    // Closing the region that holds the match moves the focus there and so
    // ends the search; opened again, the region is the user's.
    QTest::keyClick(&f.tree, Qt::Key_Escape);
    // Going back to the country makes the next letter find a district of Crimea again and open
    // that region as part of the new search.
    f.tree.setFocusedNode(f.node(kCountry));
    typeText(&f.tree, "б");
    f.tree.setNodeExpanded(f.node(kCrimea), false);
    QCOMPARE(f.focusedId(), kCrimea);
    QCOMPARE(f.tree.searchText(), QString());
    f.tree.setNodeExpanded(f.node(kCrimea), true);
    typeText(&f.tree, "бо");
    QCOMPARE(f.focusedId(), QStringLiteral("2620400000"));
    // Crimea was first opened by this search, then closed and reopened by hand. The match leaves
    // it once more, and this time it stays open.
    QCOMPARE(f.expandedNames(), (QStringList{country, crimea, vinnytsia, ivanoFrankivsk}));
}

void tst_TerritoryTree::collapsingMovesFocusOutOfTheCollapsedNode_data()
{
    QTest::addColumn<QString>("collapsedId");
    QTest::addColumn<QString>("focusedAfter");
    QTest::addColumn<int>("focusChanges");

    QTest::newRow("the district's region") << kCrimea << kCrimea << 1;
    QTest::newRow("the country") << kCountry << kCountry << 1;
    // The closed region does not contain the focused district, so focus and record stay where they
    // are and no change is raised.
    QTest::newRow("another region") << "3200000000"
                                    << "0123500000" << 0;
}

void tst_TerritoryTree::collapsingMovesFocusOutOfTheCollapsedNode()
{
    QFETCH(QString, collapsedId);
    QFETCH(QString, focusedAfter);
    QFETCH(int, focusChanges);

    TreeFixture f(realTerritories());
    // These calls leave the focus on a district of Crimea, with the country and region 3200000000
    // open. The log is cleared after them, so that the count covers the collapse alone.
    f.tree.setNodeExpanded(f.node("3200000000"), true);
    f.tree.setFocusedNode(f.node("0123500000"));  // Первомайський район of Crimea
    f.tree.setNodeExpanded(f.node(kCountry), true);
    f.changes.clear();

    f.tree.setNodeExpanded(f.node(collapsedId), false);
    QCOMPARE(f.focusedId(), focusedAfter);
    QCOMPARE(f.changes.size(), focusChanges);
    // The table has to follow when the tree moves the focus upwards, or the current record would
    // belong to a hidden row.
    QCOMPARE(f.table.FieldValue(u"ID").toString(), focusedAfter);
}

void tst_TerritoryTree::doubleClickTogglesExpansion()
{
    TreeFixture f(realTerritories());
    f.tree.expandFocusedOneLevel();
    f.changes.clear();
    const QModelIndex country = f.tree.indexOf(f.node(kCountry));

    // Through the window, as the platform delivers it: press, release, and a
    // second press that becomes the double click.
    const auto doubleClick = [&] {
        // Row rectangles are in viewport coordinates, while the events go to the tree's window, so
        // the point is shifted by the viewport's offset within the tree.
        const QPoint at = f.tree.viewport()->mapTo(&f.tree, f.tree.visualRect(country).center());
        QTest::mouseDClick(f.tree.windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(f.tree.windowHandle(), Qt::LeftButton, {}, at);
    };
    doubleClick();
    QVERIFY(!f.tree.isExpanded(country));
    QVERIFY(!f.tree.indexBelow(country).isValid());  // the single top-level node is all there is
    QCOMPARE(f.focusedId(), kCountry);
    QCOMPARE(f.changes.size(), 0);

    doubleClick();
    QVERIFY(f.tree.isExpanded(country));
    QCOMPARE(f.changes.size(), 0);
    QCOMPARE(f.table.FieldValue(u"ID").toString(), kCountry);

    // The button left of a region opens it without moving the focus.
    const QModelIndex crimea = f.tree.indexOf(f.node(kCrimea));
    const QRect row = f.tree.visualRect(crimea);
    // The row's rectangle starts after its indentation. Half an indentation to the left is the
    // middle of the branch area, where the expand button is.
    QTest::mouseClick(f.tree.viewport(), Qt::LeftButton, {},
                      QPoint(row.left() - f.tree.indentation() / 2, row.center().y()));
    QVERIFY(f.tree.isExpanded(crimea));
    QCOMPARE(f.focusedId(), kCountry);
}

void tst_TerritoryTree::followsTheCurrentRecordMovedElsewhere()
{
    TreeFixture f(realTerritories());
    f.changes.clear();
    const QString district = "0110136600";  // м.Сімферополь. Київський район міста

    // Moves the table without touching the tree. The tree has to follow through the data source
    // and open Crimea, whose closed state would hide the district.
    QVERIFY(f.table.setCurrentRecord(f.recordOf(district)));
    QCOMPARE(f.focusedId(), district);
    QCOMPARE(f.changes.size(), 1);
    QCOMPARE(f.changes[0].prevId, kCountry);
    QVERIFY(f.tree.isNodeExpanded(f.node(kCrimea)));

    // Focusing the node that has the focus raises nothing, by any way.
    f.table.setCurrentRecord(f.recordOf(district));
    f.tree.setFocusedNode(f.tree.focusedNode());
    QTest::mouseClick(f.tree.viewport(), Qt::LeftButton, {},
                      f.tree.visualRect(f.tree.indexOf(f.tree.focusedNode())).center());
    QCOMPARE(f.changes.size(), 1);

    // A click elsewhere moves the record first, then raises the change.
    const QModelIndex crimea = f.tree.indexOf(f.node(kCrimea));
    QTest::mouseClick(f.tree.viewport(), Qt::LeftButton, {}, f.tree.visualRect(crimea).center());
    QCOMPARE(f.changes.size(), 2);
    QCOMPARE(f.changes[1].prevId, district);
    // The log took this ID inside the signal handler, so it proves the order and not just the
    // final state.
    QCOMPARE(f.changes[1].currentRecordId, kCrimea);
}

void tst_TerritoryTree::paintsFocusAndMatch()
{
    TreeFixture f(realTerritories());
    f.tree.expandFocusedOneLevel();
    // Counts clearly red pixels by adding each comparison as 0 or 1. The limits leave out grey and
    // blue shades and pale edges of smoothed letters, so a result of 0 means no red text, not
    // merely little of it.
    const auto redPixels = [&](const QImage& image, const QRect& rect) {
        int red = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
            }
        }
        return red;
    };
    // Computed at each call, since a search opens and closes regions and so moves the rows below
    // them.
    const auto rowRect = [&](const QString& id) { return f.tree.visualRect(f.tree.indexOf(f.node(id))); };

    QImage before = f.tree.viewport()->grab().toImage();
    const QRect countryRow = rowRect(kCountry);
    // Two pixels in from the right edge lies past the end of the name, so the sample shows the
    // row's fill and not a letter.
    QCOMPARE(before.pixelColor(countryRow.right() - 2, countryRow.center().y()), QColor(0xAB, 0xC5, 0xD8));
    const QRect crimeaRow = rowRect(kCrimea);
    QVERIFY(before.pixelColor(crimeaRow.right() - 2, crimeaRow.center().y()) != QColor(0xAB, 0xC5, 0xD8));
    QCOMPARE(redPixels(before, countryRow), 0);

    typeText(&f.tree, "київ");
    const QRect kyivRow = rowRect("3200000000");
    const QImage after = f.tree.viewport()->grab().toImage();
    QCOMPARE(after.pixelColor(kyivRow.right() - 2, kyivRow.center().y()), QColor(0xAB, 0xC5, 0xD8));
    // The four matched letters are red; the rest of the name is not.
    const int matchedWidth = QFontMetrics(f.tree.font()).horizontalAdvance(QStringLiteral("Київ"));
    QVERIFY(redPixels(after, kyivRow) > 10);
    // The focused row can be drawn in a wider font than the tree's own, in which the width was
    // measured. Starting at twice that width clears the matched letters either way.
    QCOMPARE(redPixels(after, kyivRow.adjusted(matchedWidth * 2, 0, 0, 0)), 0);

    // Losing the keyboard focus drops the search and its mark; the node stays focused.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // Sent straight to the tree, so the result does not depend on the platform really activating
    // another window.
    QApplication::sendEvent(&f.tree, &out);
    QCOMPARE(f.tree.searchText(), QString());
    QCOMPARE(f.focusedId(), QStringLiteral("3200000000"));
    QCOMPARE(redPixels(f.tree.viewport()->grab().toImage(), kyivRow), 0);
}

void tst_TerritoryTree::longNamesWrapAndShowAHintWhenCut()
{
    const QString longName = "м.Дніпропетровськ. Амур-Нижньодніпровський район міста";
    const QString veryLong = longName + " " + longName;
    // The widths are chosen around a limit of two lines. At three quarters of the long name's
    // width that name needs two lines; the doubled name would need more than two and has to be
    // cut.
    TreeFixture f({{"0", {}, "Root"}, {"1", "0", "Short"}, {"2", "0", longName}, {"3", "0", veryLong}});
    f.tree.expandAll();
    // Room for three quarters of the long name beside two levels of indentation.
    const int column = 2 * f.tree.indentation() + 8 + QFontMetrics(f.tree.font()).horizontalAdvance(longName) * 3 / 4;
    // Adds what the tree's frame takes from its width, so that the viewport and with it the single
    // column gets the wanted size. The column may follow the resize later, hence the wait after
    // it.
    f.tree.resize(column + f.tree.width() - f.tree.viewport()->width(), 600);
    QTRY_COMPARE(f.tree.columnWidth(0), column);
    auto* delegate = qobject_cast<TerritoryTreeDelegate*>(f.tree.itemDelegate());
    QVERIFY(delegate);
    const auto index = [&](const QString& id) { return f.tree.indexOf(f.node(id)); };
    const auto lines = [&](const QString& id) { return delegate->layoutName(index(id), f.tree.font()); };

    QCOMPARE(lines("1").lines.size(), 1);
    QVERIFY(!lines("1").cut);
    QCOMPARE(lines("2").lines.size(), 2);
    QVERIFY(!lines("2").cut);
    // The lines are joined without a separator, so this also shows that wrapping loses no
    // character, not even the space at the break.
    QCOMPARE(lines("2").lines.join(QString()), longName);
    QCOMPARE(lines("3").lines.size(), 2);
    QVERIFY(lines("3").cut);
    // The last line of a cut name ends in an ellipsis, and the row is no taller than that of a
    // name that fits on two lines.
    QVERIFY(lines("3").lines.back().endsWith(QChar(0x2026)));
    QCOMPARE(f.tree.visualRect(index("3")).height(), f.tree.visualRect(index("2")).height());
    QVERIFY(f.tree.visualRect(index("2")).height() > f.tree.visualRect(index("1")).height());

    const auto hintAt = [&](const QString& id) {
        const QPoint at = f.tree.visualRect(index(id)).center();
        // A tooltip event carries both the position in the viewport and the one on the screen.
        // QToolTip::text() belongs to the whole application, so a name without a hint has to be
        // asked about before one that shows it.
        QHelpEvent event(QEvent::ToolTip, at, f.tree.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(f.tree.viewport(), &event);
        return QToolTip::text();
    };
    QCOMPARE(hintAt("2"), QString());
    QCOMPARE(hintAt("3"), veryLong);
    hintAt("2");
    QTRY_COMPARE(QToolTip::text(), QString());  // a hint already shown fades out

    // Wider, the long name fits on one line and the row shrinks.
    f.tree.resize(900, 600);
    QTRY_VERIFY(f.tree.visualRect(index("2")).height() == f.tree.visualRect(index("1")).height());
}

void tst_TerritoryTree::focusRaisesASizeChangeOnlyForARowThatChangesHeight()
{
    // A size change re-lays out the whole tree: moving the focus between rows
    // whose height the select font leaves alone must not raise one.
    const QString name = QStringLiteral("м.Севастополь. Балаклавський район міста");
    TreeFixture f({{"0", {}, "Root"}, {"1", "0", "Short"}, {"2", "0", name}, {"3", "0", "Other"}});
    f.tree.expandAll();
    auto* delegate = qobject_cast<TerritoryTreeDelegate*>(f.tree.itemDelegate());
    QVERIFY(delegate);
    const auto index = [&](const QString& id) { return f.tree.indexOf(f.node(id)); };
    // Row 1 gets the focus first, because the delegate gives the select font for the focused row
    // and the test needs both fonts.
    f.tree.setFocusedNode(f.node("1"));
    // The window's font as the viewer sets it: the select style's face, not bold.
    QFont plain = delegate->fontFor(index("1"), f.tree.font());
    plain.setBold(false);
    f.tree.setFont(plain);
    const QFont select = delegate->fontFor(index("1"), plain);
    QVERIFY(select.bold());
    // With equal font heights a row can change height only through its number of lines, which is
    // what the search for a width below relies on.
    QCOMPARE(QFontMetrics(select).height(), QFontMetrics(plain).height());
    // A column width where the name wraps in one font and not in the other.
    int width = 40;
    for (; width < 1000; ++width) {
        f.tree.setColumnWidth(0, width);
        // Stops at the first width where the name takes a different number of lines in the two
        // fonts. The column keeps that width for the rest of the test.
        if (delegate->layoutName(index("2"), plain).lines.size()
            != delegate->layoutName(index("2"), select).lines.size())
            break;
    }
    QVERIFY(width < 1000);

    // Attached once fonts and width are settled, so that size changes from the setup are not
    // counted.
    QSignalSpy changes(delegate, &QAbstractItemDelegate::sizeHintChanged);
    // Rows 1 and 3 swap fonts here, but both names are short and keep their line count, so nothing
    // is raised.
    f.tree.setFocusedNode(f.node("3"));
    QCOMPARE(changes.size(), 0);
    f.tree.setFocusedNode(f.node("2"));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0).at(0).value<QModelIndex>(), index("2"));
    f.tree.setFocusedNode(f.node("1"));
    // Leaving the row counts as much as entering it: the name returns to the plain font and its
    // old height, so the signal names row 2 again and not the newly focused row.
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes.at(1).at(0).value<QModelIndex>(), index("2"));
}

// Supplies main with a QApplication, which the widgets need. The moc include has to follow the
// class, since a Q_OBJECT class defined in a source file gets its meta-object code compiled there.
QTEST_MAIN(tst_TerritoryTree)
#include "tst_TerritoryTree.moc"
