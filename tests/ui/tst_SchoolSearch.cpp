/*
 * Tests the school search of the main window: what a query lists, how a chosen match moves the
 * window to the school, and what a screen reader is told. Each test builds a fresh window with
 * open(), which also waits for the search index, enters a query with type() and then reads the
 * model, the list, the focus or the accessible tree. Over the embedded tables the expected matches
 * come from plainScan(), a slow scan that does not touch the index; the other tests use the few
 * schools of fixture(), whose record numbers they rely on. cleanup() takes the window down after
 * each test and each data row.
 */
#include "AccessibleState.h"
#include "core/GridCollation.h"
#include "DataFixtures.h"
#include "dm.h"
#include "frmMain.h"
#include "SchoolIndex.h"
#include "SchoolMatchModel.h"
#include "SchoolSearchColumn.h"
#include "SchoolSearchIndex.h"
#include "SubjectGrid.h"
#include "TableResources.h"
#include "TerritoryForest.h"
#include "TerritoryTree.h"
#include "TypeText.h"
#include "view/GridView.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Milliseconds: the longest wait for the index before a test fails.
constexpr int kBuildTimeoutMs = 20000;

// The folding the search promises, written plainly: case folded, the two
// other apostrophes read as U+0027.
QString plainFold(const QString& text)
{
    QString folded = text.toCaseFolded();
    folded.replace(QChar(0x2019), QLatin1Char('\'')).replace(QChar(0x02BC), QLatin1Char('\''));
    return folded;
}

// A match of the plain scan, with just what queries() compares: names and their order, and how
// many regions they span.
struct PlainSchool
{
    QString name;
    QString region;  // the record's ParentID
};

// Every school of the school-level tables whose name holds the query, each
// (district, name, type) once, in name order.
std::vector<PlainSchool> plainScan(TDataM& data, const QString& query)
{
    const QString needle = plainFold(query);
    QSet<QString> seen;
    std::vector<PlainSchool> found;
    // Goes through the tables subject by subject and record by record. A school found again in a
    // later table is dropped by its key, so the region kept is that of its first record.
    for (int s = 0; s < kSubjectCount; ++s) {
        const TMemTable& t = data.schoolTable(s);
        // Field positions are looked up in each table anew, so the scan does not depend on the
        // tables sharing one column order.
        const int id = t.fieldIndex(u"ID");
        const int parent = t.fieldIndex(u"ParentID");
        const int name = t.fieldIndex(u"SCName");
        const int type = t.fieldIndex(u"ScTypeID");
        for (int r = 0; r < t.recordCount(); ++r) {
            const QString n = t.text(r, name).toString();
            // Tabs keep the parts from running together. The type is in the key because two
            // schools of one district may share a name: "Ліцей «Надія»" of type 1 and of type 9
            // give two keys, while the type 9 one in a second table gives the same key again.
            const QString key = t.text(r, id).toString() + QLatin1Char('\t') + n + QLatin1Char('\t')
                                + QString::number(t.integer(r, type));
            if (plainFold(n).contains(needle) && !seen.contains(key)) {
                seen.insert(key);
                found.push_back({n, t.text(r, parent).toString()});
            }
        }
    }
    const QCollator collator = GridCollation::collator();
    // Only names are compared, with the collation of the grids; a stable sort leaves equal names
    // in the order the scan met them.
    std::stable_sort(found.begin(), found.end(), [&](const PlainSchool& a, const PlainSchool& b) {
        return GridCollation::compare(collator, a.name, b.name) < 0;
    });
    return found;
}

// A result record that differs from the others only in district, region, name and type; the
// remaining values are the same for each school, as the tests do not look at them.
DataFixtures::Result school(const char* id, const char* region, const char* name, int type)
{
    return {id, region, name, type, 10, {"100.0000", "0", "0", "0", "0", "0", "0", "0", "0", "0"}};
}

