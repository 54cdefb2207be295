/*
 * Opens the modal message box in many variations and checks its layout, colours, results, keyboard
 * and mouse handling, placement and destruction. TfrmDoalog::Dlg() does not return until the box
 * is closed, so runDialog() queues an action beforehand and the box's own event loop runs it.
 * Tests copy what they need into local variables inside that action and mostly compare after the
 * call, when the box no longer exists. The expected sizes rest on a caption 340 px wide with 13 px
 * a line, measured with the font from captionFont(). After each test cleanup() checks that no box
 * is left.
 */
#include "DialogButton.h"
#include "DoalogForm.h"
#include "FrameShape.h"
#include "LinePitchLabel.h"
#include "MessagePictures.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

using DialogAction = std::function<void(TfrmDoalog*)>;
// Makes the enum known to Qt's meta-type system, which the data columns and QFETCH use to store
// and return values.
Q_DECLARE_METATYPE(TMsgDlgType)

namespace {

// No test names this as an expected result, so in the tests that check the result a box that its
// action failed to close shows up as a mismatch.
constexpr TModalResult kLeftOpen = -1;

// Runs Dlg and calls `action` on the box once it is shown. A box the action
// leaves open is closed with kLeftOpen, so a failing check cannot hang the
// test.
TModalResult runDialog(const QString& text, TMsgDlgType kind, const DialogAction& action, QWidget* owner = nullptr)
{
    // Has to be queued before Dlg() is called, as that call blocks. The action is copied into the
    // lambda, which runs later from the box's event loop.
    QTimer::singleShot(0, [action] {
        TfrmDoalog* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Looks for a visible box only, so one that exists but is hidden is not mistaken for
            // the one being shown.
            if (auto* d = qobject_cast<TfrmDoalog*>(w); d && d->isVisible())
                dialog = d;
        }
        if (!dialog) {
            QFAIL("no message box is shown");
            return;
        }
        // The action may close the box or delete its owner, and the box may be gone with it. The
        // guarded pointer turns null in that case, so the lines after the action do not touch a
        // destroyed object.
        QPointer<TfrmDoalog> guard(dialog);
        action(dialog);
        // A box that the action has closed is hidden by now and keeps the result it was closed
        // with.
        if (guard && guard->isVisible())
            guard->done(kLeftOpen);
    });
    return TfrmDoalog::Dlg(text, kind, owner);
}

// Goes through all widgets and not just the visible ones, so a box that was closed but never
// destroyed is counted too.
int openDialogs()
{
    int count = 0;
    for (QWidget* w : QApplication::allWidgets())
        count += qobject_cast<TfrmDoalog*>(w) ? 1 : 0;
    return count;
}

// Must stay equal to the font of the box's caption, because the wrapping texts are measured with
// it. The height test compares the family and the pixel size with those of the real label.
QFont captionFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

// A text of short words about (lines − ½) caption widths long: however the
// words fall, it wraps into exactly `lines` lines of 340 px.
QString wrappedText(int lines)
{
    // For three lines the target is 5 × 340 / 2 = 850 px, two and a half widths. Words are added
    // until the text is at least that long, so it overshoots by one short word at most. The spare
    // half line takes up the gaps left where words wrap.
    const QFontMetrics metrics(captionFont());
    const int target = (2 * lines - 1) * 340 / 2;
    QString text;
    for (int i = 0; metrics.horizontalAdvance(text) < target; ++i)
        text += (i ? QStringLiteral(" ") : QString()) + QStringLiteral("слово%1").arg(i % 10);
    return text;
}

// The two sentences are joined by a carriage return with no line feed, which the box has to treat
// as a line break.
const QString kExportFailure = QStringLiteral("Помилка збереження даних!") + QLatin1Char('\r')
                               + QStringLiteral("Можливо файл вже відкритий в Excel!");

void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    widget->setFocus();
    QTest::keyClick(widget, key, modifiers);
}

// Takes the global position and works out the local one at each call. During a drag the target
// moves together with the window, so a local point worked out once at the start would soon be
// wrong. The event goes straight to the widget, without the window system.
void sendMouse(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, target->mapFromGlobal(QPointF(global)), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

}  // namespace

