/*
 * Tests a scoped lock that stops a widget from repainting and lets it paint again when the scope
 * ends. Widgets that count their paint events are shown, repainted under various locks and counted
 * again. The cases cover a plain scope, an exception, nesting, updates already switched off by the
 * owner, and a widget that dies before its lock.
 */
#include "widgets/GridRepaintLock.h"

#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

class PaintCounter final : public QWidget
{
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// A shown parent with one child, both counting their paints.
struct Fixture
{
    // The child is created with the parent's address and deleted by it, so the parent must stay
    // declared first.
    PaintCounter parent;
    PaintCounter* child = new PaintCounter(&parent);

    Fixture()
    {
        parent.resize(80, 60);
        child->setGeometry(10, 10, 40, 30);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        settle();
    }

    void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Paints of one repaint of both widgets, once pending paints are done.
    std::pair<int, int> paintsOfRepaint()
    {
        // Leftover paints are delivered before the counters are zeroed, so they cannot be taken
        // for the result of this repaint.
        settle();
        parent.paints = child->paints = 0;
        parent.repaint();
        settle();
        return {parent.paints, child->paints};
    }
};

}  // namespace

class tst_GridRepaintLock final : public QObject
{
    Q_OBJECT

private slots:
    void noPaintWhileLockedOnePaintAfter();
    void releasedWhenTheScopeThrows();
    void nestedLocks();
    void ownersLockOutlivesOurs();
    void widgetDestroyedWhileLocked();
};

void tst_GridRepaintLock::noPaintWhileLockedOnePaintAfter()
{
    Fixture f;
    {
        const GridRepaintLock lock(&f.parent);
        QCOMPARE(f.paintsOfRepaint(), std::pair(0, 0));
    }
    // The release paints what the lock held back, without being asked.
    f.settle();
    // The counters were zeroed under the lock and stayed at 0, so these paints come from the
    // release. How many there are is left open.
    QVERIFY(f.parent.paints > 0);
    QVERIFY(f.child->paints > 0);
    QCOMPARE(f.paintsOfRepaint(), std::pair(1, 1));
}

void tst_GridRepaintLock::releasedWhenTheScopeThrows()
{
    Fixture f;
    try {
        const GridRepaintLock lock(&f.parent);
        throw std::runtime_error("export failed");
    } catch (const std::runtime_error&) {
    }
    QVERIFY(f.parent.updatesEnabled());
    QCOMPARE(f.paintsOfRepaint(), std::pair(1, 1));
}

void tst_GridRepaintLock::nestedLocks()
{
    Fixture f;
    {
        const GridRepaintLock outer(&f.parent);
        {
            const GridRepaintLock sameWidget(&f.parent);
            const GridRepaintLock child(f.child);
        }
        // The inner locks are gone; the outer one still holds both.
        QVERIFY(!f.parent.updatesEnabled());
        // Disabling the parent disables its child too, so ending the child's own lock must not
        // switch it on.
        QVERIFY(!f.child->updatesEnabled());
        QCOMPARE(f.paintsOfRepaint(), std::pair(0, 0));
    }
    QVERIFY(f.parent.updatesEnabled());
    QVERIFY(f.child->updatesEnabled());
    QCOMPARE(f.paintsOfRepaint(), std::pair(1, 1));
}

void tst_GridRepaintLock::ownersLockOutlivesOurs()
{
    Fixture f;
    f.child->setUpdatesEnabled(false);
    {
        const GridRepaintLock lock(f.child);
    }
    // The lock has to restore the state it found, not simply enable updates.
    QVERIFY(!f.child->updatesEnabled());
    QCOMPARE(f.paintsOfRepaint(), std::pair(1, 0));
}

void tst_GridRepaintLock::widgetDestroyedWhileLocked()
{
    auto widget = std::make_unique<QWidget>();
    // Nothing is compared here: the test passes if the lock's destructor, run after the widget is
    // gone, does no harm. A null widget must be accepted as well.
    const GridRepaintLock lock(widget.get());
    widget.reset();  // the lock's end must not touch it
    const GridRepaintLock none(nullptr);
}

QTEST_MAIN(tst_GridRepaintLock)
#include "tst_GridRepaintLock.moc"
