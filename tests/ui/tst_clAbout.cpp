/*
 * Checks the About window from three sides: the GIF it carries, the two animated controls, and the
 * window's layout, closing and accessible texts. The picture is decoded a second time with giflib,
 * and the result is compared with what GifAnimator paints. Animations are advanced by calling
 * tick() directly, so most expectations count steps and not elapsed time. initTestCase must run
 * first, because it loads the picture bytes that the picture tests copy into their own readers.
 * runView is the way through the modal path, where the window has to be driven from inside its own
 * event loop.
 */
#include "clAbout.h"
#include "GifAnimator.h"
#include "ScrollPanel.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gif_lib.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// ---- GIF files through giflib, independent of the program's reader -------

struct GifCloser
{
    // Lets a unique_ptr release the decoder on every way out, early returns included. The error
    // code is taken because the call asks for a place to put it, and then dropped.
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifPtr = std::unique_ptr<GifFileType, GifCloser>;

// A byte array with a read position. The decoder keeps a pointer to it, so it must outlive the
// GifPtr; the tests declare it first, which makes it the last to be destroyed.
struct MemorySource
{
    QByteArray bytes;
    qsizetype pos = 0;
};

// The read callback for giflib. It hands over at most what is left, so a request that runs past
// the end gets a short count, and one at the very end gets 0, which giflib treats as a failed
// read.
int readFromMemory(GifFileType* gif, GifByteType* buffer, int length)
{
    auto* source = static_cast<MemorySource*>(gif->UserData);
    const int n = int(std::min<qsizetype>(length, source->bytes.size() - source->pos));
    std::memcpy(buffer, source->bytes.constData() + source->pos, std::size_t(n));
    source->pos += n;
    return n;
}

// The whole file, decoded by giflib; null with a failed check on error.
GifPtr slurp(MemorySource& source)
{
    int error = 0;
    // The address of the source becomes the decoder's UserData, which the callback casts back. If
    // decoding fails later, the returned null still leaves the opened decoder to the deleter.
    GifPtr gif(DGifOpen(&source, readFromMemory, &error));
    if (!gif || DGifSlurp(gif.get()) != GIF_OK)
        return nullptr;
    return gif;
}

// A tiny animation: a 2 x 2 screen, one frame per delay, each frame a
// different pattern of the two palette entries.
bool writeGifFixture(const QString& path, const std::vector<int>& delaysHundredths)
{
    int error = 0;
    GifFileType* gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &error);
    if (!gif)
        return false;
    // Entry 0 is black and entry 1 white; the pixel values further down are indexes into this
    // palette.
    std::array<GifColorType, 2> colours = {{{0, 0, 0}, {255, 255, 255}}};
    ColorMapObject* map = GifMakeMapObject(2, colours.data());
    // Selects the 89a format, which is the one with graphics control blocks. It has to come before
    // the screen description, because that call writes the file header.
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, 2, 2, 1, 0, map) == GIF_OK;
    // The encoder keeps its own copy of the colour map, so this one can go at once, whether or not
    // the call succeeded.
    GifFreeMapObject(map);
    for (std::size_t i = 0; ok && i < delaysHundredths.size(); ++i) {
        GraphicsControlBlock control{DISPOSE_BACKGROUND, false, delaysHundredths[i], NO_TRANSPARENT_COLOR};
        std::array<GifByteType, 4> extension{};
        EGifGCBToExtension(&control, extension.data());
        // Frame 0 gets the indexes 0, 1, 0, 1 and frame 1 gets 1, 1, 0, 0, so neighbouring frames
        // differ.
        std::array<GifPixelType, 4> pixels = {GifPixelType(i % 2), 1, 0, GifPixelType((i + 1) % 2)};
        // The control block goes before the image it describes, since a delay applies to the image
        // that follows. The four pixels are written in one call, as both rows of the frame follow
        // each other without a gap.
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension.data()) == GIF_OK
             && EGifPutImageDesc(gif, 0, 0, 2, 2, false, nullptr) == GIF_OK
             && EGifPutLine(gif, pixels.data(), 4) == GIF_OK;
    }
    // Closing comes first in the expression, so the file is closed even when an earlier step has
    // failed.
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

// ---- the window -----------------------------------------------------------

constexpr int kTextAreaHeight = 163;
constexpr int kNameSecondHalf = 1;
constexpr int kAddressLine = 5;

