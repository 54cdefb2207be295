/*
 * Drives a real SubjectGrid, mostly through its GridView and the view's data controller, and
 * compares what comes out with fixed expectations: column layout, number formats, sorting,
 * grouping, widths, colours and accessible text. One set of in-memory tables, data sources and
 * styles is filled once and shared by the tests, while each test builds its own grid and binds it
 * to a source when it needs rows. Expectations use two numberings: a column is an index in the
 * SubjectGrid enumeration, hidden keys included, and a section is a position in the view, where
 * keys have no place. Tests that depend on geometry show the grid and wait for its window before
 * they measure or click.
 */
#include "core/BgrColor.h"
#include "GridFixtures.h"
#include "GridFonts.h"
#include "SubjectGrid.h"
#include "TDataSource.h"
#include "texts/GridTextRegistry.h"
#include "TMemTable.h"
#include "TStyleRepository.h"
#include "view/GridHeaderView.h"
#include "view/GridPopupMenu.h"
#include "view/GridView.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

// Qt Test runs the private slots as test functions, in the order they are declared, and a slot
// ending in _data supplies the rows for the slot of the same name. initTestCase is the exception:
// the framework calls it once, ahead of the others. Grids are locals or children of a local
// window, so they are gone before the shared members they point to.
class tst_SubjectGrid final : public QObject
{
    Q_OBJECT

public:
    tst_SubjectGrid()
        : m_types(QStringLiteral("mdSCType"), GridFixtures::typeFields()),
          m_schools(QStringLiteral("mdUKR"), GridFixtures::resultFields()),
          m_districts(QStringLiteral("mdUKR_A"), GridFixtures::resultFields()), m_typeSource(&m_types),
          m_schoolSource(&m_schools), m_districtSource(&m_districts), m_styles(TStyleRepository::standard())
    {}

private slots:
    void initTestCase();
    void columnsAndBands();
    void nameGroupable_data();
    void nameGroupable();
    void formats_data();
    void formats();
    void typeShowsAndSortsByName();
    void columnWidths_data();
    void columnWidths();
    void band0CaptionBindRebindDetach();
    void viewBuiltLateTakesWhatTheGridWasGiven_data();
    void viewBuiltLateTakesWhatTheGridWasGiven();
    void cellStyles_data();
    void cellStyles();
    void keysStayOutOfTheAccessibleTable();

private:
    // Kept out of the slots section, so Qt Test does not take it for a test.
    int rowOf(const SubjectGrid& grid, const QString& name) const;

    // Declaration order matters here: members are constructed from top to bottom, so the tables
    // exist before the sources that are given their addresses, and on destruction the sources go
    // before the tables.
    TMemTable m_types;
    TMemTable m_schools;
    TMemTable m_districts;
    TDataSource m_typeSource;
    TDataSource m_schoolSource;
    TDataSource m_districtSource;
    TStyleRepository m_styles;
};

// Sets up the state the other tests rely on. The default locale reaches only QLocale objects
// constructed after the call, so it is set before any grid exists; without it the decimal commas
// expected in formats() would depend on the machine.
void tst_SubjectGrid::initTestCase()
{
    // The user's separator is the comma of a Ukrainian locale.
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    GridFonts::install();
    GridFixtures::loadTypes(m_types, GridFixtures::someTypes());
    // A row holds the name, the type number, the number of participants and up to ten percentages,
    // which are given in ten-thousandths: 285714 stands for 28.5714 and shows as "28,57". 123450
    // and 123449 sit on either side of a rounding step, and 999999 has to round up to "100,00".
    GridFixtures::load(m_schools, {
                                      {"Ліцей №1", 9, 1258, {0, 1000000, 285714, 123450, 123449, 50, 0, 0, 0, 999999}},
                                      {"гімназія «Світоч»", 8, 31, {}},
                                      {"Середня школа №2", 1, 7, {}},
                                      {"Спеціалізована школа", 3, 12, {}},
                                  });
    // Two rows with the same name and different types, so a name alone does not identify a row in
    // this table.
    GridFixtures::load(m_districts, {{"Білоцерківський район", 1, 400, {}}, {"Білоцерківський район", 9, 80, {}}});
}

