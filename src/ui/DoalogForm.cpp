#include "DoalogForm.h"

#include "AccessibleFactory.h"
#include "core/BgrColor.h"
#include "DialogButton.h"
#include "FrameShape.h"
#include "LinePitchLabel.h"
#include "MessagePictures.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

using BgrColor::fromBgr;

struct MessageKind
{
    const char16_t* title;
    QRgb colour;  // of the title and the frame
    bool yesNo;   // a Yes/No pair instead of OK
    bool beep;
};

const MessageKind kKinds[] = {
    {u"Попередження", fromBgr(16711680), false, false},  // warning, blue
    {u"Помилка", fromBgr(255), false, true},             // error, red
    {u"Інформація", fromBgr(8388608), false, false},     // information, navy
    {u"Підтвердження", fromBgr(32768), true, false},     // confirmation, green
};

// The message with each of its line breaks (CR LF, CR or LF) as a line feed.
QString readerLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Null for a value outside the table; fill then leaves title, colours and picture as the
// constructor set them.
const MessageKind* kindOf(int type)
{
    if (type < 0 || type >= static_cast<int>(std::size(kKinds)))
        return nullptr;
    return &kKinds[type];
}

// The box as designed, in pixels at 96 dpi.
constexpr int kClientWidth = 436;
constexpr int kClientHeight = 101;
constexpr int kButtonTop = 68;  // buttons keep their distance from the bottom
constexpr int kLineHeight = 13;
constexpr QRgb kSurface = fromBgr(14869218);     // #E2E2E2
constexpr QRgb kDesignFrame = fromBgr(32768);    // clGreen
constexpr QRgb kDesignTitle = fromBgr(8388608);  // clNavy
constexpr QRgb kButtonFace = fromBgr(13161928);  // #C8D5C8
constexpr QRgb kButtonHot = fromBgr(12639424);   // clMoneyGreen, #C0DCC0
constexpr qreal kOpacity = 220.0 / 255.0;

QFont windowFont(int pixelHeight, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

DialogButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
                         const QIcon& glyph)
{
    auto* button = new DialogButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setGeometry(geometry);
    button->setIcon(glyph);
    button->setIconSize(QSize(MessagePictures::kGlyphSize, MessagePictures::kGlyphSize));
    button->setFaceColors(QColor(kButtonFace), QColor(kButtonHot));
    // Hidden explicitly, so that showing the box does not show the button too; fill shows the ones
    // the kind needs.
    button->hide();
    return button;
}

// The window the box is centred over: the first visible main window.
QWidget* findMainWindow(const QWidget* except)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(windows.cbegin(), windows.cend(), [except](QWidget* w) {
        return w != except && qobject_cast<QMainWindow*>(w) && w->isVisible() && !w->isMinimized();
    });
    return found == windows.cend() ? nullptr : *found;
}

}  // namespace