// Works out the line height from the font, independently of the panel. Negative leading counts as
// zero: ascent 12, descent 3 and leading -1 give 12 + 3 + 0 + 1 = 16.
int expectedLineHeight(const QFont& font)
{
    const QFontMetrics m(font);
    return m.ascent() + m.descent() + std::max(0, m.leading()) + 1;
}

// Whether any pixel of the rows [top, bottom) differs from the background.
bool hasInk(const QImage& frame, int top, int bottom, QRgb background)
{
    // The range is clipped to the image, so a line box that is partly or wholly outside can be
    // passed as it is. Nothing left after clipping means no ink.
    for (int y = std::max(0, top); y < std::min(bottom, frame.height()); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (frame.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}

// Watches the application for the About window being shown and records where
// its animations stand at that moment, before any timer of it could fire.
class ShowProbe final : public QObject
{
public:
    struct Seen
    {
        int frame;
        int counter;
    };
    std::vector<Seen> seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // As a filter on the application, this sees events for every object, hence the test by
        // object name before the cast. Spontaneous show events come from the window system, for
        // example on restoring a minimised window, and are not openings.
        if (event->type() == QEvent::Show && !event->spontaneous()
            && watched->objectName() == QLatin1String("frmAbout")) {
            const auto* form = static_cast<TfrmAbout*>(watched);
            seen.push_back({form->GIFAnimator1()->currentFrame(), form->ScrollPanel1()->counter()});
        }
        // The event is passed on, so watching does not change what the window does.
        return QObject::eventFilter(watched, event);
    }
};

// Runs View and calls `action` once the window is up, then closes it with
// Enter. A window that does not close fails the check instead of hanging.
void runView(const std::function<void(TfrmAbout*)>& action)
{
    // Queued before View is called, because View does not return until the window is closed. The
    // timer fires inside the window's own event loop, when it is already the active modal widget.
    QTimer::singleShot(0, [action] {
        // Closing the window destroys it, possibly while the key click is still being handled. The
        // guarded pointer then turns null, and the check below does not touch a deleted form.
        QPointer<TfrmAbout> form = qobject_cast<TfrmAbout*>(QApplication::activeModalWidget());
        QVERIFY2(form, "the About window is not shown modally");
        action(form);
        QTest::keyClick(form->focusWidget(), Qt::Key_Return);
        if (form && form->isVisible()) {
            // Ends the modal loop by force, so that View returns and the test run can go on to
            // report the failure.
            form->done(-1);
            QFAIL("Enter did not close the About window");
        }
    });
    TfrmAbout::View();
}

// Looks at all the widgets of the application, hidden ones too, so a window that was closed but
// not deleted is still counted.
int aboutWindows()
{
    int count = 0;
    for (QWidget* w : QApplication::allWidgets())
        count += qobject_cast<TfrmAbout*>(w) ? 1 : 0;
    return count;
}

}  // namespace

class tst_clAbout final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void pictureFileReadBack();
    void pictureFramesShowAWholeMovingFigure();
    void pictureDrawnUnscaledWithTransparency();
    void animatorAdvancesOnEachTickAndWraps();
    void animatorTickRule_data();
    void animatorTickRule();
    void frameDelayClamp_data();
    void frameDelayClamp();
    void unreadablePictureLeavesAnEmptyControl();

    void scrollRangeAndCycle();
    void scrollRangeCountsFromFirstNonBlankLine_data();
    void scrollRangeCountsFromFirstNonBlankLine();
    void threeEmptyLinesBetweenNameAndAddress();
    void firstLineReentersAfterAddressLeaves();
    void textIsLowered();

    void windowLayout();
    void closing_data();
    void closing();
    void buttonFaceFollowsPointer();
    void eachOpeningStartsAfresh();
    void accessibleTexts_data();
    void accessibleTexts();

private:
    // The bytes of the picture. Tests copy them into a MemorySource of their own, so that this
    // one's position stays at the start.
    MemorySource m_picture;
};

void tst_clAbout::initTestCase()
{
    // The picture as the program carries it; constructing a window
    // registers the program's resources.
    TfrmAbout form;
    QFile file(QStringLiteral(":/about/dancer.gif"));
    QVERIFY2(file.open(QIODevice::ReadOnly), "the animation is not among the resources");
    m_picture.bytes = file.readAll();
}