// Two regions with a city each. In м.Сімферополь two schools share the name
// "Ліцей «Надія»" but not the type; the lyceum of type 9 took UKR and MAT,
// and a school of м.Вінниця took PHY only.
DataFixtures::Resources fixture()
{
    using namespace DataFixtures;
    Resources r;
    // Each entry is id, parent id and name; the country has no parent, and the regions hang under
    // it.
    r.add(QStringLiteral("MDREGIONS"), territories({
                                           {"0000000000", nullptr, "УКРАЇНА"},
                                           {"0100000000", "0000000000", "Автономна Республіка Крим"},
                                           {"0110100000", "0100000000", "м.Сімферополь"},
                                           {"0500000000", "0000000000", "Вінницька область"},
                                           {"0510100000", "0500000000", "м.Вінниця"},
                                       }));
    r.add(QStringLiteral("MDSCTYPE"), schoolTypes());
    // The order counts: landing_data() and others name these records by position. The type 1
    // namesake is record 1, the type 9 one record 2 and the lyceum of м.Вінниця record 3. New
    // schools belong at the end.
    r.add(QStringLiteral("MDUKR"), results(8, {
                                                  school("0110100000", "0100000000", "Сімферопольська гімназія", 1),
                                                  school("0110100000", "0100000000", "Ліцей «Надія»", 1),
                                                  school("0110100000", "0100000000", "Ліцей «Надія»", 9),
                                                  school("0510100000", "0500000000", "Вінницький ліцей «Надія»", 9),
                                              }));
    // The type 9 lyceum is record 0 here but record 2 in MDUKR, which lets a test tell the right
    // row in a subject from a row number carried over.
    r.add(QStringLiteral("MDMAT"), results(8, {school("0110100000", "0100000000", "Ліцей «Надія»", 9)}));
    r.add(QStringLiteral("MDPHY"), results(8, {school("0510100000", "0500000000", "Вінницька фізична школа", 1)}));
    return r;
}

// Every accessible object under `root`, reached by child(i) as a screen
// reader walks the window.
void walk(QAccessibleInterface* root, std::vector<QAccessibleInterface*>& out)
{
    // A child may come back as null, so the check sits here and covers the root and the children
    // alike.
    if (!root)
        return;
    // The parent goes in before its children, so the list is in the order of a walk from the
    // window down.
    out.push_back(root);
    for (int i = 0; i < root->childCount(); ++i)
        walk(root->child(i), out);
}

// Gives the first object in walk order whose role and whole name both match, or null when there is
// none.
QAccessibleInterface* findAccessible(QWidget* window, QAccessible::Role role, const QString& name)
{
    std::vector<QAccessibleInterface*> all;
    walk(QAccessible::queryAccessibleInterface(window), all);
    const auto it = std::find_if(all.begin(), all.end(), [&](QAccessibleInterface* a) {
        return a->role() == role && a->text(QAccessible::Name) == name;
    });
    return it == all.end() ? nullptr : *it;
}

}  // namespace

// Nothing is shared between tests: the members stay empty until open() fills them, and search(),
// type() and listedNames() may be used only after that.
class tst_SchoolSearch final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void queries_data();
    void queries();
    void schoolsSharingANameStandApart();
    void landing_data();
    void landing();
    void doubleClickLands();
    void findKeyAndEscape();
    void screenReaderHearsTheCountAndEachMatch();
    void newDataSetIsSearchedOnlyOnceIndexed();

private:
    void open(const TableResources& resources);
    SchoolSearchColumn& search() const { return *m_form->schoolSearch(); }
    void type(const QString& text);
    QStringList listedNames() const;

    // Kept as a member because the form is built from a reference to it; it is declared first and
    // reset last, so it outlives the window. Stays null in queries(), which uses the embedded
    // tables.
    std::unique_ptr<DataFixtures::Resources> m_resources;
    std::unique_ptr<TDataM> m_data;
    std::unique_ptr<TMainForm> m_form;
};

void tst_SchoolSearch::open(const TableResources& resources)
{
    m_data = std::make_unique<TDataM>();
    m_form = std::make_unique<TMainForm>(resources);
    m_form->resize(1280, 800);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // QApplication::focusWidget() is null while no window of the program is active, and the tests
    // below both read it and send keys to it.
    QApplication::setActiveWindow(m_form.get());
    // Before the index is ready the search lists no matches, so a query typed too early would be
    // checked against an empty list.
    QVERIFY(m_form->schoolIndex()->waitUntilBuilt(kBuildTimeoutMs));
}

// Qt Test calls this after each test function and each data row, also after a failed one. The
// window goes first, then the data, then the resources both were fed from.
void tst_SchoolSearch::cleanup()
{
    m_form.reset();
    m_data.reset();
    m_resources.reset();
}

void tst_SchoolSearch::type(const QString& text)
{
    search().focusField();
    // Cleared first, so that a second call in one test replaces the earlier query and does not add
    // to it.
    search().field()->clear();
    typeText(search().field(), text);
}

QStringList tst_SchoolSearch::listedNames() const
{
    // Lists the rows shown, which can be fewer than total() when there are many matches.
    QStringList names;
    const SchoolMatchModel& model = search().matches();
    for (int r = 0; r < model.rowCount(); ++r)
        names.append(model.school(r)->name);
    return names;
}