class tst_DoalogForm final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void height_data();
    void height();
    void tallTextKeepsButtonsOnScreen();
    void lineCount_data();
    void lineCount();
    void pitchIgnoresFontLineHeight();
    void kinds_data();
    void kinds();
    void results_data();
    void results();
    void enterChoosesNothing_data();
    void enterChoosesNothing();
    void dragging_data();
    void dragging();
    void centring_data();
    void centring();
    void ownerDestroyedWhileShown();
    void destroyedWhenShowingFails();
    void pictures();
};

void tst_DoalogForm::cleanup()
{
    QCOMPARE(openDialogs(), 0);  // every box is destroyed when Dlg returns
}

void tst_DoalogForm::height_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TMsgDlgType>("kind");
    QTest::addColumn<int>("windowHeight");
    QTest::addColumn<int>("buttonTop");

    // One line gives a window of 101 px with the buttons at 68, and each further line adds 13 px
    // to both: 114 and 81 for two lines, 127 and 94 for three. Wrapped lines and explicit breaks
    // count alike, and an empty text still takes one line.
    QTest::newRow("one line") << QStringLiteral("Помилка завантаження даних! Вибачте...") << mtError << 101 << 68;
    QTest::newRow("empty text takes one line") << QString() << mtError << 101 << 68;
    QTest::newRow("export failure, bare CR") << kExportFailure << mtError << 114 << 81;
    QTest::newRow("CR LF is one break") << QStringLiteral("Перше\r\nДруге") << mtWarning << 114 << 81;
    QTest::newRow("three lines by wrapping") << wrappedText(3) << mtError << 127 << 94;
    QTest::newRow("three lines by wrapping, Yes/No") << wrappedText(3) << mtConfirmation << 127 << 94;
    QTest::newRow("three lines by line feeds") << QStringLiteral("а\nб\nв") << mtInformation << 127 << 94;
    QTest::newRow("wrapping and breaks together")
        << wrappedText(2) + QLatin1Char('\r') + QStringLiteral("ще") << mtConfirmation << 127 << 94;
}

void tst_DoalogForm::height()
{
    QFETCH(QString, text);
    QFETCH(TMsgDlgType, kind);
    QFETCH(int, windowHeight);
    QFETCH(int, buttonTop);

    QSize size;
    QList<int> buttonTops;
    // These start at values that the real box cannot give, so an action that never ran makes the
    // comparisons fail.
    int editTop = -1;
    int frameHeight = -1;
    int titleTop = -1;
    int pictureTop = -1;
    runDialog(text, kind, [&](TfrmDoalog* d) {
        QCOMPARE(d->lbCaption()->font().family(), captionFont().family());
        QCOMPARE(d->lbCaption()->font().pixelSize(), captionFont().pixelSize());
        size = d->size();
        for (QPushButton* b : {static_cast<QPushButton*>(d->bYes()), static_cast<QPushButton*>(d->bNo()),
                               static_cast<QPushButton*>(d->bOk())}) {
            if (b->isVisible())
                buttonTops << b->y();
        }
        editTop = d->edEnter()->y();
        frameHeight = d->sh()->height();
        titleTop = d->lbTitle()->y();
        pictureTop = d->im()->y();
    });

    QCOMPARE(size, QSize(436, windowHeight));
    QVERIFY(!buttonTops.isEmpty());
    for (int top : buttonTops)
        QCOMPARE(top, buttonTop);
    // The input field moves down with the buttons, while the title and the picture below keep
    // their places whatever the height of the text.
    QCOMPARE(editTop, buttonTop);
    QCOMPARE(frameHeight, windowHeight);
    QCOMPARE(titleTop, 14);
    QCOMPARE(pictureTop, 16);
}

void tst_DoalogForm::tallTextKeepsButtonsOnScreen()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QStringList lines;
    // Builds more lines than the screen can hold. With 1040 px available that is 80 + 20 = 100
    // lines, or 1300 px at 13 px a line.
    for (int i = 0; i < screen.height() / 13 + 20; ++i)
        lines << QStringLiteral("Рядок %1").arg(i);

    QRect box, button;
    runDialog(lines.join(QLatin1Char('\r')), mtWarning, [&](TfrmDoalog* d) {
        box = d->frameGeometry();
        // Mapped to global coordinates while the box still exists, so that it can be compared with
        // the frame and the screen afterwards.
        button = QRect(d->mapToGlobal(d->bOk()->pos()), d->bOk()->size());
    });
    QCOMPARE(box.height(), screen.height());
    QVERIFY(screen.contains(box));
    QVERIFY(box.contains(button));
    // The gap below the button is the same as in a box with one line: a height of 101, less the
    // button's top at 68, less its height of 25, leaves 8 px.
    QCOMPARE(box.bottom() - button.bottom(), 101 - 68 - 25);
}