TfrmDoalog::TfrmDoalog(QWidget* AOwner) : QDialog(AOwner, Qt::Dialog | Qt::FramelessWindowHint)
{
    AccessibleFactory::install();
    setObjectName(QStringLiteral("frmDoalog"));
    setWindowModality(Qt::ApplicationModal);
    setWindowOpacity(kOpacity);
    setFont(windowFont(11, false));
    setTextColour(this, Qt::black);  // the surface is a fixed light grey, whatever the theme
    setFixedSize(kClientWidth, kClientHeight);

    // Created bottom to top: each later component lies above the earlier ones.
    m_sh = new FrameShape(this);
    m_sh->setObjectName(QStringLiteral("sh"));
    m_sh->setGeometry(rect());
    m_sh->setBrushColor(QColor(kSurface));
    m_sh->setPenColor(QColor(kDesignFrame));
    m_sh->setPenWidth(2);

    m_im = new QLabel(this);
    m_im->setObjectName(QStringLiteral("im"));
    m_im->setGeometry(18, 16, MessagePictures::kPictureSize, MessagePictures::kPictureSize);

    m_lbTitle = new QLabel(this);
    m_lbTitle->setObjectName(QStringLiteral("lbTitle"));
    m_lbTitle->setTextFormat(Qt::PlainText);
    m_lbTitle->setFont(windowFont(13, true));
    setTextColour(m_lbTitle, QColor(kDesignTitle));
    m_lbTitle->setGeometry(88, 14, 0, 16);

    m_lbCaption = new LinePitchLabel(this);
    m_lbCaption->setObjectName(QStringLiteral("lbCaption"));
    m_lbCaption->setLinePitch(kLineHeight);
    m_lbCaption->setGeometry(88, 39, 340, kLineHeight);

    m_edEnter = new QLineEdit(this);
    m_edEnter->setObjectName(QStringLiteral("edEnter"));
    m_edEnter->setGeometry(190, 72, 11, 21);

    const QIcon check = MessagePictures::checkGlyph(devicePixelRatioF());
    m_bYes = makeButton(this, "bYes", QStringLiteral("&Так"), QRect(138, kButtonTop, 81, 25), check);
    m_bNo = makeButton(this, "bNo", QStringLiteral("&Ні"), QRect(225, kButtonTop, 79, 25),
                       MessagePictures::crossGlyph(devicePixelRatioF()));
    m_bOk = makeButton(this, "bOk", QStringLiteral("&OK"), QRect(181, kButtonTop, 79, 25), check);

    const std::pair<DialogButton*, TModalResult> results[] = {{m_bYes, mrYes}, {m_bNo, mrNo}, {m_bOk, mrOk}};
    for (const auto& [button, result] : results) {
        connect(button, &QPushButton::clicked, this, [this, r = result] { done(r); });
        button->installEventFilter(this);
    }
    for (QWidget* surface : {static_cast<QWidget*>(m_sh), static_cast<QWidget*>(m_im), static_cast<QWidget*>(m_lbTitle),
                             static_cast<QWidget*>(m_lbCaption)})
        surface->installEventFilter(this);

    setTabOrder(m_bNo, m_bOk);
    setTabOrder(m_bOk, m_bYes);
    setTabOrder(m_bYes, m_edEnter);
    m_edEnter->setFocus();

    for (int kind = 0; kind < static_cast<int>(m_MsgIm.size()); ++kind)
        m_MsgIm[kind] = MessagePictures::picture(kind, devicePixelRatioF());
}

TModalResult TfrmDoalog::Dlg(const QString& MsgText, TMsgDlgType MsgType, QWidget* AOwner)
{
    // The owner may destroy the box while it is shown; the guard then has
    // nothing left to delete.
    QPointer<TfrmDoalog> dialog = new TfrmDoalog(AOwner);
    // Declared before the cursor guard and the loop, so it runs after both are gone, on a normal
    // return and on an exception alike.
    const auto destroy = qScopeGuard([&dialog] { delete dialog.data(); });

    dialog->fill(MsgText, MsgType);
    dialog->placeOverMainWindow();

    // A box shown during a long step must still look clickable.
    const bool busy = QApplication::overrideCursor() != nullptr;
    // The arrow is pushed on top of the cursor already in force; the guard below pops just that
    // one, and the earlier cursor shows again.
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto restoreCursor = qScopeGuard([busy] {
        if (busy)
            QApplication::restoreOverrideCursor();
    });

    // The modal loop is ours rather than QDialog::exec's: a failure that
    // leaves the loop unwinds through this frame, so the box can still be
    // destroyed cleanly on the way out.
    QEventLoop loop;
    // Stays the answer when the box is destroyed without finished having been emitted; the
    // destroyed signal then ends the loop.
    TModalResult result = QDialog::Rejected;
    connect(dialog, &QDialog::finished, &loop, [&result, &loop](int r) {
        result = r;
        loop.quit();
    });
    connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    dialog->show();
    loop.exec(QEventLoop::DialogExec);
    return result;
}

void TfrmDoalog::fill(const QString& MsgText, int MsgType)
{
    const int h0 = m_lbCaption->height();
    const MessageKind* kind = kindOf(MsgType);
    if (kind) {
        m_im->setPixmap(m_MsgIm[static_cast<std::size_t>(MsgType)]);
        setTextColour(m_lbTitle, QColor(kind->colour));
        m_sh->setPenColor(QColor(kind->colour));
        const QString title = QString::fromUtf16(kind->title);
        m_lbTitle->setText(title);
        setWindowTitle(title);  // not shown on the box, but named to the desktop
    }
    m_lbTitle->resize(m_lbTitle->sizeHint().width(), m_lbTitle->height());

    m_lbCaption->setText(MsgText);
    // A reader joins lines broken by a bare carriage return into one word;
    // it reads the break as a line feed. The focused hidden edit carries the
    // box's title and message, so that the reader announces them at once.
    const QString readerText = readerLines(MsgText);
    m_lbCaption->setAccessibleName(readerText);
    setAccessibleDescription(readerText);
    m_edEnter->setAccessibleName(windowTitle());
    m_edEnter->setAccessibleDescription(readerText);
    m_im->setAccessibleName(QStringLiteral("Знак: %1").arg(windowTitle()));  // the kind of message
    m_lbCaption->fitHeightToText();
    // Growth beyond the screen would push the buttons out of reach: the text
    // is cut there instead.
    int height = this->height() + m_lbCaption->height() - h0;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        height = std::min(height, std::max(kClientHeight, screen->availableGeometry().height()));
    setClientHeight(height);

    if (kind && kind->yesNo) {
        m_bNo->show();
        m_bYes->show();
    } else {
        m_bOk->show();
    }
    if (kind && kind->beep)
        QApplication::beep();

    // Visibility to the box itself: the box is not shown yet.
    if (!m_bYes->isHidden())
        m_edEnter->move(m_edEnter->x(), m_bYes->y());
    else if (!m_bOk->isHidden())
        m_edEnter->move(m_edEnter->x(), m_bOk->y());
}