void tst_clAbout::pictureFileReadBack()
{
    QVERIFY(m_picture.bytes.startsWith("GIF89a"));
    MemorySource source{m_picture.bytes};
    const GifPtr gif = slurp(source);
    QVERIFY2(gif, "giflib cannot read the animation");

    QCOMPARE(gif->SWidth, 55);
    QCOMPARE(gif->SHeight, 89);
    QVERIFY(gif->SColorMap);
    QCOMPARE(gif->SColorMap->ColorCount, 8);
    // In each entry red, green and blue are equal. The last entry, index 7, is the one the frames
    // use as transparent, so its colour is never seen.
    const std::array<int, 8> greys = {0x10, 0x31, 0x52, 0x84, 0xA5, 0xCE, 0xF7, 0xFF};
    for (int i = 0; i < 8; ++i) {
        const GifColorType c = gif->SColorMap->Colors[i];
        QCOMPARE(QColor(c.Red, c.Green, c.Blue),
                 QColor(greys[std::size_t(i)], greys[std::size_t(i)], greys[std::size_t(i)]));
    }

    QCOMPARE(gif->ImageCount, 10);
    bool loopsForever = false;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        // Every frame covers the whole 55 x 89 screen and uses the shared palette. The later tests
        // rely on this when they index the pixels by screen position and take colours from the
        // global map.
        QCOMPARE(image.ImageDesc.Left, 0);
        QCOMPARE(image.ImageDesc.Top, 0);
        QCOMPARE(image.ImageDesc.Width, 55);
        QCOMPARE(image.ImageDesc.Height, 89);
        QVERIFY(!image.ImageDesc.ColorMap);

        GraphicsControlBlock control{};
        QCOMPARE(DGifSavedExtensionToGCB(gif.get(), i, &control), GIF_OK);
        // The unit is hundredths of a second, so 10 matches the interval of 100 ms expected from
        // the animator.
        QCOMPARE(control.DelayTime, 10);
        QCOMPARE(control.TransparentColor, 7);
        QCOMPARE(control.DisposalMode, i < 9 ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT);

        // giflib keeps an application block and the data that follows it as separate entries, so
        // they are looked at in pairs. The loop stops one short of the end, so that the second of
        // a pair exists.
        for (int b = 0; b + 1 < image.ExtensionBlockCount; ++b) {
            const ExtensionBlock& app = image.ExtensionBlocks[b];
            const ExtensionBlock& data = image.ExtensionBlocks[b + 1];
            if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11
                && std::memcmp(app.Bytes, "NETSCAPE2.0", 11) == 0) {
                QCOMPARE(i, 0);  // before the first frame, so that every viewer sees it
                QCOMPARE(data.Function, CONTINUE_EXT_FUNC_CODE);
                QCOMPARE(data.ByteCount, 3);
                QCOMPARE(int(data.Bytes[0]), 1);
                // The loop count is a 16-bit number with the low byte first. Zero stands for
                // endless repetition.
                QCOMPARE(int(data.Bytes[1]) | int(data.Bytes[2]) << 8, 0);
                loopsForever = true;
            }
        }
    }
    QVERIFY2(loopsForever, "no NETSCAPE2.0 loop extension with count 0");
}

void tst_clAbout::pictureFramesShowAWholeMovingFigure()
{
    MemorySource source{m_picture.bytes};
    const GifPtr gif = slurp(source);
    QVERIFY(gif);
    const int w = gif->SWidth;
    const int h = gif->SHeight;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const GifByteType* pixels = gif->SavedImages[i].RasterBits;
        // Counts the pixels that are not transparent. With 55 x 89 = 4895 pixels, the limits below
        // accept 816 to 2446 of them.
        int opaque = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // A drawn pixel on the outermost row or column would suggest that the figure
                // continues outside the frame.
                const bool onEdge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                const bool isOpaque = pixels[y * w + x] != 7;
                opaque += isOpaque ? 1 : 0;
                if (onEdge && isOpaque)
                    QFAIL(qPrintable(QStringLiteral("frame %1 is cut off at %2,%3").arg(i).arg(x).arg(y)));
            }
        }
        // A figure, not a dot and not a filled box.
        QVERIFY2(opaque > w * h / 6 && opaque < w * h / 2, qPrintable(QString::number(opaque)));
        // every frame moves on from the one before, including the wrap
        const GifByteType* previous = gif->SavedImages[(i + 9) % 10].RasterBits;
        // Frame 0 is compared with frame 9, because (0 + 9) % 10 is 9, so the jump at the end of
        // the cycle must change the picture too.
        QVERIFY2(std::memcmp(pixels, previous, std::size_t(w * h)) != 0,
                 qPrintable(QStringLiteral("frame %1 repeats the one before").arg(i)));
    }
}