void tst_DoalogForm::lineCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("lines");

    const QFontMetrics metrics(captionFont());
    const QString word = QStringLiteral("Відкритий");
    QTest::newRow("empty") << QString() << 340 << 1;
    // The width is measured with the caption font, since a fixed number of pixels would not fit
    // the word on every system. One spare pixel is enough to keep it on a single line.
    QTest::newRow("exactly fits") << word << metrics.horizontalAdvance(word) + 1 << 1;
    // At three fifths of its width the word needs 1 / 0.6, about 1.7 lines, so it must break
    // inside and take two.
    QTest::newRow("word wider than the line breaks inside it") << word << metrics.horizontalAdvance(word) * 3 / 5 << 2;
    QTest::newRow("trailing CR starts an empty line") << QStringLiteral("текст\r") << 340 << 2;
    QTest::newRow("two CRs make an empty line between") << QStringLiteral("а\r\rб") << 340 << 3;
    // Only CR followed by LF is taken as a single break. In the opposite order each character ends
    // a line, which leaves an empty one between the letters.
    QTest::newRow("LF CR is two breaks") << QStringLiteral("а\n\rб") << 340 << 3;
}

void tst_DoalogForm::lineCount()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, lines);
    QCOMPARE(LinePitchLabel::lineCount(text, captionFont(), width), lines);
}

void tst_DoalogForm::pitchIgnoresFontLineHeight()
{
    // A font far taller than the pitch still gives 13 px a line.
    LinePitchLabel label;
    QFont large = captionFont();
    large.setPixelSize(30);
    label.setFont(large);
    label.resize(340, 10);
    label.setText(QStringLiteral("а\rб\rв"));
    // Makes sure the case means something: with a font less than twice as tall as the pitch, a
    // height taken from the font could come close to the expected one.
    QVERIFY(QFontMetrics(large).height() > 2 * label.linePitch());
    // Three lines at 13 px are 39. The label starts at a height of 10, so the call has to change
    // its size as well as return the number.
    QCOMPARE(label.fitHeightToText(), 39);
    QCOMPARE(label.height(), 39);
}

void tst_DoalogForm::kinds_data()
{
    QTest::addColumn<TMsgDlgType>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QColor>("titleColour");
    QTest::addColumn<QColor>("frameColour");
    QTest::addColumn<bool>("yesNo");

    // The colours are written as 0xRRGGBB, so 0x0000FF is blue and 0xFF0000 is red. This QColor
    // constructor ignores the alpha part and makes them opaque.
    QTest::newRow("warning") << mtWarning << QStringLiteral("Попередження") << QColor(0x0000FF) << QColor(0x0000FF)
                             << false;
    QTest::newRow("error") << mtError << QStringLiteral("Помилка") << QColor(0xFF0000) << QColor(0xFF0000) << false;
    QTest::newRow("information") << mtInformation << QStringLiteral("Інформація") << QColor(0x000080)
                                 << QColor(0x000080) << false;
    QTest::newRow("confirmation") << mtConfirmation << QStringLiteral("Підтвердження") << QColor(0x008000)
                                  << QColor(0x008000) << true;
    // No caller passes another kind; the box keeps its design colours and
    // offers OK so that it can still be closed.
    QTest::newRow("unknown kind") << static_cast<TMsgDlgType>(7) << QString() << QColor(0x000080) << QColor(0x008000)
                                  << false;
}

