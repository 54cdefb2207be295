/*
 * Checks the table source that reads streams from a folder on disk. The tests fill a temporary
 * folder with small streams, build the source over it, then look names up directly or load a whole
 * data module through it. Files are written before the source is constructed, so the tests say
 * nothing of files that appear later.
 */
#include "DataFixtures.h"
#include "dm.h"
#include "FileBytes.h"
#include "FolderTableResources.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QList<DataFixtures::Territory> kTerritories = {
    {"0000000000", nullptr, "УКРАЇНА"},
    {"0100000000", "0000000000", "Автономна Республіка Крим"},
};

}  // namespace

class tst_FolderTableResources final : public QObject
{
    Q_OBJECT

private slots:
    void findsTheFilesOfTheFolder();
    void missingFolderIsReported();
    void tablesLoadFromTheFolder();
};

void tst_FolderTableResources::findsTheFilesOfTheFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Kept in a variable because the lookups below compare against the very bytes written here.
    const QByteArray territories = DataFixtures::territories(kTerritories);
    writeFile(dir.filePath(QStringLiteral("MDREGIONS")), territories);
    writeFile(dir.filePath(QStringLiteral("mdUkr_a")), "abc");
    writeFile(dir.filePath(QStringLiteral("MDEMPTY")), QByteArray());
    // A subfolder with a table-like name, to show below that a lookup serves files and not
    // folders.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("MDFOLDER")));

    const FolderTableResources resources(dir.path());
    QCOMPARE(resources.errorString(), QString());
    // One file, written as MDREGIONS, must answer to three spellings of its name.
    for (const char* name : {"MDREGIONS", "mdRegions", "mdregions"}) {
        const std::optional<QByteArrayView> bytes = resources.find(QLatin1String(name));
        QVERIFY2(bytes, name);
        QCOMPARE(QByteArray(bytes->data(), bytes->size()), territories);
    }
    // A miss falls back to an empty view, which differs from abc and fails the comparison instead
    // of reading an empty optional.
    QCOMPARE(resources.find(u"MDUKR_A").value_or(QByteArrayView()), QByteArrayView("abc"));
    // An empty file counts as found: the optional holds a value and the view in it has no bytes,
    // which keeps it apart from a missing file.
    const std::optional<QByteArrayView> empty = resources.find(u"mdEmpty");
    QVERIFY(empty);
    QVERIFY(empty->isEmpty());
    QVERIFY(!resources.find(u"MDFOLDER"));
    // Only whole names match; MDUKR is a mere prefix of the stored mdUkr_a.
    QVERIFY(!resources.find(u"MDUKR"));
}

void tst_FolderTableResources::missingFolderIsReported()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none"));
    // The temporary folder exists but its entry none was not created, so construction must succeed
    // and leave the failure in errorString().
    const FolderTableResources resources(missing);
    QVERIFY(resources.errorString().contains(QDir::toNativeSeparators(missing)));
    QVERIFY(!resources.find(u"MDREGIONS"));
}

void tst_FolderTableResources::tablesLoadFromTheFolder()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("MDREGIONS")), DataFixtures::territories(kTerritories));
    writeFile(dir.filePath(QStringLiteral("MDSCTYPE")), DataFixtures::schoolTypes());
    const FolderTableResources resources(dir.path());
    TDataM dm;
    dm.loadAllTables(resources);
    QCOMPARE(dm.mdRegions.recordCount(), 2);
    // Records and fields count from 0, so this is the name field of the second territory.
    QCOMPARE(dm.mdRegions.text(1, 2), u"Автономна Республіка Крим");
    QCOMPARE(dm.mdSCType.recordCount(), 2);
    QCOMPARE(dm.mdUKR.recordCount(), 0);  // no file: the table stays empty
}

QTEST_MAIN(tst_FolderTableResources)
#include "tst_FolderTableResources.moc"
