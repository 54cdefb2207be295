/*
 * Checks how a string of descriptions and patterns, separated by bars, becomes the filter string a
 * Qt file dialog takes. Each row pairs an input with its exact result, and one test function
 * compares them.
 */
#include "texts/FileDialogFilter.h"

#include <QFileDialog>
#include <QTest>

class tst_FileDialogFilter final : public QObject
{
    Q_OBJECT

private slots:
    void toQtFilter_data();
    void toQtFilter();
};

void tst_FileDialogFilter::toQtFilter_data()
{
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("filter");
    // The description already ends in a list, which must not appear a second time.
    QTest::newRow("description lists the pattern") << "Microsoft Excel 4.0 Worksheet (*.xls)|*.xls"
                                                   << "Microsoft Excel 4.0 Worksheet (*.xls)";
    QTest::newRow("filter files") << "Фільтри (*.flt)|*.flt"
                                  << "Фільтри (*.flt)";
    // Four parts make two pairs, joined by two semicolons. The second description has no list, so
    // its pattern is added in parentheses.
    QTest::newRow("two pairs, one without a list") << "Всі файли (*.*)|*.*|Файли DBF|*.dbf"
                                                   << "Всі файли (*.*);;Файли DBF (*.dbf)";
    QTest::newRow("the pattern filters, not the description") << "HTML File (*.htm; *.html)|*.htm"
                                                              << "HTML File (*.htm)";
    // Qt separates patterns by spaces, so the semicolon between them is replaced.
    QTest::newRow("several patterns") << "Pictures|*.png;*.gif"
                                      << "Pictures (*.png *.gif)";
    QTest::newRow("no pattern") << "Anything"
                                << "Anything";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_FileDialogFilter::toQtFilter()
{
    QFETCH(QString, pairs);
    QFETCH(QString, filter);
    QCOMPARE(FileDialogFilter::toQtFilter(pairs), filter);
}

QTEST_MAIN(tst_FileDialogFilter)
#include "tst_FileDialogFilter.moc"