void tst_DoalogForm::kinds()
{
    QFETCH(TMsgDlgType, kind);
    QFETCH(QString, title);
    QFETCH(QColor, titleColour);
    QFETCH(QColor, frameColour);
    QFETCH(bool, yesNo);

    QString shownTitle;
    QColor shownTitleColour;
    QColor penColour;
    bool okShown = false, yesShown = false, noShown = false;
    bool hasPicture = false;
    QImage surface;
    qreal opacity = 0;
    Qt::WindowFlags flags;
    QStringList captions;
    // anyDefault starts as true and modal as false, the opposite of what is expected, so both
    // checks fail if the action never ran.
    bool anyDefault = true;
    bool modal = false;
    QAccessible::Role role = QAccessible::NoRole;
    QString accessibleName, accessibleText;
    QStringList buttonNames;
    runDialog(QStringLiteral("Текст повідомлення"), kind, [&](TfrmDoalog* d) {
        // What a screen reader announces: the box as an alert named by its
        // title, with the message, and the buttons it can press.
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(d);
        role = box->role();
        accessibleName = box->text(QAccessible::Name);
        accessibleText = box->text(QAccessible::Description);
        for (DialogButton* b : {d->bYes(), d->bNo(), d->bOk()}) {
            if (b->isVisible())
                buttonNames.append(QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name));
        }
        shownTitle = d->lbTitle()->text();
        shownTitleColour = d->lbTitle()->palette().color(QPalette::WindowText);
        penColour = d->sh()->penColor();
        okShown = d->bOk()->isVisible();
        yesShown = d->bYes()->isVisible();
        noShown = d->bNo()->isVisible();
        hasPicture = !d->im()->pixmap().isNull();
        // grab() renders the widget itself, so the window opacity, which is checked separately,
        // does not blend into the colours compared below.
        surface = d->grab().toImage();
        opacity = d->windowOpacity();
        flags = d->windowFlags();
        captions = {d->bYes()->text(), d->bNo()->text(), d->bOk()->text()};
        anyDefault = d->bYes()->isDefault() || d->bNo()->isDefault() || d->bOk()->isDefault();
        modal = QApplication::activeModalWidget() == d;
    });

    QCOMPARE(shownTitle, title);
    QCOMPARE(shownTitleColour, titleColour);
    QCOMPARE(penColour, frameColour);
    QCOMPARE(okShown, !yesNo);
    QCOMPARE(yesShown, yesNo);
    QCOMPARE(noShown, yesNo);
    // The unknown kind is the one row without a title, and it must have no picture either.
    QCOMPARE(hasPicture, !title.isEmpty());
    QCOMPARE(captions, QStringList({QStringLiteral("&Так"), QStringLiteral("&Ні"), QStringLiteral("&OK")}));
    QVERIFY(!anyDefault);
    QVERIFY(modal);
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    // 220 / 255 is about 0.863. The tolerance is just over one step of 1 / 255, about 0.0039, so
    // an opacity kept in whole steps still passes.
    QVERIFY(qAbs(opacity - 220.0 / 255.0) < 0.005);
    QCOMPARE(role, QAccessible::AlertMessage);
    QCOMPARE(accessibleName, title);
    QCOMPARE(accessibleText, QStringLiteral("Текст повідомлення"));
    // The visible captions contain the accelerator mark, while the names given to a screen reader
    // must come without it.
    QCOMPARE(buttonNames, yesNo ? QStringList({QStringLiteral("Так"), QStringLiteral("Ні")}) : QStringList{"OK"});

    // The 2-px frame in the kind's colour around the #E2E2E2 surface, at the
    // corners and on the bottom edge of the grown window alike.
    const qreal dpr = surface.devicePixelRatio();
    // Turns widget coordinates into image pixels: with a ratio of 2 the point (2, 2) is read at
    // pixel (4, 4).
    const auto at = [&](int x, int y) { return surface.pixelColor(int(x * dpr), int(y * dpr)); };
    const int w = int(surface.width() / dpr), h = int(surface.height() / dpr);
    QCOMPARE(QSize(w, h), QSize(436, 101));
    QCOMPARE(at(0, 0), frameColour);
    QCOMPARE(at(1, 1), frameColour);
    QCOMPARE(at(w - 2, h - 2), frameColour);
    QCOMPARE(at(w - 1, h / 2), frameColour);
    // Position 1 is the inner pixel of the frame and 2 the first one of the surface. Counted from
    // the far corner the same border lies between w − 2 and w − 3.
    QCOMPARE(at(2, 2), QColor(0xE2E2E2));
    QCOMPARE(at(w - 3, h - 3), QColor(0xE2E2E2));
}