void tst_SchoolSearch::queries_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("minimumRegions");  // of the plain scan's matches: what the row is about

    QTest::newRow("a part in the middle of names") << QStringLiteral("гуманітарний") << 2;
    QTest::newRow("another letter case") << QStringLiteral("ГуМаНіТаРнИй") << 2;
    QTest::newRow("U+2019 for the stored U+0027") << QStringLiteral("Мар\u2019янівськ") << 1;
    QTest::newRow("U+02BC, capitals") << QStringLiteral("МАР\u02BCЯНІВСЬК") << 1;
    QTest::newRow("matches in two regions and more") << QStringLiteral("Первомайськ") << 2;
    // With 0 the check on regions passes on its own; the row is about an empty list and a count of
    // 0.
    QTest::newRow("no match") << QStringLiteral("жжж") << 0;
    QTest::newRow("over 50 schools") << QStringLiteral("ліцей") << 2;
}

void tst_SchoolSearch::queries()
{
    QFETCH(QString, query);
    QFETCH(int, minimumRegions);
    open(TableResources::embedded());
    // Scanned after open(), when the tables have been filled, and with the same folding and
    // collation the search is expected to use.
    const std::vector<PlainSchool> expected = plainScan(*m_data, query);
    QSet<QString> regions;
    for (const PlainSchool& s : expected)
        regions.insert(s.region);
    // Guards the data, not the search: if the embedded tables change so that a row no longer shows
    // its case, this says so with its own message.
    QVERIFY2(regions.size() >= minimumRegions, "the data no longer has what this row is about");

    type(query);
    QVERIFY(search().isListShown());
    const SchoolMatchModel& model = search().matches();
    // The total and the label count every match, also those beyond the kListed rows that the list
    // holds.
    QCOMPARE(model.total(), static_cast<int>(expected.size()));
    QCOMPARE(search().countLabel()->text(), QStringLiteral("Знайдено %1").arg(expected.size()));
    QStringList first;
    // Three matches give three names; more than kListed give just the first kListed in name order,
    // so the cut must come after the sorting.
    for (std::size_t i = 0; i < std::min<std::size_t>(expected.size(), SchoolSearchColumn::kListed); ++i)
        first.append(expected[i].name);
    QCOMPARE(listedNames(), first);
    // The mark covers the query's occurrence in each name.
    for (int r = 0; r < model.rowCount(); ++r) {
        const QModelIndex i = model.index(r);
        const QString marked = model.school(r)->name.mid(i.data(SchoolMatchModel::MatchStartRole).toInt(),
                                                         i.data(SchoolMatchModel::MatchLengthRole).toInt());
        // Both sides are folded because the name keeps its own spelling: for a query with U+2019
        // the marked part holds U+0027, and a query in capitals marks small letters.
        QCOMPARE(plainFold(marked), plainFold(query));
    }
    // An empty list has no current row, so this holds only when something was found.
    if (!expected.empty())
        QCOMPARE(search().list()->currentIndex().row(), 0);  // Enter takes the first

    // From the second character on: one character lists nothing.
    type(query.left(1));
    QVERIFY(!search().isListShown());
    QCOMPARE(model.rowCount(), 0);
}

void tst_SchoolSearch::schoolsSharingANameStandApart()
{
    m_resources = std::make_unique<DataFixtures::Resources>(fixture());
    open(*m_resources);
    type(QStringLiteral("надія"));
    // Four records of the fixture hold "надія" but three rows come out: the type 9 lyceum stands
    // in both MDUKR and MDMAT and is listed once. The namesakes follow each other, type 1 before
    // type 9.
    QCOMPARE(listedNames(), (QStringList{QStringLiteral("Вінницький ліцей «Надія»"), QStringLiteral("Ліцей «Надія»"),
                                         QStringLiteral("Ліцей «Надія»")}));
    const SchoolMatchModel& model = search().matches();
    QCOMPARE(model.index(1).data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("м.Сімферополь, Автономна Республіка Крим, середня загальноосвітня школа"));
    QCOMPARE(model.index(2).data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("м.Сімферополь, Автономна Республіка Крим, ліцей"));
    // Listed once, with its row in both subjects it took.
    QCOMPARE(model.school(2)->records[0], 2);
    QCOMPARE(model.school(2)->records[2], 0);
    QCOMPARE(model.school(2)->records[1], -1);
}

