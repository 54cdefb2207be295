#include "ViewerStartup.h"

#include "dm.h"
#include "DoalogForm.h"
#include "FolderDataSet.h"
#include "frmMain.h"
#include "GridFonts.h"
#include "Pictures.h"
#include "QtTranslations.h"
#include "StartupTimeline.h"

#include <QApplication>
#include <QSettings>

#include <memory>

namespace {

const QString kLoadFailed = QStringLiteral("Помилка завантаження даних! Вибачте...");

// Keeps the busy cursor up until the scope ends, however it ends.
class StartupCursor final
{
public:
    StartupCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~StartupCursor() { restore(); }
    Q_DISABLE_COPY_MOVE(StartupCursor)

    void restore()
    {
        if (m_shown)
            QApplication::restoreOverrideCursor();
        m_shown = false;
    }

private:
    bool m_shown = true;
};

// The start-up around making the main window: the busy cursor, the title, the
// icons and texts, the data module; `makeWindow` returns the window, or an
// empty pointer with `failure` set to what the load-failure message adds.
// The streams of `readEarly`, when given, are read while the window is built.
template <typename MakeWindow>
int runStartup(QApplication& app, const TableResources* readEarly, MakeWindow makeWindow)
{
    TDataM dataModule;  // installs the component texts
    if (readEarly)
        dataModule.beginReading(*readEarly);
    StartupTimeline::mark("data module, reading begun");
    // The toolkit's file dialog keeps its history and last folder in a
    // settings file as it closes; the viewer promises to write nothing but
    // workbooks and saved filters. The user settings path points into a
    // device, under which no folder can be made (not even by root), so the
    // settings are never written and the dialog starts fresh each time.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
    StartupCursor cursor;
    QCoreApplication::processEvents();  // let the cursor show
    StartupTimeline::mark("busy cursor");
    // The title of the program as the desktop lists it; a display name would
    // be appended to every window title.
    QCoreApplication::setApplicationName(QStringLiteral("ВЕРК 2012"));
    QApplication::setWindowIcon(Pictures::windowIconSet());  // every window of the program
    StartupTimeline::mark("window icon");
    InstallQtTranslations();
    StartupTimeline::mark("translations");
    GridFonts::install();
    StartupTimeline::mark("fonts");

    std::unique_ptr<TMainForm> mainForm;
    QString failure;
    try {
        mainForm = makeWindow(failure);
    } catch (...) {
        // Any failure while loading, whatever its cause, gets the one message.
        failure.clear();
    }
    if (!mainForm) {
        cursor.restore();
        ShowError(failure.isEmpty() ? kLoadFailed : kLoadFailed + QChar(13) + failure);
        return 1;
    }
    cursor.restore();
    mainForm->show();
    StartupTimeline::mark("show()");
    return app.exec();
}

}  // namespace

int runViewer(QApplication& app, const TableResources& resources)
{
    return runStartup(app, &resources, [&resources](QString&) { return std::make_unique<TMainForm>(resources); });
}

int runViewer(QApplication& app, const QString& folder)
{
    return runStartup(app, nullptr, [&folder](QString& failure) {
        datagen::InputError refusal;
        const std::unique_ptr<FolderDataSet> set = FolderDataSet::read(folder, refusal);
        if (!set) {
            failure = refusal.toUkrainianString();
            return std::unique_ptr<TMainForm>();
        }
        return std::make_unique<TMainForm>(*set);
    });
}
