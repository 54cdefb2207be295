// The CSV of a small collected table, byte for byte: quoting, line ends,
// numbers, grouped columns, and what is left out.
#include "Decimal4.h"
#include "export/GridCsvWriter.h"
#include "export/GridExportTable.h"

#include <QTest>

namespace {

using Table = GridExportTable;

// The three cell helpers fill either the number or the text and leave the other empty, which is
// how the writer's input tells the two apart.
Table::Cell text(const QString& t)
{
    return {{}, t, 0};
}
Table::Cell count(qint64 n)
{
    return {GridCellNumber::ofInteger(n), {}, 0};
}
// Takes ten-thousandths, so 285714 is written as 28.5714.
Table::Cell percent(std::int64_t units)
{
    return {GridCellNumber::ofDecimal(Decimal4::fromUnits(units)), {}, 0};
}

// Cells follow the order of the table's columns, and grouped cells that of its groupedColumns. The
// kind is left at its default, which the tests rely on to mean a data row.
Table::Row dataRow(std::vector<Table::Cell> cells, std::vector<Table::Cell> grouped = {})
{
    Table::Row row;
    row.cells = std::move(cells);
    row.groupedCells = std::move(grouped);
    return row;
}

// Name, participants and one percentage, under bands "Заклад" and "%".
Table table()
{
    Table t;
    // In the header line each band caption goes before the column's own, as in "Заклад: Назва".
    // The third band contains a comma, so its header field is expected in quotes.
    t.columns = {{-1, "SCName", "Назва", "Заклад", {}, 0},
                 {-1, "C", "взяли участь", "Всього", {}, 0},
                 {-1, "C1Per", "від 100 до 123.5", "% абітурієнтів, які отримали", {}, 0}};
    return t;
}

}  // namespace

class tst_GridCsvWriter final : public QObject
{
    Q_OBJECT

private slots:
    void fields_data();
    void fields();
    void captionsOnlyWithoutRows();
    void groupedColumnsFollowAndGroupRowsAreLeftOut();
};

void tst_GridCsvWriter::fields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("participants");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain") << "Ліцей №1" << qint64(1258) << qint64(285714) << QByteArray("Ліцей №1,1258,28.5714");
    QTest::newRow("four places always") << "Ліцей" << qint64(5) << qint64(200000) << QByteArray("Ліцей,5,20.0000");
    // 50 units are 0.0050: the zeros after the point have to be filled in, not just the digits
    // appended.
    QTest::newRow("a small share") << "Ліцей" << qint64(5) << qint64(50) << QByteArray("Ліцей,5,0.0050");
    // The whole part is zero, so the minus sign cannot come from it and has to be written
    // separately.
    QTest::newRow("negative") << "Ліцей" << qint64(0) << qint64(-1250) << QByteArray("Ліцей,0,-0.1250");
    QTest::newRow("a comma") << "Ліцей, гімназія" << qint64(1) << qint64(0)
                             << QByteArray("\"Ліцей, гімназія\",1,0.0000");
    // A quote inside a field is doubled and the whole field is quoted, so the closing quote of the
    // name stands next to two more.
    QTest::newRow("quotes doubled") << "Ліцей \"Надія\"" << qint64(1) << qint64(0)
                                    << QByteArray("\"Ліцей \"\"Надія\"\"\",1,0.0000");
    // The break inside the quoted field stays a bare LF, while the line itself ends in CRLF.
    QTest::newRow("a line break") << "Ліцей\nНадія" << qint64(1) << qint64(0)
                                  << QByteArray("\"Ліцей\nНадія\",1,0.0000");
    // An empty name leaves nothing before the first comma, not a pair of quotes.
    QTest::newRow("empty") << "" << qint64(1) << qint64(0) << QByteArray(",1,0.0000");
}

void tst_GridCsvWriter::fields()
{
    QFETCH(QString, name);
    QFETCH(qint64, participants);
    QFETCH(qint64, units);
    QFETCH(QByteArray, line);
    Table t = table();
    t.rows.push_back(dataRow({text(name), count(participants), percent(units)}));
    const QByteArray csv = GridCsvWriter::serialize(t);
    // The whole output is compared, including the byte-order mark at the start and the CRLF after
    // the last line.
    QCOMPARE(csv,
             QByteArray("\xEF\xBB\xBF"
                        "Заклад: Назва,Всього: взяли участь,\"% абітурієнтів, які отримали: від 100 до 123.5\"\r\n")
                 + line + "\r\n");
}

// A table without rows still gives the byte-order mark and a complete header line with its line
// end.
void tst_GridCsvWriter::captionsOnlyWithoutRows()
{
    Table t = table();
    t.columns[0].bandCaption.clear();  // a column without a band caption stands alone
    QCOMPARE(
        GridCsvWriter::serialize(t),
        QByteArray("\xEF\xBB\xBFНазва,Всього: взяли участь,\"% абітурієнтів, які отримали: від 100 до 123.5\"\r\n"));
}

void tst_GridCsvWriter::groupedColumnsFollowAndGroupRowsAreLeftOut()
{
    Table t = table();
    // A grouped column is no longer among the ordinary ones. Its caption and values are expected
    // after theirs, so grouping does not lose data in the file.
    t.groupedColumns = {{-1, "ScTypeID", "Тип", "Заклад", {}, 0}};
    Table::Row group;
    // The group row comes first in the table, so if it were written it would show up as the second
    // line.
    group.kind = Table::RowKind::Group;
    group.cells = {text("Тип : ліцей")};
    t.rows.push_back(group);
    t.rows.push_back(dataRow({text("Ліцей №1"), count(12), percent(10000)}, {text("ліцей")}));
    t.rows.push_back(dataRow({text("Ліцей №2"), count(7), percent(0)}, {text("ліцей")}));
    const QByteArray csv = GridCsvWriter::serialize(t);
    // Splitting at LF leaves the CR on each line, which is why the expected lines end in one.
    const QList<QByteArray> lines = csv.split('\n');
    QCOMPARE(lines.size(), 4);  // three lines and what follows the last line end
    QVERIFY(lines[0].endsWith(",Заклад: Тип\r"));
    QCOMPARE(lines[1], QByteArray("Ліцей №1,12,1.0000,ліцей\r"));
    QCOMPARE(lines[2], QByteArray("Ліцей №2,7,0.0000,ліцей\r"));
    QVERIFY(lines[3].isEmpty());
}

QTEST_APPLESS_MAIN(tst_GridCsvWriter)
#include "tst_GridCsvWriter.moc"