void tst_clAbout::pictureDrawnUnscaledWithTransparency()
{
    MemorySource source{m_picture.bytes};
    const GifPtr gif = slurp(source);
    QVERIFY(gif);

    TfrmAbout form;
    GifAnimator* animator = form.GIFAnimator1();
    QCOMPARE(animator->geometry(), QRect(10, 16, 55, 89));
    QCOMPARE(animator->parentWidget(), form.GroupBox1());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const QRect place = animator->geometry();
    // The group box is grabbed without the animator to learn what lies behind it. Transparent
    // pixels are later compared with this image, at the same place.
    animator->hide();
    const QImage behind = form.GroupBox1()->grab(place).toImage();
    animator->show();
    for (const int frame : {0, 1, 9}) {
        // Steps until the wanted frame is reached, with at most one full cycle. If the animator is
        // stuck, the comparison after the loop fails and the test does not hang.
        for (int i = 0; i < 10 && animator->currentFrame() != frame; ++i)
            animator->tick();
        QCOMPARE(animator->currentFrame(), frame);
        const QImage shown = form.GroupBox1()->grab(place).toImage();
        QCOMPARE(shown.size(), QSize(55, 89));
        const GifByteType* pixels = gif->SavedImages[frame].RasterBits;
        for (int y = 0; y < 89; ++y) {
            for (int x = 0; x < 55; ++x) {
                const int index = pixels[y * 55 + x];
                const GifColorType c = gif->SColorMap->Colors[index];
                // The comparison is exact, so smoothing, scaling or a shift by one pixel fails at
                // the first pixel that differs. Index 7 must let the background through.
                const QRgb expected = index == 7 ? behind.pixel(x, y) : qRgb(c.Red, c.Green, c.Blue);
                if (shown.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("frame %1 differs at %2,%3").arg(frame).arg(x).arg(y)));
            }
        }
    }
}

void tst_clAbout::animatorAdvancesOnEachTickAndWraps()
{
    TfrmAbout form;
    GifAnimator* animator = form.GIFAnimator1();
    QCOMPARE(animator->frameCount(), 10);
    QCOMPARE(animator->currentFrame(), 0);
    QCOMPARE(animator->interval(), 100);
    QVERIFY(animator->animate());
    // The window has to be shown before the ticks, since a tick on a control that is not visible
    // leaves the frame alone.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // After frame 9 the sequence returns to 0 and goes on to 1, so the wrap neither skips nor
    // repeats a frame.
    for (const int expected : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}) {
        animator->tick();
        QCOMPARE(animator->currentFrame(), expected);
        QCOMPARE(animator->interval(), 100);
    }
}

void tst_clAbout::animatorTickRule_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("controlHidden");
    QTest::addColumn<int>("expectedFrame");

    QTest::newRow("shown, two frames") << 2 << true << false << 1;
    QTest::newRow("window never shown") << 2 << false << false << 0;
    // The window is visible but the control is not, so the animator must go by its own visibility
    // and not by that of the window.
    QTest::newRow("control hidden in a shown window") << 2 << true << true << 0;
    // Advancing from the only frame has to come back to it: index 1 does not exist.
    QTest::newRow("single frame") << 1 << true << false << 0;
}

void tst_clAbout::animatorTickRule()
{
    QFETCH(int, frames);
    QFETCH(bool, shown);
    QFETCH(bool, controlHidden);
    QFETCH(int, expectedFrame);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fixture.gif"));
    // The vector holds one delay of 10 per frame; its round brackets make this a count and a
    // value, where braces would make a list of two delays.
    QVERIFY(writeGifFixture(path, std::vector<int>(std::size_t(frames), 10)));

    QWidget window;
    GifAnimator animator(&window);
    QVERIFY2(animator.load(path), qPrintable(animator.errorString()));
    QCOMPARE(animator.frameCount(), frames);
    QCOMPARE(animator.size(), QSize(2, 2));
    if (shown) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    if (controlHidden)
        animator.hide();
    animator.tick();
    QCOMPARE(animator.currentFrame(), expectedFrame);
}

