// --help and --version of both programs, run as programs with no display:
// the platform is forced to xcb, which cannot start here, so a program that
// created a GUI application before answering would abort.

#include "ProgramRun.h"

#include <QTest>

namespace {

// Starts from the test's own environment and takes both display variables out, so the result is
// the same when the tests are run from a desktop. The platform is left to the caller, since a
// program that has to get as far as its GUI application needs one that starts.
ProgramRun runWithoutDisplay(const QString& program, const QStringList& args, const QString& platform)
{
    // The environment has to be set before the process starts; a later change would not reach it.
    return ProgramRun::of(program, args, [&](QProcess& p) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        p.setProcessEnvironment(env);
    });
}

}  // namespace

class tst_InfoOptions : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void fullOutput_data();
    void fullOutput();
};

// Rows with status 0 expect text on standard output and none on standard error; rows with status 2
// expect the reverse.
void tst_InfoOptions::answers_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");  // what standard output starts with
    QTest::addColumn<QByteArray>("err");  // what standard error contains

    const QString viewer = QStringLiteral(VERK2012_PATH);
    const QString tool = QStringLiteral(VERKTOOL_PATH);
    // For answers that must come before any GUI application. Only "viewer unknown" uses offscreen:
    // the viewer looks at what is left after Qt has taken its options, and for that Qt has to
    // start.
    const QString xcb = QStringLiteral("xcb");
    // The newline at the end matters: it makes answers() compare the whole output. The usage rows
    // have none, so only their beginning is compared.
    const QByteArray version = VERK_VERSION "\n";

    QTest::newRow("viewer --help") << viewer << QStringList{"--help"} << xcb << 0 << QByteArray("Usage: verk2012 ")
                                   << QByteArray();
    QTest::newRow("viewer -h") << viewer << QStringList{"-h"} << xcb << 0 << QByteArray("Usage: verk2012 ")
                               << QByteArray();
    QTest::newRow("viewer --version") << viewer << QStringList{"--version"} << xcb << 0 << "verk2012 " + version
                                      << QByteArray();
    QTest::newRow("tool --help") << tool << QStringList{"--help"} << xcb << 0 << QByteArray("usage: verktool COMMAND")
                                 << QByteArray();
    QTest::newRow("tool -h") << tool << QStringList{"-h"} << xcb << 0 << QByteArray("usage: verktool COMMAND")
                             << QByteArray();
    QTest::newRow("tool --version") << tool << QStringList{"--version"} << xcb << 0 << "verktool " + version
                                    << QByteArray();
    // Only the first argument asks; later ones belong to the command.
    QTest::newRow("tool command --help") << tool << QStringList{"tables", "--help"} << xcb << 2 << QByteArray()
                                         << QByteArray("takes only --data DIR");
    // The viewer takes no arguments of its own once Qt has taken its options.
    QTest::newRow("viewer unknown") << viewer << QStringList{"--halp"} << QStringLiteral("offscreen") << 2
                                    << QByteArray() << QByteArray("unknown argument '--halp'");
}

void tst_InfoOptions::answers()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QString, platform);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);

    const ProgramRun r = runWithoutDisplay(program, args, platform);
    QCOMPARE(r.status, status);
    QVERIFY2(r.out.startsWith(out), r.out.constData());
    // Every array starts with an empty one, so the check above proves nothing for a row without
    // output.
    if (out.isEmpty())
        QVERIFY2(r.out.isEmpty(), r.out.constData());
    if (out.endsWith('\n'))  // a one-line answer is exactly that line
        QCOMPARE(r.out, out);
    // The same holds for contains(): an empty err has to be checked as "nothing at all".
    if (err.isEmpty())
        QVERIFY2(r.err.isEmpty(), r.err.constData());
    else
        QVERIFY2(r.err.contains(err), r.err.constData());
}

void tst_InfoOptions::fullOutput_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("err");

    const QString viewer = QStringLiteral(VERK2012_PATH);
    const QString tool = QStringLiteral(VERKTOOL_PATH);
    // The system's message for a full device, which is what a write to /dev/full fails with.
    const QByteArray noSpace = ": cannot write the output: No space left on device";
    QTest::newRow("viewer --help") << viewer << QStringList{"--help"} << "verk2012" + noSpace;
    QTest::newRow("viewer --version") << viewer << QStringList{"--version"} << "verk2012" + noSpace;
    QTest::newRow("tool --help") << tool << QStringList{"--help"} << "verktool" + noSpace;
    QTest::newRow("tool --version") << tool << QStringList{"--version"} << "verktool" + noSpace;
    // Help for a single command is covered too, and its message names the command after the
    // program.
    QTest::newRow("tool export --help") << tool << QStringList{"export", "--help"} << "verktool export" + noSpace;
}

// An answer that cannot be written is a failure, not a silent success.
void tst_InfoOptions::fullOutput()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, err);

    // Does without runWithoutDisplay: the subject is the failed write, so the display variables
    // stay and offscreen spares the viewer a real screen.
    const ProgramRun r = ProgramRun::of(program, args, [](QProcess& p) {
        // Standard output goes to the device and not to the test, which leaves the status and
        // standard error to judge by.
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
    });
    // 1 stands for output that could not be written, apart from the 2 that answers_data expects
    // for wrong arguments.
    QCOMPARE(r.status, 1);
    // Only the white space around the message is dropped; the rest must match in full, so a second
    // message would fail.
    QCOMPARE(r.err.trimmed(), err);
}

QTEST_GUILESS_MAIN(tst_InfoOptions)
#include "tst_InfoOptions.moc"