void tst_SchoolSearch::landing_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("startTab");
    // The first match is already current after typing, so 0 presses take row 0, 1 press row 1 and
    // 2 presses row 2 of the three names found for "надія".
    QTest::addColumn<int>("downs");  // Down presses before Enter
    QTest::addColumn<QString>("district");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("record");  // in that tab's school table

    const QString simferopol = QStringLiteral("0110100000");
    const QString vinnytsia = QStringLiteral("0510100000");
    const QString crimea = QStringLiteral("Автономна Республіка Крим, м.Сімферополь");
    QTest::newRow("Enter takes the first match")
        << "надія" << 0 << 0 << vinnytsia << QStringLiteral("Вінницька область, м.Вінниця") << 0 << 3;
    QTest::newRow("the namesake of type 1") << "надія" << 0 << 1 << simferopol << crimea << 0 << 1;
    QTest::newRow("the namesake of type 9") << "надія" << 0 << 2 << simferopol << crimea << 0 << 2;
    // The type 9 lyceum has a row in subject 2, so the tab stays, and the record is 0, its place
    // in MDMAT, not the 2 it has in MDUKR.
    QTest::newRow("the current tab has its row") << "надія" << 2 << 2 << simferopol << crimea << 2 << 0;
    // The type 1 namesake is only in MDUKR, so from tab 2 the window must go to tab 0 and record
    // 1.
    QTest::newRow("no row in the current tab: the first that has one")
        << "надія" << 2 << 1 << simferopol << crimea << 0 << 1;
    QTest::newRow("a row in the fourth subject only")
        << "фізична" << 0 << 0 << vinnytsia << QStringLiteral("Вінницька область, м.Вінниця") << 3 << 0;
}

void tst_SchoolSearch::landing()
{
    QFETCH(QString, query);
    QFETCH(int, startTab);
    QFETCH(int, downs);
    QFETCH(QString, district);
    QFETCH(QString, caption);
    QFETCH(int, tab);
    QFETCH(int, record);
    m_resources = std::make_unique<DataFixtures::Resources>(fixture());
    open(*m_resources);
    // The tab is chosen before the query, since the landing depends on which tab is current when
    // Enter is pressed.
    m_form->pcGrid()->setCurrentIndex(startTab);

    type(query);
    // The focus widget is asked for at each press because the first Down moves the focus from the
    // field into the list: with two presses the field gets the first, the list the second.
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    TerritoryTree& tree = *m_form->tlRegions();
    QVERIFY(tree.focusedNode());
    QCOMPARE(tree.focusedNode()->id, district);
    // Only the school's region was opened.
    for (const TerritoryNode* region : tree.nodes().topLevel().front()->children)
        QCOMPARE(tree.isNodeExpanded(region), region->isAncestorOf(tree.focusedNode()));
    QCOMPARE(m_form->gb()->title(), caption);
    QCOMPARE(m_form->grid(tab)->band0Caption(), QStringLiteral("Навчальний заклад"));
    QCOMPARE(m_form->pcGrid()->currentIndex(), tab);
    GridView& view = m_form->grid(tab)->view();
    // Checked before row() is called below, as a grid without a focused row gives a negative
    // number.
    QVERIFY(view.focusedRow() >= 0);
    // Compares the record in the table, not the row on screen: the grid's own order may place the
    // school elsewhere.
    QCOMPARE(view.controller().row(view.focusedRow()).record, record);
    // The keyboard ends up in the grid on the school's row, so the arrow keys go on from there.
    QCOMPARE(QApplication::focusWidget(), &view);
    QVERIFY(!search().isListShown());
}

void tst_SchoolSearch::doubleClickLands()
{
    m_resources = std::make_unique<DataFixtures::Resources>(fixture());
    open(*m_resources);
    type(QStringLiteral("надія"));
    QListView* list = search().list();
    // visualRect() is in the viewport's coordinates, so the clicks go to the viewport and not to
    // the list itself. Row 2 is the lyceum of type 9.
    const QPoint at = list->visualRect(search().matches().index(2)).center();
    // A double-click comes after the press and release of its first click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(search().isListShown());  // one click only moves in the list
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(m_form->tlRegions()->focusedNode()->id, QStringLiteral("0110100000"));
    GridView& view = m_form->grid(0)->view();
    // The window starts on tab 0, where this lyceum is record 2, so the tab need not change.
    QCOMPARE(view.controller().row(view.focusedRow()).record, 2);
}