void tst_clAbout::frameDelayClamp_data()
{
    QTest::addColumn<int>("storedHundredths");
    QTest::addColumn<int>("expectedMs");

    // The stored hundredths are multiplied by 10 and held between 50 and 10000 ms. So 4 gives 40
    // and is raised to 50, 6 gives 60 and passes, and 1001 gives 10010 and is lowered to 10000.
    QTest::newRow("zero") << 0 << 50;
    QTest::newRow("below the floor") << 4 << 50;
    QTest::newRow("at the floor") << 5 << 50;
    QTest::newRow("just above the floor") << 6 << 60;
    QTest::newRow("the dancer's") << 10 << 100;
    QTest::newRow("just below the ceiling") << 999 << 9990;
    QTest::newRow("at the ceiling") << 1000 << 10000;
    QTest::newRow("above the ceiling") << 1001 << 10000;
    // A GIF stores the delay in 16 bits, so 65535 is the most a file can hold.
    QTest::newRow("largest storable") << 65535 << 10000;
}

void tst_clAbout::frameDelayClamp()
{
    QFETCH(int, storedHundredths);
    QFETCH(int, expectedMs);

    QCOMPARE(GifAnimator::frameDelayMs(storedHundredths), expectedMs);

    // The same through a file: the stored delay of the second frame decides
    // the interval once it is shown.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fixture.gif"));
    // The first frame's 200 ms is not an expected result of any row, so an animator that keeps the
    // first interval after the tick is found out in each case.
    QVERIFY(writeGifFixture(path, {20, storedHundredths}));
    QWidget window;
    GifAnimator animator(&window);
    QVERIFY2(animator.load(path), qPrintable(animator.errorString()));
    QCOMPARE(animator.interval(), 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    animator.tick();
    QCOMPARE(animator.currentFrame(), 1);
    QCOMPARE(animator.interval(), expectedMs);
}

void tst_clAbout::unreadablePictureLeavesAnEmptyControl()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.gif"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Writing stops at the zero byte, so the file holds seven bytes and breaks off inside the
    // screen description, with a valid signature in front.
    file.write("GIF89a\x02\x00");
    file.close();

    QWidget window;
    GifAnimator animator(&window);
    QVERIFY(!animator.load(path));
    QVERIFY(!animator.errorString().isEmpty());
    QCOMPARE(animator.frameCount(), 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A tick with no frames must do nothing: there is no frame to move to, and a remainder by a
    // frame count of 0 would be undefined.
    animator.tick();
    QCOMPARE(animator.currentFrame(), 0);
    QCOMPARE(animator.size(), QSize(0, 0));
}

void tst_clAbout::scrollRangeAndCycle()
{
    TfrmAbout form;
    ScrollPanel* panel = form.ScrollPanel1();
    QCOMPARE(panel->geometry(), QRect(82, 16, 308, 169));
    // The text area is 6 pixels smaller than the panel each way: 308 x 169 becomes 302 x 163.
    QCOMPARE(panel->textArea().size(), QSize(302, kTextAreaHeight));
    QCOMPARE(panel->interval(), 50);
    QVERIFY(panel->isActive());

    const int d = expectedLineHeight(panel->font());
    QCOMPARE(panel->lineHeight(), d);
    QCOMPARE(panel->firstLineIndex(), 0);
    // The range is the height of the text area plus the seven lines of text. With a line height of
    // 16 this gives 163 + 112 = 275.
    const int m = kTextAreaHeight + 7 * d;
    QCOMPARE(panel->scrollRange(), m);

    // One cycle is M + 1 ticks: up one at a time to M, then back to 0.
    QCOMPARE(panel->counter(), 0);
    // Checks the counter after every tick and not just at the end, so a skipped or doubled step is
    // reported where it happens.
    for (int tick = 1; tick <= m; ++tick) {
        panel->tick();
        if (panel->counter() != tick)
            QFAIL(qPrintable(QStringLiteral("tick %1 gave counter %2").arg(tick).arg(panel->counter())));
    }
    panel->tick();
    QCOMPARE(panel->counter(), 0);
    panel->tick();
    QCOMPARE(panel->counter(), 1);
}

void tst_clAbout::scrollRangeCountsFromFirstNonBlankLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("linesInRange");

    QTest::newRow("text only") << QStringList{QStringLiteral("A")} << 0 << 1;
    // The first two of five lines are blank, a line of spaces included, so the first index is 2
    // and 5 - 2 = 3 lines count. The trailing blanks stay in, as they make the pause before the
    // text returns.
    QTest::newRow("leading blanks skipped, trailing kept")
        << QStringList{QString(), QStringLiteral("   "), QStringLiteral("A"), QString(), QString()} << 2 << 3;
    // With no text to find, the first index equals the number of lines, so no line is left to
    // count and the range is the bare height of the text area.
    QTest::newRow("all blank") << QStringList{QString(), QStringLiteral(" ")} << 2 << 0;
    QTest::newRow("no lines") << QStringList{} << 0 << 0;
}

