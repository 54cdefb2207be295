/*
 * Takes row filters through their whole path: a text is parsed into a tree of groups and
 * conditions, a matcher tries the tree on a table's records, and the tree is printed back as text
 * for display or for a file. A table of seven records, loaded in initTestCase(), serves the
 * matching and drop-down cases, which name rows by record number, 0 to 6. Cells are read through
 * cells(), which ties the shared record source to a table before it makes a reader.
 */
#include "filter/GridFilter.h"
#include "filter/GridFilterMatcher.h"
#include "filter/GridFilterTextForm.h"
#include "filter/GridFilterValueList.h"
#include "GridFixtures.h"
#include "SchoolColumns.h"
#include "source/GridRecordSource.h"
#include "TDataSource.h"
#include "TMemTable.h"

#include <QCollator>
#include <QTest>

using Rows = QList<int>;
using Node = GridFilterNode;
using Op = GridFilterOperator;
using Logic = GridFilterLogic;
Q_DECLARE_METATYPE(GridFilter)

namespace {

using namespace GridFixtures::Keyed;

// `inner` inside `depth` groups, each opened by `open`.
QString nested(int depth, const char* open, const char* inner)
{
    // Gives "NOT (NOT (C > 1))" for a depth of 2 with "NOT (". As many parentheses are closed as
    // opened, so a deep text has nothing wrong with it but its depth.
    return QString::fromUtf8(open).repeated(depth) + QLatin1String(inner) + QString(depth, u')');
}

GridFilter group(Logic logic, std::vector<Node> children)
{
    return GridFilter(Node::group(logic, std::move(children)));
}

}  // namespace

class tst_GridFilter final : public QObject
{
    Q_OBJECT

public:
    tst_GridFilter()
        : m_table(QStringLiteral("mdUKR"), GridFixtures::resultFields()),
          m_types(QStringLiteral("mdSCType"), GridFixtures::typeFields()), m_typeSource(&m_types),
          m_columns(GridFixtures::schoolColumns(&m_typeSource))
    {}

private slots:
    void initTestCase();
    void keeps_data();
    void keeps();
    void parseErrors_data();
    void parseErrors();
    void roundTrip_data();
    void roundTrip();
    void printedForms();
    void columnFilters();
    void dropDownValues_data();
    void dropDownValues();
    void dropDownTextsIgnoreCase();

private:
    GridCellReader cells(const TMemTable& table);
    Rows kept(const GridFilter& filter);

    // Order matters: the type source points to m_types, and m_columns is built from the type
    // source, so both must be constructed before it.
    TMemTable m_table;
    TMemTable m_types;
    TDataSource m_typeSource;
    QList<GridColumn> m_columns;
    GridRecordSource m_source;
    QCollator m_collator{QLocale(QLocale::Ukrainian, QLocale::Ukraine)};
    QLocale m_uk{QLocale::Ukrainian, QLocale::Ukraine};
};