void tst_SchoolSearch::findKeyAndEscape()
{
    m_resources = std::make_unique<DataFixtures::Resources>(fixture());
    open(*m_resources);
    GridView& view = m_form->grid(0)->view();
    // The search is entered from the grid, so that Escape has a definite widget to give the focus
    // back to.
    view.setFocus();
    QCOMPARE(QApplication::focusWidget(), &view);

    QTest::keyClick(&view, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), search().field());
    typeText(search().field(), QStringLiteral("ліцей"));
    QVERIFY(search().isListShown());
    // Row 0 is current while the focus is still in the field, so the first Down goes to row 1 as
    // it enters the list. "ліцей" finds three schools here, so there is a row to move to.
    QTest::keyClick(search().field(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), search().list());
    QCOMPARE(search().list()->currentIndex().row(), 1);
    // Escape is sent to the list, not the field: from there too it must empty the query, close the
    // list and return to the grid.
    QTest::keyClick(search().list(), Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), &view);
    QVERIFY(search().field()->text().isEmpty());
    QVERIFY(!search().isListShown());
}

void tst_SchoolSearch::screenReaderHearsTheCountAndEachMatch()
{
    m_resources = std::make_unique<DataFixtures::Resources>(fixture());
    open(*m_resources);
    QVERIFY(findAccessible(m_form.get(), QAccessible::EditableText, QStringLiteral("Пошук закладу")));
    type(QStringLiteral("надія"));

    QVERIFY(findAccessible(m_form.get(), QAccessible::StaticText, QStringLiteral("Знайдено 3")));
    // The count is also the list's description, so it is heard on entering the list as well as
    // from the label.
    QAccessibleInterface* list = findAccessible(m_form.get(), QAccessible::List, QStringLiteral("Знайдені заклади"));
    QVERIFY(list);
    QCOMPARE(list->text(QAccessible::Description), QStringLiteral("Знайдено 3"));
    QStringList heard;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* item = list->child(i);
        // Children with another role are passed over, so only the items count as heard.
        if (item->role() == QAccessible::ListItem)
            heard.append(item->text(QAccessible::Name) + QStringLiteral(" / ") + item->text(QAccessible::Description));
    }
    // Each item's description gives district, region and type of school; for the two namesakes the
    // type is the only part that differs.
    QCOMPARE(heard, (QStringList{
                        QStringLiteral("Вінницький ліцей «Надія» / м.Вінниця, Вінницька область, ліцей"),
                        QStringLiteral("Ліцей «Надія» / м.Сімферополь, Автономна Республіка Крим, середня "
                                       "загальноосвітня школа"),
                        QStringLiteral("Ліцей «Надія» / м.Сімферополь, Автономна Республіка Крим, ліцей"),
                    }));
}

void tst_SchoolSearch::newDataSetIsSearchedOnlyOnceIndexed()
{
    m_resources = std::make_unique<DataFixtures::Resources>(fixture());
    open(*m_resources);
    type(QStringLiteral("надія"));
    QCOMPARE(search().matches().total(), 3);

    // Another set loaded into the same tables: the old index answers no more.
    DataFixtures::Resources other = fixture();
    // Takes the place of the four schools of MDUKR; MDMAT and MDPHY stay as in the fixture.
    // "надія" is then found in the new school and in the lyceum that MDMAT still holds.
    other.add(QStringLiteral("MDUKR"),
              DataFixtures::results(8, {school("0510100000", "0500000000", "Вінницька гімназія «Надія»", 8)}));
    DataM->loadAllTables(other);
    type(QStringLiteral("надія"));
    // Checked straight after loading: matches of the old index would point at records that are
    // gone or belong to other schools, so an empty list and the waiting text must show instead.
    QCOMPARE(search().matches().rowCount(), 0);
    QCOMPARE(search().countLabel()->text(), QStringLiteral("Пошук готується..."));
    QVERIFY(m_form->schoolIndex()->waitUntilBuilt(kBuildTimeoutMs));
    // The list answers by itself once the index is built.
    QCOMPARE(listedNames(),
             (QStringList{QStringLiteral("Вінницька гімназія «Надія»"), QStringLiteral("Ліцей «Надія»")}));

    // An explicit rebuild drops the index at once.
    m_form->schoolIndex()->rebuild();
    // index() is null from rebuild() until the build is finished, so code that uses it has to
    // check for null each time.
    QVERIFY(!m_form->schoolIndex()->index());
    QVERIFY(m_form->schoolIndex()->waitUntilBuilt(kBuildTimeoutMs));
    QVERIFY(m_form->schoolIndex()->index());
}

// As the class is declared in this .cpp file, its moc code has to be included after it.
QTEST_MAIN(tst_SchoolSearch)
#include "tst_SchoolSearch.moc"