void tst_clAbout::scrollRangeCountsFromFirstNonBlankLine()
{
    QFETCH(QStringList, lines);
    QFETCH(int, first);
    QFETCH(int, linesInRange);

    QWidget window;
    ScrollPanel panel(&window);
    panel.resize(60, 40);
    panel.setLines(lines);
    QCOMPARE(panel.firstLineIndex(), first);
    // A panel of height 40 has a text area of 34, and the counted lines add their heights to it.
    QCOMPARE(panel.scrollRange(), 34 + linesInRange * panel.lineHeight());
    // the first drawn line starts at the bottom edge of the text area
    QCOMPARE(panel.lineBox(first).top(), 34);
    // Lines skipped at the start have a null box. The first condition keeps the index from
    // becoming -1 when nothing was skipped.
    QVERIFY(first == 0 || panel.lineBox(first - 1).isNull());
    // A full cycle draws without fault, even with nothing to show.
    for (int i = 0; i <= panel.scrollRange(); ++i)
        panel.tick();
    QCOMPARE(panel.counter(), 0);
}

void tst_clAbout::threeEmptyLinesBetweenNameAndAddress()
{
    TfrmAbout form;
    ScrollPanel* panel = form.ScrollPanel1();
    const int d = panel->lineHeight();
    QVERIFY(!panel->lines().at(kNameSecondHalf).trimmed().isEmpty());
    QVERIFY(panel->lines().at(kAddressLine).endsWith(QLatin1String(".EXAMPLE")));

    // Rise until the whole text is in view.
    while (panel->lineBox(kAddressLine + 1).bottom() >= kTextAreaHeight)
        panel->tick();
    // The name must still be inside at the top when the line after the address has come in at the
    // bottom; otherwise the image below could not show both.
    QVERIFY(panel->lineBox(0).top() >= 0);

    const QRect name = panel->lineBox(kNameSecondHalf);
    const QRect address = panel->lineBox(kAddressLine);
    QCOMPARE(address.top() - (name.bottom() + 1), 3 * d);

    // On screen: ink in both lines, none in the gap between their boxes.
    const QImage frame = panel->frame();
    // The top left corner holds no text at this point and serves as the background colour.
    const QRgb background = frame.pixel(0, 0);
    QVERIFY(hasInk(frame, name.top(), name.bottom() + 1, background));
    QVERIFY(hasInk(frame, address.top(), address.bottom() + 1, background));
    // Starts one row further down than the end of the name's box, because the highlight copy is
    // drawn one pixel lower than the text and can reach into that row.
    QVERIFY(!hasInk(frame, name.bottom() + 2, address.top(), background));
}

void tst_clAbout::firstLineReentersAfterAddressLeaves()
{
    TfrmAbout form;
    ScrollPanel* panel = form.ScrollPanel1();
    const int d = panel->lineHeight();

    // The first tick at which the address's box has wholly left the top.
    while (panel->lineBox(kAddressLine).bottom() >= 0)
        panel->tick();
    // Only the empty line and the closing space are left: nothing shows.
    const QImage frame = panel->frame();
    QVERIFY(!hasInk(frame, 0, frame.height(), frame.pixel(0, 0)));

    // Count the ticks until the first line's box comes back into the area
    // from below.
    int ticks = 0;
    // At the start the first line is above the area, which the test for inside also accepts. Its
    // return counts only after it has been seen below the lower edge.
    bool below = false;
    for (;;) {
        panel->tick();
        ++ticks;
        const bool inside = panel->lineBox(0).top() < kTextAreaHeight;
        if (below && inside)
            break;
        below = !inside;
        // Stops a loop that would otherwise run forever if the line never came back; the expected
        // count is far below this limit.
        if (ticks > 10 * d)
            QFAIL("the first line did not come back");
    }
    // The address has left at counter 163 + 6d, and the range is 163 + 7d, so d ticks lead to the
    // end. One more sets the counter to 0, with the first line just under the area, and another
    // brings in its top row. A line height of 16 gives 18 ticks.
    QCOMPARE(ticks, d + 2);
    QCOMPARE(panel->counter(), 1);
}

