/*
 * Checks how the width available to a grid is divided among its columns, each given by a design
 * width, a minimum and an optional fixed width. The table of cases pins exact results for small
 * sets and for a result grid of thirteen columns. A final sweep over many widths checks only two
 * rules: the columns fill the width exactly, and none falls below its minimum.
 */
#include "view/GridColumnFit.h"

#include <QTest>

#include <numeric>

using Columns = std::vector<GridColumnFit::Column>;
using Widths = std::vector<int>;
Q_DECLARE_METATYPE(Columns)
Q_DECLARE_METATYPE(Widths)

namespace {

// The visible columns of a result grid: name, type, participants, ten percentages.
Columns resultColumns(std::optional<int> nameWidth = std::nullopt)
{
    // Each entry is design width, minimum, fixed width. Without an argument the name column has no
    // fixed width and takes its share like the others. It is the only column whose design width
    // exceeds its minimum.
    Columns c{{245, 240, nameWidth}, {200, 200, {}}, {60, 60, {}}};
    // Nine equal percentage columns; the narrower one after the loop is the tenth.
    for (int i = 0; i < 9; ++i)
        c.push_back({60, 60, {}});
    c.push_back({40, 40, {}});
    return c;
}

}  // namespace

class tst_GridColumnFit final : public QObject
{
    Q_OBJECT

private slots:
    void widths_data();
    void widths();
    void fillsExactlyAtEveryWidth();
};

void tst_GridColumnFit::widths_data()
{
    QTest::addColumn<Columns>("columns");
    QTest::addColumn<int>("available");
    QTest::addColumn<Widths>("expected");

    // The design widths stand 1 to 3, so 800 splits into 200 and 600.
    QTest::newRow("proportional") << Columns{{100, 10, {}}, {300, 10, {}}} << 800 << Widths{200, 600};
    // A third of 100 is 33.3. The pixel left over by rounding goes to the last column, so the sum
    // is still 100.
    QTest::newRow("remainder goes round") << Columns{{1, 1, {}}, {1, 1, {}}, {1, 1, {}}} << 100 << Widths{33, 33, 34};
    // In plain proportion the first column would get 50, below its 90. It is held at 90 and the
    // other 110 are split 1 to 2, 36.7 and 73.3, which become 36 and 74.
    QTest::newRow("a minimum holds, the rest share")
        << Columns{{100, 90, {}}, {100, 10, {}}, {200, 10, {}}} << 200 << Widths{90, 36, 74};
    // The minimums win over the available width: the result is 170 for a room of 100.
    QTest::newRow("narrower than the minimums") << Columns{{100, 90, {}}, {100, 80, {}}} << 100 << Widths{90, 80};
    QTest::newRow("fixed keeps its width")
        << Columns{{100, 10, 50}, {100, 10, {}}, {100, 10, {}}} << 250 << Widths{50, 100, 100};
    // The fixed 20 is raised to the minimum of 60, which leaves 140 for the other column.
    QTest::newRow("fixed never below its minimum") << Columns{{100, 60, 20}, {100, 10, {}}} << 200 << Widths{60, 140};
    QTest::newRow("fixed too wide: the others at minimum")
        << Columns{{100, 10, 500}, {100, 30, {}}} << 300 << Widths{500, 30};

    // Best fits as the design widths. When they fit, each column gets at
    // least its best fit and the surplus goes in proportion; when not, the
    // room goes in proportion, none below its minimum.
    QTest::newRow("best fits that fit") << Columns{{440, 240, {}}, {200, 200, {}}, {60, 60, {}}} << 1050
                                        << Widths{660, 300, 90};
    QTest::newRow("best fits exactly the width")
        << Columns{{440, 240, {}}, {200, 200, {}}, {60, 60, {}}} << 700 << Widths{440, 200, 60};
    // In proportion the second and third columns would get 171 and 51, below their minimums. They
    // stay at 200 and 60, and the first takes the remaining 340.
    QTest::newRow("best fits too wide") << Columns{{440, 240, {}}, {200, 200, {}}, {60, 60, {}}} << 600
                                        << Widths{340, 200, 60};
    // The minimums add up to 500, 20 more than there is room for.
    QTest::newRow("best fits, the minimums too wide: scrolled at the minimums")
        << Columns{{440, 240, {}}, {200, 200, {}}, {60, 60, {}}} << 480 << Widths{240, 200, 60};

    // The result grid: its minimums add up to 1,080 px.
    QTest::newRow("result grid at its minimums")
        << resultColumns() << 1080 << Widths{240, 200, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 40};
    QTest::newRow("result grid narrower: minimums")
        << resultColumns() << 1000 << Widths{240, 200, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 40};
    // Design widths add up to 1,085; at 2,170 every column doubles.
    QTest::newRow("result grid wide: design proportions")
        << resultColumns() << 2170 << Widths{490, 400, 120, 120, 120, 120, 120, 120, 120, 120, 120, 120, 80};
}

void tst_GridColumnFit::widths()
{
    QFETCH(Columns, columns);
    QFETCH(int, available);
    QFETCH(Widths, expected);
    QCOMPARE(GridColumnFit::widths(columns, available), expected);
}

void tst_GridColumnFit::fillsExactlyAtEveryWidth()
{
    const Columns columns = resultColumns();
    // Starts at the sum of the minimums, because below it the columns cannot add up to the
    // available width. The step of 7 gives the rounding different remainders to distribute.
    for (int available = 1080; available <= 2600; available += 7) {
        const Widths w = GridColumnFit::widths(columns, available);
        QCOMPARE(std::accumulate(w.begin(), w.end(), 0), available);
        for (std::size_t i = 0; i < w.size(); ++i)
            QVERIFY2(w[i] >= columns[i].minWidth, qPrintable(QStringLiteral("column %1 at %2").arg(i).arg(available)));
    }
}

QTEST_APPLESS_MAIN(tst_GridColumnFit)
#include "tst_GridColumnFit.moc"