void tst_DoalogForm::results_data()
{
    QTest::addColumn<TMsgDlgType>("kind");
    QTest::addColumn<DialogAction>("action");
    QTest::addColumn<TModalResult>("result");

    const DialogAction clickOk = [](TfrmDoalog* d) { QTest::mouseClick(d->bOk(), Qt::LeftButton); };
    const DialogAction clickYes = [](TfrmDoalog* d) { QTest::mouseClick(d->bYes(), Qt::LeftButton); };
    const DialogAction clickNo = [](TfrmDoalog* d) { QTest::mouseClick(d->bNo(), Qt::LeftButton); };
    const DialogAction escape = [](TfrmDoalog* d) { pressKey(d->edEnter(), Qt::Key_Escape); };
    // Escape is sent to the Yes button here and to the input field above. The answer has to depend
    // on the kind of box, not on where the focus is.
    const DialogAction escapeOnYes = [](TfrmDoalog* d) { pressKey(d->bYes(), Qt::Key_Escape); };
    const DialogAction spaceOnYes = [](TfrmDoalog* d) { pressKey(d->bYes(), Qt::Key_Space); };

    QTest::newRow("error, OK") << mtError << clickOk << mrOk;
    QTest::newRow("information, OK") << mtInformation << clickOk << mrOk;
    QTest::newRow("confirmation, Yes") << mtConfirmation << clickYes << mrYes;
    QTest::newRow("confirmation, No") << mtConfirmation << clickNo << mrNo;
    QTest::newRow("confirmation, Space on Yes") << mtConfirmation << spaceOnYes << mrYes;
    // A box with just an OK button answers Escape with mrOk, while a confirmation answers with
    // mrNo, so dismissing a question never counts as agreement.
    QTest::newRow("error, Escape") << mtError << escape << mrOk;
    QTest::newRow("warning, Escape") << mtWarning << escape << mrOk;
    QTest::newRow("information, Escape") << mtInformation << escape << mrOk;
    QTest::newRow("confirmation, Escape") << mtConfirmation << escape << mrNo;
    QTest::newRow("confirmation, Escape on Yes") << mtConfirmation << escapeOnYes << mrNo;
    QTest::newRow("unknown kind, Escape") << static_cast<TMsgDlgType>(-1) << escape << mrOk;
    // The captions' accelerators: Т, Н and the Latin O.
    const auto accelerator = [](QChar letter) {
        return DialogAction([letter](TfrmDoalog* d) {
            d->activateWindow();  // accelerators work in the active window only
            QVERIFY(QTest::qWaitForWindowActive(d));
            // Qt uses the upper-case Unicode value as the key code of a letter, so U+0442 is sent
            // as key U+0422, with the lower-case letter as its text.
            QTest::sendKeyEvent(QTest::Click, d->edEnter(), static_cast<Qt::Key>(letter.toUpper().unicode()),
                                QString(letter), Qt::AltModifier);
            // The wait belongs inside the action. If the action returned while the button was
            // still animating, runDialog() would find the box visible and close it with kLeftOpen
            // before the click counted.
            QTRY_VERIFY(!d->isVisible());  // an accelerator clicks with a short animation
        });
    };
    QTest::newRow("confirmation, Alt+Т") << mtConfirmation << accelerator(QChar(0x0442)) << mrYes;
    QTest::newRow("confirmation, Alt+Н") << mtConfirmation << accelerator(QChar(0x043D)) << mrNo;
    QTest::newRow("error, Alt+O") << mtError << accelerator(QLatin1Char('o')) << mrOk;
    // A request to close the window, as from the window system, is answered like Escape.
    QTest::newRow("close request") << mtConfirmation << DialogAction([](TfrmDoalog* d) { d->close(); }) << mrNo;
}

void tst_DoalogForm::results()
{
    QFETCH(TMsgDlgType, kind);
    QFETCH(DialogAction, action);
    QFETCH(TModalResult, result);
    QCOMPARE(runDialog(QStringLiteral("Продовжити?"), kind, action), result);
}

void tst_DoalogForm::enterChoosesNothing_data()
{
    QTest::addColumn<TMsgDlgType>("kind");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Qt::Key>("key");

    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        const char* keyName = key == Qt::Key_Return ? "Return" : "keypad Enter";
        // An empty focus name stands for whichever widget has the focus when the box opens. The
        // other rows name a button by its object name.
        QTest::addRow("error, as it opens, %s", keyName) << mtError << QString() << key;
        QTest::addRow("confirmation, as it opens, %s", keyName) << mtConfirmation << QString() << key;
        QTest::addRow("error, on OK, %s", keyName) << mtError << QStringLiteral("bOk") << key;
        QTest::addRow("confirmation, on Yes, %s", keyName) << mtConfirmation << QStringLiteral("bYes") << key;
        QTest::addRow("confirmation, on No, %s", keyName) << mtConfirmation << QStringLiteral("bNo") << key;
    }
}