// Scans the rows in their present display order and compares the shown name exactly, case
// included. The result is a position in that order, good only until the grid is sorted, grouped or
// bound again. With duplicate names the first match wins; -1 means no match.
int tst_SubjectGrid::rowOf(const SubjectGrid& grid, const QString& name) const
{
    const GridDataController& c = grid.view().controller();
    for (int r = 0; r < c.rowCount(); ++r) {
        if (c.displayText(r, SubjectGrid::SCName) == name)
            return r;
    }
    return -1;
}

// Checks the fixed make-up of the grid with no result source bound, so columns, bands and styles
// have to be in place before any data arrives.
void tst_SubjectGrid::columnsAndBands()
{
    SubjectGrid grid(m_styles, &m_typeSource, true);
    const GridDataController& c = grid.view().controller();
    QCOMPARE(c.columnCount(), int(SubjectGrid::NB_COLUMNS));
    QCOMPARE(c.keyField(), QStringLiteral("RecId"));
    QStringList captions;
    QStringList fields;
    int minimums = 0;
    // The loop depends on the enumeration keeping the hidden keys in front of SCName: whatever
    // index lies below it must be a key, and whatever lies at or above it must be visible. A key
    // added further down would fail here.
    for (int i = 0; i < c.columnCount(); ++i) {
        const GridColumn& col = c.column(i);
        QCOMPARE(col.hiddenKey, i < SubjectGrid::SCName);
        QCOMPARE(grid.view().sectionOfColumn(i) < 0, col.hiddenKey);  // keys are not even in the model
        QCOMPARE(col.resizable, i == SubjectGrid::SCName);            // only "Назва"
        QCOMPARE(col.headerAlignment, Qt::Alignment(Qt::AlignCenter));
        if (col.hiddenKey)
            continue;
        // Reached by visible columns alone, so the captions and the sum of minimums below leave
        // the keys out.
        captions << col.caption;
        fields << col.fieldName;
        minimums += col.minWidth;
    }
    QCOMPARE(fields.first(), QStringLiteral("SCName"));
    QCOMPARE(captions, QStringList({QStringLiteral("Назва"), QStringLiteral("Тип"), QStringLiteral("взяли участь"),
                                    QStringLiteral("від 100 до 123.5"), QStringLiteral("від 124 до 135.5"),
                                    QStringLiteral("від 136 до 150"), QStringLiteral("від 150.5 до 161.5"),
                                    QStringLiteral("від 162 до 172.5"), QStringLiteral("від 173 до 183"),
                                    QStringLiteral("від 183.5 до 190"), QStringLiteral("від 190.5 до 195"),
                                    QStringLiteral("від 195.5 до 199.5"), QStringLiteral("200")}));
    // The sum over the 13 visible columns. columnWidths() uses the same 1080 as the point where a
    // scroll bar appears, so a changed minimum width has to be carried over there.
    QCOMPARE(minimums, 1080);
    // The mask drops the vertical flags, which would otherwise make the comparison fail for a
    // column that also sets a vertical alignment.
    QCOMPARE(c.column(SubjectGrid::SCName).alignment & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(c.column(SubjectGrid::ScTypeID).alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QVERIFY(c.column(SubjectGrid::ScTypeID).lookup.has_value());
    QCOMPARE(c.column(SubjectGrid::C10Per).band, int(SubjectGrid::PercentagesBand));
    QCOMPARE(c.column(SubjectGrid::C).band, int(SubjectGrid::TotalBand));
    // "взяли участь" is bold.
    QVERIFY(c.column(SubjectGrid::C).style.font && c.column(SubjectGrid::C).style.font->bold());
    QVERIFY(!c.column(SubjectGrid::C1Per).style.font);

    QCOMPARE(c.bands().size(), int(SubjectGrid::NB_BANDS));
    QCOMPARE(grid.band0Caption(), QStringLiteral("Навчальний заклад"));
    QCOMPARE(c.bands()[SubjectGrid::TotalBand].caption, QStringLiteral("Всього"));
    QCOMPARE(c.bands()[SubjectGrid::PercentagesBand].caption,
             QStringLiteral("% абітурієнтів, які отримали відповідний результат за шкалою 100-200 балів"));
    // Headers in the header style, rows in the repository's styles.
    QCOMPARE(grid.view().bandedHeader().headerStyle().textColor, m_styles.sHeaderGrid.textColor);
    QCOMPARE(grid.view().styles().focused.background, m_styles.sSelect.background);
    QCOMPARE(grid.view().styles().gridLines, QColor(0x00, 0x80, 0x80));
    QCOMPARE(grid.view().incrementalSearchColumn(), int(SubjectGrid::SCName));
    QCOMPARE(grid.view().editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(grid.view().selectionBehavior(), QAbstractItemView::SelectRows);
}

void tst_SubjectGrid::nameGroupable_data()
{
    QTest::addColumn<bool>("nameGroupable");
    QTest::newRow("first subject") << false;
    QTest::newRow("other subjects") << true;
}

// Tests the flag and its effect separately: first what the columns report, then what groupBy()
// does with it. Binding comes before groupBy() because row(0) needs data. After a refusal row 0 is
// still an ordinary row; after a success it is a group heading whose text starts with the column
// caption.
void tst_SubjectGrid::nameGroupable()
{
    QFETCH(bool, nameGroupable);
    SubjectGrid grid(m_styles, &m_typeSource, nameGroupable);
    GridDataController& c = grid.view().controller();
    QCOMPARE(c.column(SubjectGrid::SCName).groupable, nameGroupable);
    QVERIFY(c.column(SubjectGrid::ScTypeID).groupable);
    QVERIFY(c.column(SubjectGrid::C5Per).groupable);
    QVERIFY(!c.column(SubjectGrid::RecId).groupable);
    // Grouping by name: refused in the first subject's view, by name in the others.
    grid.bind(&m_schoolSource);
    QCOMPARE(c.groupBy(SubjectGrid::SCName), nameGroupable);
    QCOMPARE(c.row(0).kind == GridRowKind::Group, nameGroupable);
    if (nameGroupable)
        QVERIFY(c.groupText(0).startsWith(QStringLiteral("Назва : ")));
}

void tst_SubjectGrid::formats_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    // The enumerators are cast because Qt Test checks the type of each value against its column,
    // and an enumerator is not an int to it. The expected strings are read as UTF-8 into the
    // QString column.
    QTest::newRow("participants, no separator") << int(SubjectGrid::C) << "1258";
    QTest::newRow("zero") << int(SubjectGrid::C1Per) << "0,00";
    QTest::newRow("hundred") << int(SubjectGrid::C2Per) << "100,00";
    QTest::newRow("28.5714") << int(SubjectGrid::C3Per) << "28,57";
    QTest::newRow("third decimal 5") << int(SubjectGrid::C4Per) << "12,35";
    QTest::newRow("just below") << int(SubjectGrid::C5Per) << "12,34";
    QTest::newRow("0.005") << int(SubjectGrid::C6Per) << "0,01";
    QTest::newRow("99.9999") << int(SubjectGrid::C10Per) << "100,00";
    QTest::newRow("type by name") << int(SubjectGrid::ScTypeID) << "ліцей";
}

// All the rows look at one school, "Ліцей №1", the one loaded with percentages. The expected text
// must come back from both the display role and the accessible text role, so a format applied to
// just one of them fails.
void tst_SubjectGrid::formats()
{
    QFETCH(int, column);
    QFETCH(QString, expected);
    SubjectGrid grid(m_styles, &m_typeSource, true);
    grid.bind(&m_schoolSource);
    const int row = rowOf(grid, QStringLiteral("Ліцей №1"));
    QVERIFY(row >= 0);
    // The display text is what a screen reader reads.
    const QModelIndex index = grid.view().gridModel().index(row, grid.view().sectionOfColumn(column));
    QCOMPARE(index.data(Qt::DisplayRole).toString(), expected);
    QCOMPARE(index.data(Qt::AccessibleTextRole).toString(), expected);
}

// Sorts by real mouse clicks on the header, so the window must be exposed and laid out before the
// section positions are read.
void tst_SubjectGrid::typeShowsAndSortsByName()
{
    SubjectGrid grid(m_styles, &m_typeSource, true);
    grid.resize(1400, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.bind(&m_schoolSource);
    // At start by name, ascending: г < л < с (case ignored).
    const GridDataController& c = grid.view().controller();
    // This pair shows that case is ignored: compared by character code, the capital Л of "Ліцей"
    // would come before the small г of "гімназія", and the two rows would change places.
    QCOMPARE(c.displayText(0, SubjectGrid::SCName), QStringLiteral("гімназія «Світоч»"));
    QCOMPARE(c.displayText(1, SubjectGrid::SCName), QStringLiteral("Ліцей №1"));

    GridHeaderView& header = grid.view().bandedHeader();
    // The point lies 20 px inside the type section, clear of the border with the resizable name
    // column, and halfway down the caption row, which starts below the band strip.
    const QPoint typeCaption(header.sectionViewportPosition(grid.view().sectionOfColumn(SubjectGrid::ScTypeID)) + 20,
                             header.bandStripHeight() + header.captionHeight() / 2);
    // Mouse events of a scroll area arrive at its viewport, so the click is sent there and not to
    // the header itself.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, Qt::NoModifier, typeCaption);
    QStringList types;
    for (int r = 0; r < c.rowCount(); ++r)
        types << c.displayText(r, SubjectGrid::ScTypeID);
    // гімназія (8), ліцей (9), середня… (1), спеціалізована… (3): by name, not by number.
    QCOMPARE(types,
             QStringList({QStringLiteral("гімназія"), QStringLiteral("ліцей"),
                          QStringLiteral("середня загальноосвітня школа"), QStringLiteral("спеціалізована школа")}));
    // A second click on the same caption reverses the order, which brings the last type to the
    // top.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, Qt::NoModifier, typeCaption);
    QCOMPARE(c.displayText(0, SubjectGrid::ScTypeID), QStringLiteral("спеціалізована школа"));
}

void tst_SubjectGrid::columnWidths_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("narrower than the minimums") << 900;
    QTest::newRow("at 1280 px") << 1280;
    QTest::newRow("wide") << 1900;
}

void tst_SubjectGrid::columnWidths()
{
    QFETCH(int, width);
    SubjectGrid grid(m_styles, &m_typeSource, true);
    grid.resize(width, 500);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.bind(&m_schoolSource);
    // Lets pending layout events run, so that the widths are measured after the columns have been
    // fitted to the viewport.
    QApplication::processEvents();
    GridView& view = grid.view();
    const GridDataController& c = view.controller();
    // The branch below is chosen by the viewport's measured width, not by the width in the data
    // row, because a frame or a scroll bar takes its share of the grid.
    const int available = view.viewport()->width();
    int sum = 0;
    for (int i = SubjectGrid::SCName; i < c.columnCount(); ++i) {
        const int w = view.columnWidth(view.sectionOfColumn(i));
        QVERIFY2(w >= c.column(i).minWidth, qPrintable(c.column(i).caption));
        sum += w;
    }
    for (int i = 0; i < SubjectGrid::SCName; ++i)
        QCOMPARE(view.sectionOfColumn(i), -1);
    if (available < 1080) {
        // The minimums, and a scroll bar for the rest.
        QCOMPARE(sum, 1080);
        QVERIFY(view.horizontalScrollBar()->isVisible());
    } else {
        // The columns fill the width, in proportion to their design widths
        // where the minimums allow.
        QCOMPARE(sum, available);
        QVERIFY(!view.horizontalScrollBar()->isVisible());
        // C1Per serves as the yardstick with its design width of 60. If it measures 90 px the
        // scale is 1.5, and C10Per, designed at 40, should be 60 px, give or take one pixel for
        // rounding.
        const double scale = view.columnWidth(view.sectionOfColumn(SubjectGrid::C1Per)) / 60.0;
        QVERIFY(qAbs(view.columnWidth(view.sectionOfColumn(SubjectGrid::C10Per)) - 40 * scale) <= 1.0);
        // Integer arithmetic: 217000 / 199 gives 1090, so the check starts at 1091 px. From 1080
        // to 1090 px some column may still be held at its minimum, and the name and type columns
        // are not compared with the scale.
        if (available > 1085 * 200 / 199) {
            // Wide enough for every column above its minimum: all in proportion.
            QVERIFY(qAbs(view.columnWidth(view.sectionOfColumn(SubjectGrid::SCName)) - 245 * scale) <= 2.0);
            QVERIFY(qAbs(view.columnWidth(view.sectionOfColumn(SubjectGrid::ScTypeID)) - 200 * scale) <= 2.0);
        }
    }
    // The band over the percentages is as wide as its ten columns.
    const GridHeaderView& header = view.bandedHeader();
    int percentages = 0;
    for (int i = SubjectGrid::C1Per; i <= SubjectGrid::C10Per; ++i)
        percentages += view.columnWidth(view.sectionOfColumn(i));
    // Any section inside a band can be used to ask for the band's rectangle; C5Per is simply one
    // from the middle.
    QCOMPARE(header.bandRect(view.sectionOfColumn(SubjectGrid::C5Per)).width(), percentages);
}

// Follows one grid through its whole life with data: no source, a first source, a second bound
// directly over the first without detach(), and finally detached. The message for missing data
// must be there at both ends and empty while rows are shown.
void tst_SubjectGrid::band0CaptionBindRebindDetach()
{
    SubjectGrid grid(m_styles, &m_typeSource, false);
    const GridView& view = grid.view();
    QCOMPARE(grid.dataSource(), nullptr);
    QCOMPARE(view.emptyDataText(), GridTextRegistry::text(GridText::NoDataToDisplay));

    // The caption is set before the source, so this also checks that bind() leaves it alone.
    grid.setBand0Caption(QStringLiteral("Район/Місто"));
    grid.bind(&m_districtSource);
    QCOMPARE(grid.band0Caption(), QStringLiteral("Район/Місто"));
    // The band's caption reaches assistive tools as the description of the column header, so it is
    // read from the model as well as from the grid.
    QCOMPARE(view.gridModel()
                 .headerData(view.sectionOfColumn(SubjectGrid::SCName), Qt::Horizontal, Qt::AccessibleDescriptionRole)
                 .toString(),
             QStringLiteral("Район/Місто"));
    QCOMPARE(view.controller().rowCount(), 2);
    QVERIFY(view.emptyDataText().isEmpty());
    // One district, one row per school type.
    QCOMPARE(view.controller().displayText(0, SubjectGrid::SCName), QStringLiteral("Білоцерківський район"));
    QCOMPARE(view.controller().displayText(1, SubjectGrid::SCName), QStringLiteral("Білоцерківський район"));

    grid.setBand0Caption(QStringLiteral("Навчальний заклад"));
    grid.bind(&m_schoolSource);
    QCOMPARE(grid.dataSource(), &m_schoolSource);
    QCOMPARE(view.controller().rowCount(), 4);
    QCOMPARE(grid.band0Caption(), QStringLiteral("Навчальний заклад"));

    grid.detach();
    QCOMPARE(grid.dataSource(), nullptr);
    QCOMPARE(view.gridModel().rowCount(), 0);
    QCOMPARE(view.emptyDataText(), GridTextRegistry::text(GridText::NoDataToDisplay));
}

void tst_SubjectGrid::viewBuiltLateTakesWhatTheGridWasGiven_data()
{
    // The two rows are the two ways a view comes into being: through a call to view(), or through
    // the window being shown.
    QTest::addColumn<bool>("byShowing");  // else by asking for the view
    QTest::newRow("asked for") << false;
    QTest::newRow("shown") << true;
}

// The grid is given its code, names, caption and source while it has no view, and the view built
// afterwards must carry them all. Setting them must not build the view by itself, which is why
// hasView() is checked before anything calls view().
void tst_SubjectGrid::viewBuiltLateTakesWhatTheGridWasGiven()
{
    QFETCH(bool, byShowing);
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* grid = new SubjectGrid(m_styles, &m_typeSource, false, &window);
    new QLineEdit(&window);  // made before the view, it still comes after the grid on Tab
    grid->setSubjectCode(QStringLiteral("UKR"));
    grid->setAccessibleName(QStringLiteral("Українська мова та література"));
    grid->setBand0Caption(QStringLiteral("Район/Місто"));
    grid->bind(&m_districtSource);
    QVERIFY(!grid->hasView());
    QCOMPARE(grid->dataSource(), &m_districtSource);
    QCOMPARE(grid->band0Caption(), QStringLiteral("Район/Місто"));

    if (byShowing) {
        window.show();
        // Has to precede the call to view(), which would build the view on demand and hide a
        // failure to build it on showing.
        QVERIFY(grid->hasView());
        QVERIFY(grid->view().isVisible());
    }
    const GridView& view = grid->view();
    // The subject code ends up inside the object names: "UKR" gives "gUKRT" for the view and
    // "gpmUKR" for the popup menu.
    QCOMPARE(view.objectName(), QStringLiteral("gUKRT"));
    QCOMPARE(grid->popupMenu().objectName(), QStringLiteral("gpmUKR"));
    QCOMPARE(view.accessibleName(), QStringLiteral("Українська мова та література"));
    QCOMPARE(view.controller().dataSource(), &m_districtSource);
    QCOMPARE(view.controller().rowCount(), 2);
    QCOMPARE(view.controller().bands().value(SubjectGrid::InstitutionBand).caption, QStringLiteral("Район/Місто"));
    // The view's first stop comes right after the field before the grid.
    QWidget* next = before->nextInFocusChain();
    // Qt adds a new widget at the end of the window's focus chain, so a view built late would land
    // after the second line edit unless it is moved. The loop skips widgets that take no focus and
    // stops at the window, since the chain is circular.
    while (next != &window && next->focusPolicy() == Qt::NoFocus)
        next = next->nextInFocusChain();
    QVERIFY2(grid->isAncestorOf(next), next->metaObject()->className());
}

void tst_SubjectGrid::cellStyles_data()
{
    // The styles of the grid's cells by the numbers they are given as: the
    // colour value (blue-green-red), the font and its size; 0 for the text
    // colour means the window text.
    QTest::addColumn<QString>("layer");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("column");
    QTest::addColumn<quint32>("background");
    QTest::addColumn<quint32>("text");
    QTest::addColumn<bool>("bold");
    // Positions count from 0, so the first, third and fifth rows take the even style. As an
    // example of the colour order, 16644340 is 0xFDF8F4: blue 253, green 248, red 244.
    QTest::newRow("sEven, first row") << "row" << 0 << int(SubjectGrid::SCName) << 16644340u << 0u << false;
    QTest::newRow("sOdd, second row") << "row" << 1 << int(SubjectGrid::C5Per) << 16514041u << 0u << false;
    QTest::newRow("sEven, fifth row") << "row" << 4 << int(SubjectGrid::ScTypeID) << 16644340u << 0u << false;
    QTest::newRow("sTextBold over sEven") << "row" << 2 << int(SubjectGrid::C) << 16644340u << 0u << true;
    QTest::newRow("sTextBold over sOdd") << "row" << 3 << int(SubjectGrid::C) << 16514041u << 0u << true;
    // The focused style is asked for by column alone, so the position is a placeholder of -1. Bold
    // is expected in both focused rows, although the name column is not bold by itself.
    QTest::newRow("sSelect") << "focused" << -1 << int(SubjectGrid::SCName) << 14206379u << 7405568u << true;
    QTest::newRow("sTextBold under sSelect") << "focused" << -1 << int(SubjectGrid::C) << 14206379u << 7405568u << true;
}

// No source is bound: styles are worked out from position and column, so position 4 is valid in a
// grid without rows.
void tst_SubjectGrid::cellStyles()
{
    QFETCH(QString, layer);
    QFETCH(int, position);
    QFETCH(int, column);
    QFETCH(quint32, background);
    QFETCH(quint32, text);
    QFETCH(bool, bold);
    SubjectGrid grid(m_styles, &m_typeSource, true);
    const GridView& view = grid.view();
    const GridCellStyle style =
        layer == QLatin1String("focused") ? view.focusedCellStyle(column) : view.cellStyle(position, column);
    QCOMPARE(style.background, QColor(BgrColor::fromBgr(background)));
    QCOMPARE(style.text, text ? QColor(BgrColor::fromBgr(text)) : view.palette().color(QPalette::Text));
    QCOMPARE(style.font.family(), QStringLiteral("Tahoma"));
    // pointSize() returns -1 for a font set in pixels and pixelSize() returns -1 for one set in
    // points. The cell font is therefore pinned to points here, and the header font below to
    // pixels, although both sizes are 8.
    QCOMPARE(style.font.pointSize(), 8);
    QCOMPARE(style.font.bold(), bold);

    // The header and the search mark, the same for every cell.
    const GridStyle& header = view.bandedHeader().headerStyle();
    QCOMPARE(header.textColor, QColor(BgrColor::fromBgr(13369344)));
    QCOMPARE(header.font->family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(header.font->pixelSize(), 8);
    QCOMPARE(view.styles().incSearch.textColor, QColor(0xFF, 0x00, 0x00));
}

void tst_SubjectGrid::keysStayOutOfTheAccessibleTable()
{
    SubjectGrid grid(m_styles, &m_typeSource, true);
    grid.resize(1400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.bind(&m_schoolSource);
    // The interface belongs to Qt's accessibility cache and must not be deleted here.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid.view());
    QVERIFY(table && table->tableInterface());
    QAccessibleTableInterface* cells = table->tableInterface();
    // The same 13 visible columns that columnsAndBands() lists by caption; a key that slipped into
    // the model would raise the count.
    QCOMPARE(cells->columnCount(), 13);
    QCOMPARE(cells->rowCount(), 4);
    // A row reads as what it shows, beginning with the name.
    QStringList row;
    for (int c = 0; c < cells->columnCount(); ++c)
        row << cells->cellAt(0, c)->text(QAccessible::Name);
    QCOMPARE(row.first(), QStringLiteral("гімназія «Світоч»"));
    // With the keys left out, the cells start at the name, so index 2 is the participants column:
    // 31 for the school that sorts first.
    QCOMPARE(row.at(2), QStringLiteral("31"));
    QVERIFY(!row.contains(QStringLiteral("0100000001")));
    QVERIFY(!row.contains(QStringLiteral("0100000000")));
    // The column captions are read, and so is each one's band.
    QCOMPARE(cells->columnDescription(0), QStringLiteral("Назва"));
    QCOMPARE(grid.view().gridModel().headerData(0, Qt::Horizontal, Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("Навчальний заклад"));
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because a Q_OBJECT class defined in a .cpp file has no header for moc to process.
QTEST_MAIN(tst_SubjectGrid)
#include "tst_SubjectGrid.moc"