void TfrmDoalog::setClientHeight(int height)
{
    setFixedSize(kClientWidth, height);
    // Called directly because Qt holds back the resize event of a hidden widget until it is shown,
    // while fill reads the buttons' new position straight away.
    alignToBottom();
}

void TfrmDoalog::alignToBottom()
{
    m_sh->setGeometry(rect());
    // The distance from the bottom is 101 - 68 = 33 pixels, whatever the height.
    const int top = height() - (kClientHeight - kButtonTop);
    for (DialogButton* button : {m_bYes, m_bNo, m_bOk})
        button->move(button->x(), top);
}

void TfrmDoalog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The constructor sets the size before the children exist. This is still sound there, as the
    // event of a hidden box waits until it is about to be shown.
    alignToBottom();
}

void TfrmDoalog::placeOverMainWindow()
{
    QRect area;
    const QWidget* mainWindow = findMainWindow(this);
    if (mainWindow)
        area = mainWindow->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (!area.isValid())
        return;
    QPoint topLeft(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);

    // Keep the box on the screen even when the main window is partly off it.
    const QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        topLeft.setX(
            std::clamp(topLeft.x(), available.left(), std::max(available.left(), available.right() + 1 - width())));
        topLeft.setY(
            std::clamp(topLeft.y(), available.top(), std::max(available.top(), available.bottom() + 1 - height())));
    }
    move(topLeft);
}

DialogButton* TfrmDoalog::cancelButton() const
{
    // isHidden() tells the button's own state, not whether the box is on the screen, so the choice
    // made in fill can be read before the box is shown.
    return m_bNo->isHidden() ? m_bOk : m_bNo;
}

void TfrmDoalog::reject()
{
    // The base class is not called: it would finish with Rejected, while the click goes through
    // done() with mrNo or mrOk. If the button is hidden or disabled, the box stays open.
    DialogButton* button = cancelButton();
    if (!button->isHidden() && button->isEnabled())
        button->click();
}

bool TfrmDoalog::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return QDialog::eventFilter(watched, event);

    const bool surface = widget == m_sh || widget == m_im || widget == m_lbTitle || widget == m_lbCaption;
    if (surface) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: shMouseDown(widget, static_cast<QMouseEvent*>(event)); return true;
        case QEvent::MouseMove: shMouseMove(widget, static_cast<QMouseEvent*>(event)); return true;
        case QEvent::MouseButtonRelease: shMouseUp(widget); return true;
        default: break;
        }
    } else if (event->type() == QEvent::KeyPress && (widget == m_bYes || widget == m_bNo || widget == m_bOk)) {
        return bOkKeyPress(static_cast<QKeyEvent*>(event));
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmDoalog::shMouseDown(QWidget* control, const QMouseEvent* event)
{
    // With the grab, moves keep coming to this control even when the pointer runs ahead of the
    // box.
    control->grabMouse();
    // With the pointer at (510, 320) and the box at (500, 300) this is (10, 20); a move to (610,
    // 350) then puts the box at (600, 330).
    m_ptDiscord = event->globalPosition().toPoint() - pos();
}

void TfrmDoalog::shMouseMove(QWidget* control, const QMouseEvent* event)
{
    // m_ptDiscord holds for the current drag alone, so a move without the grab must not use it.
    if (QWidget::mouseGrabber() != control)
        return;
    move(event->globalPosition().toPoint() - m_ptDiscord);
}

void TfrmDoalog::shMouseUp(QWidget* control)
{
    // The button released is not looked at: with two held down, the first release ends the drag.
    if (QWidget::mouseGrabber() == control)
        control->releaseMouse();
}

bool TfrmDoalog::bOkKeyPress(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

void ShowError(const QString& MsgText)
{
    TfrmDoalog::Dlg(MsgText, mtError, nullptr);
}