void tst_DoalogForm::enterChoosesNothing()
{
    QFETCH(TMsgDlgType, kind);
    QFETCH(QString, focus);
    QFETCH(Qt::Key, key);

    QWidget* initialFocus = nullptr;
    QLineEdit* edEnter = nullptr;
    bool openAfterEnter = false;
    const TModalResult result = runDialog(QStringLiteral("Текст"), kind, [&](TfrmDoalog* d) {
        // Recorded before the test moves the focus. The box has to open with its input field
        // focused, so that Enter does not land on a button.
        initialFocus = d->focusWidget();
        edEnter = d->edEnter();
        QWidget* target = focus.isEmpty() ? d->focusWidget() : d->findChild<QWidget*>(focus);
        if (!target) {
            QFAIL("no widget to type into");
            return;
        }
        target->setFocus();
        // Return and the keypad's Enter are separate keys in Qt, and the second arrives with the
        // keypad modifier, so both are sent as a keyboard would send them.
        QTest::keyClick(target, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // Read before the click below closes the box. The click also gives a known result: had
        // Enter pressed Yes, the answer would be mrYes and not mrNo.
        openAfterEnter = d->isVisible();
        QTest::mouseClick(kind == mtConfirmation ? d->bNo() : d->bOk(), Qt::LeftButton);
    });

    QCOMPARE(initialFocus, static_cast<QWidget*>(edEnter));
    QVERIFY(openAfterEnter);
    QCOMPARE(result, kind == mtConfirmation ? mrNo : mrOk);  // closed by the click that followed
}

void tst_DoalogForm::dragging_data()
{
    QTest::addColumn<QString>("surface");
    QTest::addColumn<Qt::MouseButton>("button");

    // These are object names, which the test looks up with findChild(). The box has no title bar,
    // so the frame, the picture, the title and the text all serve as handles.
    for (const char* surface : {"sh", "im", "lbTitle", "lbCaption"}) {
        QTest::addRow("%s, left", surface) << QString::fromLatin1(surface) << Qt::LeftButton;
        QTest::addRow("%s, right", surface) << QString::fromLatin1(surface) << Qt::RightButton;
    }
    QTest::newRow("sh, middle") << QStringLiteral("sh") << Qt::MiddleButton;
}

void tst_DoalogForm::dragging()
{
    QFETCH(QString, surface);
    QFETCH(Qt::MouseButton, button);

    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // The widget grab works there, the window system's is not offered.
        const QRegularExpression noWindowGrab(QStringLiteral("does not support grabbing the mouse"));
        // Each call accounts for exactly one message, and an expected message that does not arrive
        // fails the test. Every row therefore has to produce this warning twice on the offscreen
        // platform.
        QTest::ignoreMessage(QtWarningMsg, noWindowGrab);
        QTest::ignoreMessage(QtWarningMsg, noWindowGrab);
    }

    QPoint start, afterFirst, afterSecond, afterRelease;
    bool grabbedOnPress = false, releasedOnRelease = false;
    runDialog(QStringLiteral("Перетягніть мене"), mtInformation, [&](TfrmDoalog* d) {
        QWidget* control = d->findChild<QWidget*>(surface);
        if (!control) {
            QFAIL("no such surface");
            return;
        }
        start = d->pos();
        // The point where the box is held, in screen coordinates. It stays fixed while the box
        // moves, and every later position is given relative to it.
        const QPoint grip = control->mapToGlobal(QPoint(5, 5));
        sendMouse(control, QEvent::MouseButtonPress, grip, button, button);
        grabbedOnPress = QWidget::mouseGrabber() == control;
        // A move names no button of its own but reports the one held down. The press before it has
        // the button in both places, and the release after it leaves none held.
        sendMouse(control, QEvent::MouseMove, grip + QPoint(37, -21), Qt::NoButton, button);
        afterFirst = d->pos();
        // The offset is counted from the press, not from the previous move. The box must end at
        // start + (−15, 40); adding up both moves would put it at (22, 19) instead.
        sendMouse(control, QEvent::MouseMove, grip + QPoint(-15, 40), Qt::NoButton, button);
        afterSecond = d->pos();
        sendMouse(control, QEvent::MouseButtonRelease, grip + QPoint(-15, 40), button, Qt::NoButton);
        releasedOnRelease = QWidget::mouseGrabber() == nullptr;
        // Moves after the release no longer drag, even with a button down.
        sendMouse(control, QEvent::MouseMove, grip + QPoint(100, 100), Qt::NoButton, button);
        afterRelease = d->pos();
    });

    QVERIFY(grabbedOnPress);
    QCOMPARE(afterFirst, start + QPoint(37, -21));
    QCOMPARE(afterSecond, start + QPoint(-15, 40));  // the grab point stays under the pointer
    QVERIFY(releasedOnRelease);
    QCOMPARE(afterRelease, afterSecond);
}

