#include "AfterFirstFrame.h"

#include "StartupTimeline.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kUnpaintedLimitMs = 1000;

}  // namespace

void AfterFirstFrame::run(QWidget& window, std::function<void()> work)
{
    new AfterFirstFrame(window, std::move(work));  // owned by the window, gone once run
}

AfterFirstFrame::AfterFirstFrame(QWidget& window, std::function<void()> work)
    : QObject(&window), m_window(window), m_work(std::move(work))
{
    m_window.installEventFilter(this);
    QTimer::singleShot(0, this, [this] {
        if (!m_window.isVisible())
            finish();
    });
    QTimer::singleShot(kUnpaintedLimitMs, this, &AfterFirstFrame::finish);
}

bool AfterFirstFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The window's own paint comes first in its frame: the work waits for
    // the event loop, after the whole frame is painted and sent.
    if (watched == &m_window && event->type() == QEvent::Paint) {
        StartupTimeline::mark("first paint event");
        m_window.removeEventFilter(this);
        QTimer::singleShot(0, this, &AfterFirstFrame::finish);
    }
    return false;
}

void AfterFirstFrame::finish()
{
    if (!m_work)
        return;
    m_window.removeEventFilter(this);
    StartupTimeline::mark("first frame painted");
    const std::function<void()> work = std::exchange(m_work, {});
    work();
    deleteLater();
}
