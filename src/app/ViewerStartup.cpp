#include "ViewerStartup.h"

#include "dm.h"
#include "DoalogForm.h"
#include "frmMain.h"
#include "paint/GridFonts.h"
#include "Pictures.h"
#include "QtTranslations.h"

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

}  // namespace

int runViewer(QApplication& app, const TableResources& resources)
{
    // The toolkit's file dialog keeps its history and last folder in a
    // settings file as it closes; the viewer promises to write nothing but
    // workbooks and saved filters. The user settings path points into a
    // device, under which no folder can be made (not even by root), so the
    // settings are never written and the dialog starts fresh each time.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
    StartupCursor cursor;
    QCoreApplication::processEvents();  // let the cursor show
    // The title of the program as the desktop lists it; a display name would
    // be appended to every window title.
    QCoreApplication::setApplicationName(QStringLiteral("ВЕРК 2012"));
    QApplication::setWindowIcon(Pictures::windowIconSet());  // every window of the program
    InstallQtTranslations();
    GridFonts::install();

    TDataM dataModule;  // installs the component texts
    std::unique_ptr<TMainForm> mainForm;
    try {
        mainForm = std::make_unique<TMainForm>(resources);
    } catch (...) {
        // Any failure while loading, whatever its cause, gets the one message.
        cursor.restore();
        ShowError(kLoadFailed);
        return 1;
    }
    cursor.restore();
    mainForm->show();
    return app.exec();
}