void tst_clAbout::textIsLowered()
{
    TfrmAbout form;
    ScrollPanel* panel = form.ScrollPanel1();
    while (panel->lineBox(0).bottom() >= kTextAreaHeight)
        panel->tick();
    // Converted to a format with plain colour and alpha channels before single pixels are judged.
    const QImage frame = panel->frame().convertToFormat(QImage::Format_ARGB32);
    const QColor highlight = panel->palette().color(QPalette::Light);
    const QRect box = panel->lineBox(0);
    // Where the text has its darkest navy pixel, the highlight copy shows one
    // pixel further right and down wherever the text itself does not cover it.
    bool navy = false;
    bool lowered = false;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        // Stops one column early, because the highlight is looked up one pixel to the right.
        for (int x = 0; x + 1 < frame.width(); ++x) {
            const QColor c = frame.pixelColor(x, y);
            // Accepts almost opaque pixels with a clear blue and hardly any red or green. Smoothed
            // edge pixels fail this, and their lower neighbour would say little.
            if (c.alpha() < 250 || c.blue() < 0x60 || c.red() > 0x20 || c.green() > 0x20)
                continue;
            navy = true;
            const QColor below = frame.pixelColor(x + 1, y + 1);
            // One matching pixel is enough, since below many text pixels there is more text.
            // Lightness is compared with some tolerance, as the copy may be blended at its edges.
            lowered = lowered || (below.alpha() > 200 && std::abs(below.lightness() - highlight.lightness()) < 24);
        }
    }
    QVERIFY2(navy, "no navy text");
    QVERIFY2(lowered, "no highlight copy under the text");
}

void tst_clAbout::windowLayout()
{
    TfrmAbout form;
    QCOMPARE(form.objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Про проект..."));
    QCOMPARE(form.size(), QSize(393, 217));
    // Equal minimum and maximum sizes mean that the window cannot be resized, so the fixed
    // positions below hold.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));

    QCOMPARE(form.GroupBox1()->title(), QStringLiteral("Результати ВЕРК 2012"));
    QCOMPARE(form.GroupBox1()->geometry(), QRect(0, 0, 393, 217));
    QPushButton* ok = form.Button1();
    QCOMPARE(ok->parentWidget(), form.GroupBox1());
    QCOMPARE(ok->geometry(), QRect(299, 191, 86, 25));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());

    // The glyph and its disabled twin are drawn, and differ.
    const QImage normal = ok->icon().pixmap(QSize(16, 16), 1.0, QIcon::Normal).toImage();
    const QImage disabled = ok->icon().pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage();
    QCOMPARE(normal.size(), QSize(16, 16));
    // The corner of the glyph must be transparent, so that the button's own colour shows around
    // it.
    QCOMPARE(normal.pixelColor(0, 0).alpha(), 0);
    const QColor stroke = normal.pixelColor(7, 11);
    QVERIFY2(stroke.green() > stroke.red() + 40, qPrintable(stroke.name()));
    const QColor greyStroke = disabled.pixelColor(7, 11);
    // Grey means nearly equal green and red. The alpha test is needed as well, because an empty
    // pixel would also have equal channels.
    QVERIFY2(std::abs(greyStroke.green() - greyStroke.red()) < 16 && greyStroke.alpha() > 0,
             qPrintable(greyStroke.name(QColor::HexArgb)));

    // Centred on the desktop.
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    // One pixel of difference is allowed, because centring an odd size in an even one has to
    // round.
    QVERIFY(std::abs(form.geometry().center().x() - desktop.center().x()) <= 1);
    QVERIFY(std::abs(form.geometry().center().y() - desktop.center().y()) <= 1);
}

void tst_clAbout::closing_data()
{
    QTest::addColumn<int>("key");  // 0: the title bar's close request
    QTest::addColumn<int>("expectedResult");

    // Both Enter keys have to reach the default button and give the result 1, although Qt reports
    // them as different keys.
    QTest::newRow("Enter") << int(Qt::Key_Return) << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 1;
    QTest::newRow("close button") << 0 << int(QDialog::Rejected);
}

