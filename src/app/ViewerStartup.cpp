#include "ViewerStartup.h"

#include "dm.h"
#include "DoalogForm.h"
#include "frmMain.h"
#include "GridFonts.h"
#include "Pictures.h"
#include "QtTranslations.h"

#include <QApplication>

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