// Loaded once, as no test writes to these two tables. Record 4 has a null name and record 5 an
// empty one, so both kinds of blank are there. The percentages 28.5714, 28.5700 and 28.5750 differ
// only from the third place on, which the decimal cases rely on.
void tst_GridFilter::initTestCase()
{
    GridFixtures::load(m_table, {
                                    {"Ліцей №1", 9, 120, {285714}},
                                    {"ліцей №2", 9, 45, {285700}},
                                    {"Гімназія ім. Шевченка", 8, 51, {285750}},
                                    {"СЗШ №5", 1, 50, {0}},
                                    {nullptr, 3, 10, {1000000}},
                                    {"", 99, 7, {123450}},  // no such type: the type shows blank
                                    {"Ґрунтівська школа", 10, 30, {50}},
                                });
    m_table.Open();
    GridFixtures::loadTypes(m_types, GridFixtures::someTypes());
    m_types.Open();
    // The expected rows rest on this: names that differ only in case count as equal.
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

GridCellReader tst_GridFilter::cells(const TMemTable& table)
{
    m_source.resolve(&table, m_columns);
    return GridCellReader(m_source, m_collator, m_uk);
}

// Tries the records in table order, so the result is in order of record number and can be compared
// directly. No controller or sorting takes part.
Rows tst_GridFilter::kept(const GridFilter& filter)
{
    const GridFilterMatcher matcher(filter, cells(m_table));
    Rows rows;
    for (int r = 0; r < m_table.recordCount(); ++r) {
        if (matcher.accepts(r))
            rows << r;
    }
    return rows;
}

// Columns can be named by caption ("Назва") or by field name ("C1Per"), and a caption with spaces
// needs quotes. Values are read with the Ukrainian locale.
void tst_GridFilter::keeps_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<Rows>("expected");
    // Texts: case ignored, the Ukrainian collation, blanks (null and empty).
    QTest::newRow("text = ignores case") << "Назва = \"ліцей №1\"" << Rows{0};
    // A blank differs from the value, so <> keeps records 4 and 5; the text cases with <, <=, >
    // and >= leave them out.
    QTest::newRow("text <> keeps blanks") << "Назва <> \"ЛІЦЕЙ №1\"" << Rows{1, 2, 3, 4, 5, 6};
    QTest::newRow("text < by collation, ґ before д") << "Назва < Д" << Rows{2, 6};
    QTest::newRow("text >= equal but for case") << "Назва >= \"Ліцей №2\"" << Rows{1, 3};
    QTest::newRow("text <= ") << "Назва <= \"ліцей №1\"" << Rows{0, 2, 6};
    QTest::newRow("text > ") << "Назва > \"ліцей №1\"" << Rows{1, 3};
    QTest::newRow("like %") << "Назва like ЛІЦЕЙ%" << Rows{0, 1};
    // "_" stands for exactly one character: the names that end in "№1", "№2" and "№5" all match.
    QTest::newRow("like _ at the end") << "Назва like %№_" << Rows{0, 1, 3};
    QTest::newRow("like _ at the start") << "Назва like _іцей%1" << Rows{0};
    // The pattern has to cover the whole text, so "ліцей" does not match "ліцей №2".
    QTest::newRow("like with no wildcard is the whole text") << "Назва like ліцей" << Rows{};
    QTest::newRow("like %% inside") << "Назва like %ім%ка" << Rows{2};
    QTest::newRow("not like keeps blanks") << "Назва not like %№%" << Rows{2, 4, 5, 6};
    QTest::newRow("is blank: null and empty") << "Назва is blank" << Rows{4, 5};
    QTest::newRow("is not blank") << "Назва is not blank" << Rows{0, 1, 2, 3, 6};
    // The lookup column by the name it shows.
    QTest::newRow("lookup = by name") << "Тип = ЛІЦЕЙ" << Rows{0, 1};
    // Record 6 has type number 10, above the 9 of "ліцей", yet stays because "колегіум" sorts
    // before it. Record 3 has number 1 and drops out, as "середня…" sorts after.
    QTest::newRow("lookup < by name, not number") << "Тип < ліцей" << Rows{2, 6};
    QTest::newRow("lookup like") << "Тип like %школа" << Rows{3, 4};
    QTest::newRow("lookup without a text is blank") << "Тип is blank" << Rows{5};
    // Integers by value.
    QTest::newRow("integer >") << "\"взяли участь\" > 50" << Rows{0, 2};
    // The value is not cut to 50 for an integer column: record 3 with 50 stays out, record 2 with
    // 51 is in.
    QTest::newRow("integer >= a decimal") << "\"взяли участь\" >= 50,5" << Rows{0, 2};
    QTest::newRow("integer =") << "\"взяли участь\" = 50" << Rows{3};
    QTest::newRow("integer <=") << "\"взяли участь\" <= 10" << Rows{4, 5};
    QTest::newRow("integer <") << "\"взяли участь\" < 10" << Rows{5};
    QTest::newRow("integer <>") << "\"взяли участь\" <> 50" << Rows{0, 1, 2, 4, 5, 6};
    QTest::newRow("integer like the shown text") << "\"взяли участь\" like 5%" << Rows{2, 3};
    // Decimals: = and <> to the places written, the others exactly.
    QTest::newRow("decimal = two places") << "\"від 100 до 123.5\" = 28,57" << Rows{0, 1};
    QTest::newRow("decimal = with a point") << "C1Per = 28.57" << Rows{0, 1};
    QTest::newRow("decimal = four places") << "C1Per = 28,5714" << Rows{0};
    // The cell is rounded to the places written in the filter and then compared: 28.5714, 28.5700
    // and 28.5750 all become 28.6. With two places the last becomes 28.58 and no longer equals
    // 28,57.
    QTest::newRow("decimal = one place") << "C1Per = 28,6" << Rows{0, 1, 2};
    QTest::newRow("decimal = half rounds away from zero") << "C1Per = 0,01" << Rows{6};
    // Written without decimals, 0 also matches record 6, whose 0.0050 rounds to 0.
    QTest::newRow("decimal = whole") << "C1Per = 0" << Rows{3, 6};
    QTest::newRow("decimal <> two places") << "C1Per <> 28,57" << Rows{2, 3, 4, 5, 6};
    // Ordering does not round: record 0 holds 28.5714, so it meets both "= 28,57" and "> 28,57".
    // Record 1 holds 28.5700 exactly and is not greater.
    QTest::newRow("decimal > exact") << "C1Per > 28,57" << Rows{0, 2, 4};
    QTest::newRow("decimal >= exact") << "C1Per >= 28,5714" << Rows{0, 2, 4};
    QTest::newRow("decimal < exact") << "C1Per < 28,5700" << Rows{3, 5, 6};
    QTest::newRow("decimal like the shown text") << "C1Per like 28,5_" << Rows{0, 1, 2};
    // Groups.
    QTest::newRow("AND") << "Тип = ліцей AND \"взяли участь\" > 50" << Rows{0};
    QTest::newRow("OR") << "Тип = ліцей OR \"взяли участь\" > 50" << Rows{0, 1, 2};
    QTest::newRow("NOT OR") << "NOT (Тип = ліцей OR \"взяли участь\" > 50)" << Rows{3, 4, 5, 6};
    QTest::newRow("NOT AND") << "NOT (Тип = ліцей AND \"взяли участь\" > 50)" << Rows{1, 2, 3, 4, 5, 6};
    // Read as гімназія OR (ліцей AND C > 100), so record 2 comes in with just 51 participants. The
    // parentheses in the next row shut it out.
    QTest::newRow("AND binds first") << "Тип = гімназія OR Тип = ліцей AND C > 100" << Rows{0, 2};
    QTest::newRow("parentheses") << "(Тип = гімназія OR Тип = ліцей) AND C > 100" << Rows{0};
    // C > 5 holds for all seven. In the NOT group, names starting with "ліцей" take out 0 and 1,
    // and the inner NOT takes out the records whose percentage does not round to 0, which leaves 3
    // and 6.
    QTest::newRow("nested NOT") << "C > 5 AND NOT (Назва like ліцей% OR NOT (C1Per = 0))" << Rows{3, 6};
    QTest::newRow("keywords in any case") << "тип = ліцей and not (c > 50)" << Rows{1};
    QTest::newRow("no condition keeps everything") << "" << Rows{0, 1, 2, 3, 4, 5, 6};
    // If the empty group counted as true, the OR would let in all seven records.
    QTest::newRow("an empty group is left out") << "C > 100 OR ()" << Rows{0};
    QTest::newRow("groups nested to the limit") << nested(GridFilterTextForm::kMaxNesting, "(", "C > 100") << Rows{0};
    QTest::newRow("NOT groups nested to the limit")  // each NOT turns the rows round
        << nested(GridFilterTextForm::kMaxNesting, "NOT (", "C > 100")
        << (GridFilterTextForm::kMaxNesting % 2 == 0 ? Rows{0} : Rows{1, 2, 3, 4, 5, 6});
}

