// A staged .xlsx part is complete only when it closes its root element.
#include "export/XlsxPackageCheck.h"

#include <QTemporaryDir>
#include <QTest>

class tst_XlsxPackageCheck final : public QObject
{
    Q_OBJECT

private slots:
    void completeParts_data();
    void completeParts();
    void notAPackage();
};

void tst_XlsxPackageCheck::completeParts_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("complete");
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    QTest::newRow("whole") << head + "<worksheet xmlns=\"x\"><sheetData><row r=\"1\"/></sheetData></worksheet>" << true;
    // White space after the root's end tag is allowed, so the check cannot simply compare the last
    // bytes.
    QTest::newRow("whole, a line end after") << head + "<sst count=\"0\"></sst>\n" << true;
    // A self-closing root has no separate end tag and still counts as closed.
    QTest::newRow("an empty root") << head + "<Properties/>" << true;
    QTest::newRow("cut inside a tag") << head + "<worksheet><sheetData><row r=\"1\"/></sheetData></works" << false;
    // The text ends in a well-formed end tag, but it closes sheetData while worksheet stays open.
    QTest::newRow("cut after an inner element") << head + "<worksheet><sheetData><row r=\"1\"/></sheetData>" << false;
    QTest::newRow("cut in the declaration") << QByteArray("<?xml version=\"1.0\"") << false;
    QTest::newRow("empty") << QByteArray() << false;
    // Here too the last tag closes an inner element, not the root.
    QTest::newRow("another element closes") << head + "<worksheet><a></a>" << false;
}

void tst_XlsxPackageCheck::completeParts()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, complete);
    QCOMPARE(XlsxPackageCheck::isComplete(xml), complete);
}

void tst_XlsxPackageCheck::notAPackage()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.xlsx"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Starts with the ZIP local header signature but holds no entries. The space after \x04
    // matters: a following "a" would be read as one more hex digit.
    f.write("PK\x03\x04 and nothing more");
    // Flushes the bytes to disk before the check opens the file.
    f.close();
    // An empty answer means the package is good, so both bad paths must return some text.
    QVERIFY(!XlsxPackageCheck::check(path).isEmpty());
    QVERIFY(!XlsxPackageCheck::check(folder.filePath(QStringLiteral("missing.xlsx"))).isEmpty());
}

QTEST_APPLESS_MAIN(tst_XlsxPackageCheck)
#include "tst_XlsxPackageCheck.moc"
