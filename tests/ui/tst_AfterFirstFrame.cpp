// Work held for a window's first frame: run after the window's first paint
// and not before it, once only; at the first turn of the event loop for a
// window that is not shown; gone with a window destroyed before it ran.
#include "AfterFirstFrame.h"

#include <QEvent>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// Counts the work's runs and the paints the window had when it first ran.
struct Record
{
    int runs = 0;
    int paintsAtFirstRun = -1;
};

class PaintCounter final : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

}  // namespace

class tst_AfterFirstFrame : public QObject
{
    Q_OBJECT

private slots:
    void runsAfterTheFirstPaint();
    void runsAtOnceForAWindowNotShown();
    void goesWithItsWindow();
};

void tst_AfterFirstFrame::runsAfterTheFirstPaint()
{
    PaintCounter window;
    window.resize(200, 100);
    Record record;
    AfterFirstFrame::run(window, [&] {
        if (record.runs++ == 0)
            record.paintsAtFirstRun = window.paints;
    });
    window.show();
    QCoreApplication::processEvents();  // the first turn: the window is shown, nothing runs yet
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(record.runs, 1);
    QVERIFY(record.paintsAtFirstRun >= 1);
    window.update();
    QTest::qWait(50);
    QCOMPARE(record.runs, 1);
}

void tst_AfterFirstFrame::runsAtOnceForAWindowNotShown()
{
    QWidget window;
    int runs = 0;
    AfterFirstFrame::run(window, [&] { ++runs; });
    QCOMPARE(runs, 0);  // never from within run()
    QCoreApplication::processEvents();
    QCOMPARE(runs, 1);
}

void tst_AfterFirstFrame::goesWithItsWindow()
{
    int runs = 0;
    {
        auto window = std::make_unique<QWidget>();
        window->show();
        AfterFirstFrame::run(*window, [&] { ++runs; });
    }
    QTest::qWait(50);
    QCOMPARE(runs, 0);
}

QTEST_MAIN(tst_AfterFirstFrame)
#include "tst_AfterFirstFrame.moc"