void tst_GridFilter::keeps()
{
    QFETCH(QString, filter);
    QFETCH(Rows, expected);
    const GridFilterTextForm::ParseResult parsed = GridFilterTextForm::parse(filter, m_columns, m_uk);
    // Comes before the filter is dereferenced, as a failed parse leaves none, and puts the
    // parser's message in the test report.
    QVERIFY2(parsed.filter, qPrintable(parsed.error));
    QCOMPARE(kept(*parsed.filter), expected);
}

// The error column may hold just a part of the message. Positions count characters from 1: in
// "Назва = AND" the name, the sign and their spaces take 8, so the keyword is at 9.
void tst_GridFilter::parseErrors_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("error");
    QTest::newRow("no operator") << "Назва"
                                 << "operator expected at the end";
    QTest::newRow("no value") << "Назва ="
                              << "value expected at the end";
    QTest::newRow("keyword as a value") << "Назва = AND"
                                        << "value expected at character 9";
    QTest::newRow("unknown column") << "Школа = 1"
                                    << "unknown column Школа at character 1";
    QTest::newRow("hidden key by field") << "ID = 1"
                                         << "column ID cannot be filtered";
    QTest::newRow("not a number") << "C > п'ять"
                                  << "invalid value п'ять for column C at character 5";
    QTest::newRow("group separator") << "C > \"1 234\""
                                     << "invalid value \"1 234\"";
    QTest::newRow("five decimals") << "C1Per = 28,57141"
                                   << "invalid value";
    // Blanks are asked for with "is blank"; an empty quoted text is not taken as a value.
    QTest::newRow("empty value") << "Назва = \"\""
                                 << "invalid value \"\"";
    QTest::newRow("unclosed quote") << "Назва = \"ліцей"
                                    << "unclosed quote at character 9";
    QTest::newRow("unclosed group") << "(Назва = a"
                                    << "\")\" expected at the end";
    QTest::newRow("NOT without a group") << "NOT Назва = a"
                                         << "\"(\" expected after NOT at character 5";
    QTest::newRow("two values") << "Назва = a b"
                                << "AND or OR expected at character 11";
    QTest::newRow("is without blank") << "Назва is"
                                      << "\"blank\" expected at the end";
    // The position is that of "not", since "not" without "like" after it is no operator.
    QTest::newRow("not without like") << "Назва not ліцей"
                                      << "operator expected at character 7";
    QTest::newRow("dangling AND") << "Назва = a AND"
                                  << "column name expected at the end";
    QTest::newRow("stray parenthesis") << "Назва = a)"
                                       << "AND or OR expected at character 10";
    // With one character for each group, the first parenthesis over the limit is number
    // kMaxNesting + 1, which is also its position.
    QTest::newRow("groups nested too deep") << nested(GridFilterTextForm::kMaxNesting + 1, "(", "C > 1")
                                            << QStringLiteral("groups nested deeper than %1 levels at character %2")
                                                   .arg(GridFilterTextForm::kMaxNesting)
                                                   .arg(GridFilterTextForm::kMaxNesting + 1);
    QTest::newRow("10,000 parentheses") << nested(10000, "(", "C > 1") << "groups nested deeper than";
    QTest::newRow("10,000 NOT groups") << nested(10000, "NOT (", "C > 1") << "groups nested deeper than";
    // None of the groups is closed, yet the depth error is the one reported: the parser stops at
    // the limit and does not read on to the end.
    QTest::newRow("10,000 unclosed parentheses") << QString(10000, u'(') << "groups nested deeper than";
    // The user's text is quoted as written, never substituted into.
    QTest::newRow("a value holding %1") << "C = \"%1\""
                                        << "invalid value %1 for column C at character 5";
    QTest::newRow("a column holding %2") << "\"%2%1\" = 5"
                                         << "unknown column %2%1 at character 1";
    // No name holds a control character: refused wherever it stands.
    QTest::newRow("NUL") << QStringLiteral("Назва = a") + QChar(0) + QStringLiteral("b")
                         << "control character U+0000 at character 10";
    QTest::newRow("U+0001") << QStringLiteral("Назва = \"\u0001\"") << "control character U+0001 at character 10";
    QTest::newRow("ESC") << QStringLiteral("Назва = \x1b[31m") << "control character U+001B at character 9";
    QTest::newRow("right-to-left override")
        << QStringLiteral("Назва = \"\u202Eйецil\"") << "control character U+202E at character 10";
    QTest::newRow("line break in a value")
        << QStringLiteral("Назва = \"a\nb\"") << "control character U+000A at character 11";
    QTest::newRow("line break between conditions")
        << QStringLiteral("C > 5\nAND C < 9") << "control character U+000A at character 6";
    // A tab counts as a control character, not as a space between words.
    QTest::newRow("tab") << QStringLiteral("C >\t5") << "control character U+0009 at character 4";
    // A lookup column by hand: a value must name one of its entries.
    QTest::newRow("lookup = a type's number") << "ScTypeID = 9"
                                              << "value 9 is none of column ScTypeID's names (середня "
                                                 "загальноосвітня школа, спеціалізована школа, гімназія, ліцей, "
                                                 "колегіум) at character 12";
    // A misspelt name under <> would differ from all the cells and keep all the rows; it is
    // refused instead of passing as a condition without effect.
    QTest::newRow("lookup <> a name it lacks") << "Тип <> ліцеї"
                                               << "value ліцеї is none of column Тип's names";
}

