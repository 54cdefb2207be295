// A viewer session whose home and desktop folders are a new empty folder:
// it opens and cancels the export's save dialog and the filter builder's
// open and save dialogs, and exits. The folder must stay empty: the viewer
// writes nothing but workbooks and saved filters, and the toolkit's file
// dialog keeps no history.
#include "ChildWait.h"
#include "filterui/GridFilterBuilderDialog.h"
#include "frmMain.h"
#include "SubjectGrid.h"
#include "TableResources.h"
#include "view/GridView.h"
#include "view/GridViewFilters.h"
#include "ViewerStartup.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>

namespace {

constexpr char kSessionOption[] = "--session";

// Drives the session from a timer, one modal step after the other, as a
// user would: each file dialog is cancelled as soon as it is up.
class SessionDriver final : public QObject
{
public:
    SessionDriver() { m_timer.callOnTimeout(this, &SessionDriver::step); }
    void start() { m_timer.start(50); }
    QStringList done;  // the steps taken, for the exit status

private:
    TMainForm* form() const
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* f = qobject_cast<TMainForm*>(w); f && f->isVisible())
                return f;
        }
        return nullptr;
    }

    void later(std::function<void()> f) { QTimer::singleShot(0, this, std::move(f)); }

    void step()
    {
        QWidget* modal = QApplication::activeModalWidget();
        auto* fileDialog = qobject_cast<QFileDialog*>(modal);
        auto* builder = qobject_cast<GridFilterBuilderDialog*>(modal);
        switch (m_state) {
        case 0:
            if (TMainForm* f = form()) {
                m_state = 1;
                later([f] { f->acExcel()->trigger(); });
            }
            break;
        case 1:
            if (fileDialog) {
                fileDialog->reject();
                done << QStringLiteral("export");
                m_state = 2;
                later([this] { form()->grid(0)->view().filters().openBuilder(); });
            }
            break;
        case 2:
            if (builder) {
                m_state = 3;
                later([builder] { builder->openFile(); });
            }
            break;
        case 3:
            if (fileDialog) {
                fileDialog->reject();
                done << QStringLiteral("open");
                m_state = 4;
            }
            break;
        case 4:
            if (builder) {
                m_state = 5;
                later([builder] { builder->saveFile(); });
            }
            break;
        case 5:
            if (fileDialog) {
                fileDialog->reject();
                done << QStringLiteral("save");
                m_state = 6;
            }
            break;
        case 6:
            if (builder) {
                builder->reject();
                m_state = 7;
            }
            break;
        case 7:
            if (!modal) {
                m_timer.stop();
                form()->acExit()->trigger();
            }
            break;
        }
    }

    QTimer m_timer;
    int m_state = 0;
};

int runSession(int argc, char** argv)
{
    QApplication app(argc, argv);
    SessionDriver driver;
    driver.start();
    const int status = runViewer(app, TableResources::embedded());
    return status == 0 && driver.done == QStringList({"export", "open", "save"}) ? 0 : 3;
}

QStringList everythingIn(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

}  // namespace

class tst_ViewerWritesNothing final : public QObject
{
    Q_OBJECT

private slots:
    void cancelledDialogsLeaveTheHomeFolderEmpty();
};

void tst_ViewerWritesNothing::cancelledDialogsLeaveTheHomeFolderEmpty()
{
    QTemporaryDir home;
    QVERIFY(everythingIn(home.path()).isEmpty());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    QProcess session;
    session.setProcessEnvironment(env);
    session.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    session.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kSessionOption)});
    QVERIFY(session.waitForFinished(kChildWaitMsecs));
    QCOMPARE(session.exitStatus(), QProcess::NormalExit);
    QCOMPARE(session.exitCode(), 0);  // every dialog was opened and cancelled
    QCOMPARE(everythingIn(home.path()), QStringList());
}

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], kSessionOption) == 0)
        return runSession(argc, argv);
    QApplication app(argc, argv);
    tst_ViewerWritesNothing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ViewerWritesNothing.moc"
