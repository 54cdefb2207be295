/*
 * Checks a caption box against a plain QGroupBox by building the same small window around each and
 * comparing title, geometry, size hints and pixels, along with the name the changed box gives to
 * accessibility. A shared template builds both windows, so differences come from the box alone.
 * Separate tests count the paints a new caption causes and change the font after a first
 * measurement. Where pixels or paints matter, the window must be exposed and its pending events
 * drained before anything is compared or counted.
 */
#include "CaptionGroupBox.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Counts the paint events a widget receives.
class PaintCounter final : public QObject
{
public:
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    // Reading also resets the count, so a second call reports only the paints since the first.
    int take() { return std::exchange(m_count, 0); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        // Returning false passes the event on, so the watched widget still paints as usual.
        return false;
    }

private:
    int m_count = 0;
};

// A box holding one child, as the main window's box holds its tabs.
template <typename Box>
struct Framed
{
    Framed() : box(new Box(&window)), child(new QWidget(box))
    {
        auto* outer = new QHBoxLayout(&window);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(box);
        auto* inner = new QVBoxLayout(box);
        inner->setContentsMargins(2, 2, 2, 2);
        child->setAutoFillBackground(true);
        inner->addWidget(child);
        window.resize(360, 120);
        window.show();
    }

    // What the window shows now, read from its backing store without
    // painting anything anew.
    QImage shown() const
    {
        // Both pictures get the same format because QImage treats images of different formats as
        // unequal.
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Must stay declared before box: members are built in this order, and the box takes the window
    // as its parent. The window also deletes the box and child.
    QWidget window;
    Box* box;
    QWidget* child;
};

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

}  // namespace

class tst_CaptionGroupBox final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the _data slot first, then runs the test of the same name once for each row.
    void looksAndMeasuresAsATitledBox_data();
    void looksAndMeasuresAsATitledBox();
    void newCaptionLeavesTheContentsUnpainted_data();
    void newCaptionLeavesTheContentsUnpainted();
    void measuresAgainInANewFont();
};

void tst_CaptionGroupBox::looksAndMeasuresAsATitledBox_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("none, then one") << QString() << QStringLiteral("УКРАЇНА");
    QTest::newRow("longer") << QStringLiteral("УКРАЇНА") << QStringLiteral("Донецька область, м.Маріуполь");
    QTest::newRow("shorter") << QStringLiteral("Донецька область, м.Маріуполь") << QStringLiteral("м.Київ");
    QTest::newRow("one, then none") << QStringLiteral("м.Київ") << QString();
    QTest::newRow("wider than the box") << QStringLiteral(
        "м.Київ") << QStringLiteral("Автономна Республіка Крим, Бахчисарайський район, Бахчисарайський район");
}

// After a change of caption the box shows, measures and reads out exactly as
// a box given that title from the start: no pixel of the old caption stays.
void tst_CaptionGroupBox::looksAndMeasuresAsATitledBox()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    Framed<CaptionGroupBox> changed;
    changed.box->setTitle(first);
    QVERIFY(QTest::qWaitForWindowExposed(&changed.window));
    // Lets the first caption reach the screen; otherwise both changes could merge into one paint
    // and leave no old pixels to find.
    settle();
    changed.box->setTitle(second);
    settle();

    Framed<QGroupBox> titled;
    titled.box->setTitle(second);
    QVERIFY(QTest::qWaitForWindowExposed(&titled.window));
    settle();

    QCOMPARE(changed.box->title(), second);
    QCOMPARE(changed.box->property("title").toString(), second);
    QCOMPARE(changed.box->contentsRect(), titled.box->contentsRect());
    QCOMPARE(changed.child->geometry(), titled.child->geometry());
    QCOMPARE(changed.box->minimumSizeHint(), titled.box->minimumSizeHint());
    QCOMPARE(changed.box->geometry(), titled.box->geometry());
    QCOMPARE(changed.shown(), titled.shown());

    // Qt owns this interface, so the test must not delete it.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(changed.box);
    QVERIFY(reader);
    QCOMPARE(reader->role(), QAccessible::Grouping);
    QCOMPARE(reader->text(QAccessible::Name), second);
}

// The caption is measured once a font: a new font measures it again.
void tst_CaptionGroupBox::measuresAgainInANewFont()
{
    const QString caption = QStringLiteral("Донецька область, м.Маріуполь");
    Framed<CaptionGroupBox> changed;
    changed.box->setTitle(caption);
    // Asking for the hint here forces a measurement in the old font, which a stale result would
    // then repeat.
    const int before = changed.box->minimumSizeHint().width();
    QFont larger = changed.box->font();
    // QFont::pixelSize() is -1 for a font set in points, so QFontInfo supplies the real size: 13
    // pixels become 26.
    larger.setPixelSize(QFontInfo(larger).pixelSize() * 2);
    changed.box->setFont(larger);

    Framed<QGroupBox> titled;
    titled.box->setFont(larger);
    titled.box->setTitle(caption);
    QCOMPARE(changed.box->minimumSizeHint(), titled.box->minimumSizeHint());
    QVERIFY(changed.box->minimumSizeHint().width() > before);
}

void tst_CaptionGroupBox::newCaptionLeavesTheContentsUnpainted_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("longer") << QStringLiteral("Львівська область, м.Львів");
    QTest::newRow("shorter") << QStringLiteral("м.Київ");
}

void tst_CaptionGroupBox::newCaptionLeavesTheContentsUnpainted()
{
    QFETCH(QString, caption);
    Framed<CaptionGroupBox> framed;
    framed.box->setTitle(QStringLiteral("УКРАЇНА"));
    QVERIFY(QTest::qWaitForWindowExposed(&framed.window));
    settle();
    // Attached only after settling, so the paints of first showing are not counted.
    PaintCounter box(framed.box);
    PaintCounter child(framed.child);

    framed.box->setTitle(caption);
    settle();
    QCOMPARE(box.take(), 1);
    // The child lies inside the box, so repainting the whole box would reach it and raise this
    // above 0.
    QCOMPARE(child.take(), 0);
}

QTEST_MAIN(tst_CaptionGroupBox)
#include "tst_CaptionGroupBox.moc"