void tst_GridFilter::parseErrors()
{
    QFETCH(QString, filter);
    QFETCH(QString, error);
    const GridFilterTextForm::ParseResult parsed = GridFilterTextForm::parse(filter, m_columns, m_uk);
    QVERIFY(!parsed.filter);
    QVERIFY2(parsed.error.contains(error), qPrintable(parsed.error));
}

void tst_GridFilter::roundTrip_data()
{
    QTest::addColumn<GridFilter>("filter");
    const Node lyceum = Node::condition(Type, Op::Equal, QStringLiteral("ліцей"));
    const Node many = Node::condition(Participants, Op::Greater, QStringLiteral("50"));
    const Node share = Node::condition(FirstPercent, Op::Equal, QStringLiteral("28.57"));
    const Node blank = Node::condition(Name, Op::Blank);
    const Node quoted = Node::condition(Name, Op::Like, QStringLiteral("%\"Надія\" (м. Київ)%"));
    // Printed bare, this value would be read back as the keyword AND, so it has to come out in
    // quotes.
    const Node keyword = Node::condition(Name, Op::NotEqual, QStringLiteral("and"));
    QTest::newRow("one condition") << GridFilter(lyceum);
    QTest::newRow("AND") << group(Logic::And, {lyceum, many, share});
    QTest::newRow("OR root") << group(Logic::Or, {lyceum, blank});
    QTest::newRow("quotes, spaces and parentheses") << group(Logic::And, {quoted, keyword});
    QTest::newRow("nested groups") << group(
        Logic::Or, {Node::group(Logic::And, {lyceum, many}), Node::group(Logic::NotOr, {share, blank})});
    QTest::newRow("negated root") << group(Logic::NotAnd, {lyceum, many});
    QTest::newRow("one-item OR group") << group(Logic::And, {many, Node::group(Logic::Or, {blank})});
    QTest::newRow("root holding one group") << group(Logic::And, {Node::group(Logic::NotOr, {lyceum, blank})});
    // The empty groups hold no condition. roundTrip() compares with canonical(), so they need not
    // come back as built.
    QTest::newRow("empty groups") << group(Logic::And, {Node::group(Logic::Or), many, Node::group(Logic::NotAnd)});
    QTest::newRow("deep") << group(Logic::And, {Node::group(Logic::NotAnd, {Node::group(Logic::Or, {lyceum, share}),
                                                                            Node::group(Logic::NotOr, {many})})});
    QTest::newRow("empty") << GridFilter();
}

