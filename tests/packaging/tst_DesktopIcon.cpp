// The desktop icon the build draws: the window icon's own picture at each
// size of the icon theme, and a painter that refuses what it cannot do and
// leaves what is in its way alone.

#include "Pictures.h"
#include "ProgramRun.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class tst_DesktopIcon : public QObject
{
    Q_OBJECT

private slots:
    void sameAsWindowIcon_data();
    void sameAsWindowIcon();
    void refuses_data();
    void refuses();
};

void tst_DesktopIcon::sameAsWindowIcon_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 32, 48, 64, 128, 256})
        QTest::addRow("%d", size) << size;
}

void tst_DesktopIcon::sameAsWindowIcon()
{
    QFETCH(int, size);
    const QString path = QStringLiteral(ICON_DIR "/%1x%1/apps/" VERK_APP_ID ".png").arg(size);
    const QImage built(path);
    QVERIFY2(!built.isNull(), qPrintable(path));
    QCOMPARE(built.size(), QSize(size, size));
    QVERIFY(built.hasAlphaChannel());
    const QImage drawn = Pictures::windowIcon(size).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(built.convertToFormat(QImage::Format_ARGB32), drawn);
}

void tst_DesktopIcon::refuses_data()
{
    QTest::addColumn<QStringList>("sizes");
    QTest::addColumn<bool>("folderInTheWay");  // a folder where the 16-pixel file goes
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("err");

    QTest::newRow("no size") << QStringList{} << false << 2 << QByteArray("usage:");
    QTest::newRow("not a number") << QStringList{"16", "big"} << false << 2 << QByteArray("'big' is not a size");
    QTest::newRow("zero") << QStringList{"0"} << false << 2 << QByteArray("'0' is not a size");
    QTest::newRow("too large") << QStringList{"4096"} << false << 2 << QByteArray("'4096' is not a size");
    QTest::newRow("folder in the way") << QStringList{"16"} << true << 1 << QByteArray("16x16/apps/icon.png");
}

void tst_DesktopIcon::refuses()
{
    QFETCH(QStringList, sizes);
    QFETCH(bool, folderInTheWay);
    QFETCH(int, status);
    QFETCH(QByteArray, err);

    QTemporaryDir out;
    QVERIFY(out.isValid());
    const QString blocked = out.filePath(QStringLiteral("16x16/apps/icon.png"));
    if (folderInTheWay)
        QVERIFY(QDir().mkpath(blocked + QStringLiteral("/keep")));

    const ProgramRun r = ProgramRun::of(QStringLiteral(ICONGEN_PATH), QStringList{out.path(), "icon"} + sizes);
    QCOMPARE(r.status, status);
    QVERIFY2(r.err.contains(err), r.err.constData());
    if (folderInTheWay)
        QVERIFY(QFileInfo(blocked + QStringLiteral("/keep")).isDir());
    // A refused size writes nothing, not even the sizes before it.
    if (status == 2)
        QVERIFY(QDir(out.path()).isEmpty());
}

QTEST_GUILESS_MAIN(tst_DesktopIcon)
#include "tst_DesktopIcon.moc"
