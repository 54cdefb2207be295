#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Runs work the window's first frame does not need once that frame is
// painted, so that the start waits for nothing but what it shows. A window
// that is not shown when the event loop first turns (made and never shown)
// runs the work then; one shown but not painted within a second runs it
// after that second.
class AfterFirstFrame final : public QObject
{
public:
    static void run(QWidget& window, std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AfterFirstFrame(QWidget& window, std::function<void()> work);
    void finish();

    QWidget& m_window;
    std::function<void()> m_work;  // empty once run
};