void tst_clAbout::closing()
{
    QFETCH(int, key);
    QFETCH(int, expectedResult);

    TfrmAbout form;
    form.setResult(-1);
    // open() shows the dialog and returns at once, where exec() would block before a key could be
    // sent.
    form.open();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (key != 0)
        QTest::keyClick(form.focusWidget(), Qt::Key(key));
    else
        QVERIFY(form.close());
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), expectedResult);
}

void tst_clAbout::buttonFaceFollowsPointer()
{
    TfrmAbout form;
    QPushButton* ok = form.Button1();
    QCOMPARE(ok->palette().color(QPalette::Button), QColor(0xC7, 0xD6, 0xD0));
    // The events are sent directly to the button, so the colours do not depend on where the real
    // pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(ok, &enter);
    QCOMPARE(ok->palette().color(QPalette::Button), QColor(0xBF, 0xCE, 0xDD));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(ok, &leave);
    QCOMPARE(ok->palette().color(QPalette::Button), QColor(0xC7, 0xD6, 0xD0));
    // setDown changes the state without emitting pressed, so the signal is raised by hand to run
    // what is connected to it. The pointer is outside by now, so the colour comes from the press
    // alone.
    ok->setDown(true);
    emit ok->pressed();
    QCOMPARE(ok->palette().color(QPalette::Button), QColor(0xBF, 0xCE, 0xDD));
}

void tst_clAbout::eachOpeningStartsAfresh()
{
    ShowProbe probe;
    qApp->installEventFilter(&probe);

    int movedFrame = 0;
    int movedCounter = 0;
    // Moves both animations away from their start before the window closes, so that a kept state
    // would be visible at the next opening.
    runView([&](TfrmAbout* form) {
        for (int i = 0; i < 3; ++i)
            form->GIFAnimator1()->tick();
        for (int i = 0; i < 25; ++i)
            form->ScrollPanel1()->tick();
        movedFrame = form->GIFAnimator1()->currentFrame();
        movedCounter = form->ScrollPanel1()->counter();
    });
    QCOMPARE(aboutWindows(), 0);  // destroyed once closed
    // At least and not exactly, because the window's own timers are running and may add ticks
    // while the event loop is active.
    QVERIFY(movedFrame >= 3);
    QVERIFY(movedCounter >= 25);

    // Opens the window a second time and just closes it; the probe has taken its values at the
    // show event.
    runView([](TfrmAbout*) {});
    QCOMPARE(aboutWindows(), 0);
    qApp->removeEventFilter(&probe);

    // Both openings must have been seen, otherwise the loop below could pass without checking
    // anything.
    QCOMPARE(probe.seen.size(), std::size_t(2));
    for (const ShowProbe::Seen& s : probe.seen) {
        QCOMPARE(s.frame, 0);
        QCOMPARE(s.counter, 0);
    }
}

void tst_clAbout::accessibleTexts_data()
{
    QTest::addColumn<QString>("widget");  // object name; empty: the window
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");

    QTest::newRow("window") << QString() << QAccessible::Dialog << QStringLiteral("Про проект...");
    QTest::newRow("group box") << "GroupBox1" << QAccessible::Grouping << QStringLiteral("Результати ВЕРК 2012");
    // The whole text at once, not the lines that happen to be in view.
    QTest::newRow("scrolling text") << "ScrollPanel1" << QAccessible::StaticText
                                    << QStringLiteral("ВИДАВНИЧИЙ ДІМ «КРЕЙДА І ДОШКА» WWW.KREIDA-DOSHKA.EXAMPLE");
    QTest::newRow("button") << "Button1" << QAccessible::Button << QStringLiteral("OK");
}

void tst_clAbout::accessibleTexts()
{
    QFETCH(QString, widget);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    TfrmAbout form;
    // A renamed object makes findChild return null, which the next check reports before the
    // pointer is used.
    QWidget* w = widget.isEmpty() ? &form : form.findChild<QWidget*>(widget);
    QVERIFY(w);
    // The interface is owned by Qt's accessibility cache, so it is not deleted here.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    QVERIFY(a);
    QCOMPARE(a->role(), role);
    QCOMPARE(a->text(QAccessible::Name), name);
}

QTEST_MAIN(tst_clAbout)
#include "tst_clAbout.moc"
