/*
 * Waits for a folder read without freezing the window: a worker thread does the reading while a
 * local event loop keeps events flowing until the thread finishes or the user cancels. Both sides
 * hold one shared state object, which carries the cancel flag to the reader and the tables or the
 * refusal back.
 */
#include "FolderReadProgress.h"

#include "FolderDataSet.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace {

// What the reading thread and the window share; kept alive by whichever
// of them lets go last, since a cancelled read outlives the wait for it.
struct SharedRead
{
    std::atomic<bool> cancelled{false};
    std::unique_ptr<FolderDataSet> set;
    datagen::InputError refusal;
};

}  // namespace

FolderReadProgress::Outcome FolderReadProgress::run(QWidget* parent, const QString& folder,
                                                    std::unique_ptr<FolderDataSet>& set, datagen::InputError& refusal)
{
    auto shared = std::make_shared<SharedRead>();
    QThread* thread = QThread::create(
        [shared, folder] { shared->set = FolderDataSet::read(folder, shared->refusal, &shared->cancelled); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);

    // The thread object belongs to the calling thread, so finished arrives here as a queued call:
    // a read that ends before exec() starts still ends the wait.
    QEventLoop wait;
    QObject::connect(thread, &QThread::finished, &wait, &QEventLoop::quit);
    QProgressDialog dialog(QStringLiteral("Відкриваються результати з теки\n%1").arg(folder),
                           QStringLiteral("Скасувати"), 0, 0, parent);
    dialog.setWindowTitle(QStringLiteral("Відкрити результати"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.hide();  // shown only when the read takes long
    QTimer delay;
    delay.setSingleShot(true);
    QObject::connect(&delay, &QTimer::timeout, &dialog, &QProgressDialog::show);
    QObject::connect(&dialog, &QProgressDialog::canceled, &wait, [&] {
        shared->cancelled = true;
        wait.quit();
    });

    QApplication::setOverrideCursor(Qt::BusyCursor);
    delay.start(kDialogDelayMs);
    thread->start();
    wait.exec();
    QApplication::restoreOverrideCursor();
    delay.stop();
    dialog.hide();

    // Tested before the results, because after a cancel the thread may still be writing set and
    // refusal. A cancel also wins over a read that completes at the same moment.
    if (shared->cancelled)
        return Outcome::Cancelled;
    if (!shared->set) {
        refusal = shared->refusal;
        return Outcome::Refused;
    }
    set = std::move(shared->set);
    return Outcome::Read;
}