void tst_GridFilter::roundTrip()
{
    QFETCH(GridFilter, filter);
    // The two locales write the percentage as "28,57" and "28.57", and each text is parsed with
    // the locale that printed it.
    for (const QLocale& locale : {m_uk, QLocale::c()}) {
        const QString shown = GridFilterTextForm::forDisplay(filter, m_columns, locale);
        const GridFilterTextForm::ParseResult fromShown = GridFilterTextForm::parse(shown, m_columns, locale);
        QVERIFY2(fromShown.filter, qPrintable(shown + QStringLiteral(": ") + fromShown.error));
        QCOMPARE(*fromShown.filter, filter.canonical());
    }
    // The file form takes no locale: it has field names and a decimal point, and must still parse
    // under the Ukrainian locale.
    const QString file = GridFilterTextForm::forFile(filter, m_columns);
    const GridFilterTextForm::ParseResult fromFile = GridFilterTextForm::parse(file, m_columns, m_uk);
    QVERIFY2(fromFile.filter, qPrintable(file + QStringLiteral(": ") + fromFile.error));
    QCOMPARE(*fromFile.filter, filter.canonical());
}

void tst_GridFilter::printedForms()
{
    const GridFilter filter = group(
        Logic::And, {Node::condition(Type, Op::Equal, QStringLiteral("ліцей")),
                     Node::condition(Participants, Op::Greater, QStringLiteral("50")),
                     Node::group(Logic::NotOr, {Node::condition(FirstPercent, Op::LessOrEqual, QStringLiteral("28.57")),
                                                Node::condition(Name, Op::NotBlank)})});
    // Captions with spaces are printed in quotes, a plain word such as ліцей without them. The
    // file form below has the field names instead, which need no quotes here.
    QCOMPARE(
        GridFilterTextForm::forDisplay(filter, m_columns, m_uk),
        QStringLiteral(
            "Тип = ліцей AND \"взяли участь\" > 50 AND NOT (\"від 100 до 123.5\" <= 28,57 OR Назва is not blank)"));
    QCOMPARE(GridFilterTextForm::forFile(filter, m_columns),
             QStringLiteral("ScTypeID = ліцей AND C > 50 AND NOT (C1Per <= 28.57 OR SCName is not blank)"));
    // A quote inside the text is doubled, so a"b becomes "a""b".
    QCOMPARE(GridFilterTextForm::quoted(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    // A keyword gets quotes in any mix of case, as the parser ignores case in keywords.
    QCOMPARE(GridFilterTextForm::quoted(QStringLiteral("Like")), QStringLiteral("\"Like\""));
}

void tst_GridFilter::columnFilters()
{
    // Dereferences the result without a check, so it must be given texts that parse.
    const auto parse = [this](const char* text) {
        return *GridFilterTextForm::parse(QString::fromUtf8(text), m_columns, m_uk).filter;
    };
    const auto text = [this](const GridFilter& f) { return GridFilterTextForm::forDisplay(f, m_columns, m_uk); };

    GridFilter filter = parse("C > 5 AND (Тип = ліцей OR Тип = гімназія)");
    QVERIFY(filter.filtersColumn(Type));
    QVERIFY(!filter.filtersColumn(Name));
    // The OR group holds conditions on Type alone, so it is the column's own item under the root
    // AND and comes back whole.
    QCOMPARE(text(GridFilter(*filter.columnFilter(Type))), QStringLiteral("Тип = ліцей OR Тип = гімназія"));

    // The drop-down replaces the column's own item and keeps the others.
    filter.setColumnFilter(Type, Node::condition(Type, Op::Equal, QStringLiteral("колегіум")));
    QCOMPARE(text(filter), QStringLiteral("\"взяли участь\" > 5 AND Тип = колегіум"));

    // A column mixed with others in one group has no item of its own, and
    // "(Всі)" takes its conditions out of that group too.
    filter = parse("C > 5 OR Тип = ліцей");
    QVERIFY(!filter.columnFilter(Type));
    filter.setColumnFilter(Type, Node::condition(Type, Op::Blank));
    // The mixed OR group loses its Type condition and the new one is joined to what is left with
    // AND, so the filter now holds two conditions that must both be met.
    QCOMPARE(text(filter), QStringLiteral("\"взяли участь\" > 5 AND Тип is blank"));
    filter.clearColumn(Type);
    QCOMPARE(text(filter), QStringLiteral("\"взяли участь\" > 5"));
    filter.clearColumn(Participants);
    // With its last condition gone the filter is empty and, as the next check shows, keeps all the
    // records.
    QVERIFY(filter.isEmpty());
    QCOMPARE(kept(filter), Rows({0, 1, 2, 3, 4, 5, 6}));
}

// `records` limits the rows the list is drawn from: records 0, 1 and 3 hold 28.5714, 28.5700 and
// 0, which make two entries. Column numbers are cast with int() because QTest wants the data to
// have the very type given to addColumn.
void tst_GridFilter::dropDownValues_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Rows>("records");
    QTest::addColumn<QStringList>("expected");
    const Rows all{0, 1, 2, 3, 4, 5, 6};
    // One entry per shown text: 28.5714 and 28.5700 both show 28,57.
    QTest::newRow("percentages") << int(FirstPercent) << all
                                 << QStringList{"0,00", "0,01", "12,35", "28,57", "28,58", "100,00"};
    QTest::newRow("percentages of some rows") << int(FirstPercent) << Rows{0, 1, 3} << QStringList{"0,00", "28,57"};
    // Sorted as text, "120" would come before "30" and "7" would be last.
    QTest::newRow("integers by value") << int(Participants) << all
                                       << QStringList{"7", "10", "30", "45", "50", "51", "120"};
    QTest::newRow("names by collation, blanks left out")
        << int(Name) << all
        << QStringList{"Гімназія ім. Шевченка", "Ґрунтівська школа", "Ліцей №1", "ліцей №2", "СЗШ №5"};
    QTest::newRow("types by name") << int(Type) << all
                                   << QStringList{"гімназія", "колегіум", "ліцей", "середня загальноосвітня школа",
                                                  "спеціалізована школа"};
    QTest::newRow("no records") << int(Name) << Rows{} << QStringList{};
}

void tst_GridFilter::dropDownValues()
{
    QFETCH(int, column);
    QFETCH(Rows, records);
    QFETCH(QStringList, expected);
    const std::vector<int> list(records.begin(), records.end());
    QCOMPARE(GridFilterValueList::values(cells(m_table), column, list), expected);
}

void tst_GridFilter::dropDownTextsIgnoreCase()
{
    TMemTable table(QStringLiteral("mdUKR"), GridFixtures::resultFields());
    GridFixtures::load(table, {{"Ліцей", 9}, {"абетка", 9}, {"ЛІЦЕЙ", 9}, {"ліцей", 9}, {"Абетка", 9}});
    table.Open();
    const GridCellReader reader = cells(table);
    // One entry stands for all spellings and is shown as first met: "Ліцей" is record 0, "абетка"
    // record 1.
    QCOMPARE(GridFilterValueList::values(reader, Name, table.visibleRecords()), QStringList({"абетка", "Ліцей"}));
    // Picking an entry keeps every row that shows it, whatever its case.
    const GridFilterMatcher matcher(GridFilter(Node::condition(Name, Op::Equal, QStringLiteral("Ліцей"))), reader);
    Rows rows;
    for (int r = 0; r < table.recordCount(); ++r) {
        if (matcher.accepts(r))
            rows << r;
    }
    QCOMPARE(rows, Rows({0, 2, 3}));
}

QTEST_GUILESS_MAIN(tst_GridFilter)
#include "tst_GridFilter.moc"