void tst_DoalogForm::centring_data()
{
    QTest::addColumn<bool>("withMainWindow");
    QTest::newRow("over the main window") << true;
    QTest::newRow("on the screen when there is none") << false;
}

void tst_DoalogForm::centring()
{
    QFETCH(bool, withMainWindow);

    // The window object exists in both rows but is shown in just one. In the other row it must not
    // count, and the box goes to the middle of the screen.
    QMainWindow mainWindow;
    QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    if (withMainWindow) {
        mainWindow.setGeometry(area.left() + 40, area.top() + 30, 500, 360);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        // Read after the window is exposed, when the size of its frame is known. No owner is
        // passed to the box, so it has to find the main window by itself.
        area = mainWindow.frameGeometry();
    }

    QRect box;
    runDialog(QStringLiteral("Посередині"), mtWarning, [&](TfrmDoalog* d) { box = d->frameGeometry(); });
    // Whole-number division, as the box must use too: a window at 40 that is 500 wide puts a box
    // of 436 at 40 + 64 / 2 = 72.
    QCOMPARE(box.left(), area.left() + (area.width() - box.width()) / 2);
    QCOMPARE(box.top(), area.top() + (area.height() - box.height()) / 2);
}

void tst_DoalogForm::ownerDestroyedWhileShown()
{
    // The guarded pointer shows afterwards that the action really deleted the owner. Dlg() is
    // still running at that moment and has to return Rejected, although no button was pressed.
    QPointer<QWidget> owner = new QWidget;
    const TModalResult result = runDialog(
        QStringLiteral("Власника знищено"), mtConfirmation, [&](TfrmDoalog*) { delete owner.data(); }, owner.data());
    QVERIFY(owner.isNull());
    QCOMPARE(result, TModalResult(QDialog::Rejected));
}

void tst_DoalogForm::destroyedWhenShowingFails()
{
    // Qt writes this warning when an exception passes through its event handling. It is expected
    // here, and the test fails if it does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("caught an exception")));
    // The exception starts in the queued action, inside the box's event loop, and must travel
    // through Dlg() to the caller. On the way the box has to be destroyed and its modal state
    // ended, or the application would stay blocked.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, runDialog(QStringLiteral("Збій"), mtError, [](TfrmDoalog*) {
                                 throw std::runtime_error("failure while the box is shown");
                             }));
    QCOMPARE(openDialogs(), 0);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void tst_DoalogForm::pictures()
{
    QList<QImage> images;
    for (int kind = 0; kind < 4; ++kind) {
        // A ratio of 2 gives 96 image pixels for a picture of 48 by 48. The pixel coordinates
        // below count image pixels, so (48, 48) is the centre.
        const QPixmap picture = MessagePictures::picture(kind, 2.0);
        QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(48, 48));
        QCOMPARE(picture.size(), QSize(96, 96));
        const QImage image = picture.toImage();
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);  // the surface shows around it
        QCOMPARE(image.pixelColor(48, 48).alpha(), 255);
        // Compares each picture with all the earlier ones, so the four kinds are checked in six
        // pairs.
        for (const QImage& other : images)
            QVERIFY(image != other);
        images << image;
    }
    // Kinds just outside 0 to 3 give a null pixmap at either end, which is how a box of an unknown
    // kind comes to have no picture.
    QVERIFY(MessagePictures::picture(4).isNull());
    QVERIFY(MessagePictures::picture(-1).isNull());

    const QIcon check = MessagePictures::checkGlyph();
    // The disabled glyph must look different, otherwise nothing would show that the item cannot be
    // used.
    QVERIFY(check.pixmap(16, QIcon::Normal).toImage() != check.pixmap(16, QIcon::Disabled).toImage());
}

QTEST_MAIN(tst_DoalogForm)
#include "tst_DoalogForm.moc"
