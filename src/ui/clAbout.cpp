#include "clAbout.h"

#include "GifAnimator.h"
#include "ScrollPanel.h"

#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <memory>

// The resource's initialiser is declared in the global namespace, so it is
// called from here. Calling it also keeps the resource in the link when the
// windows are a static library.
static void initAboutResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(about);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

constexpr QSize kClientSize(393, 217);
constexpr QRect kAnimatorPlace(10, 16, 55, 89);
constexpr QRect kPanelPlace(82, 16, 308, 169);
constexpr QRect kButtonPlace(299, 191, 86, 25);

const QColor kButtonFace(0xC7, 0xD6, 0xD0);
const QColor kButtonHotFace(0xBF, 0xCE, 0xDD);
const QColor kNavy(0x00, 0x00, 0x80);

// The rising lines: the publisher's name in two halves, three empty lines,
// its web address and one empty line.
const QStringList kPanelLines = {
    QStringLiteral("ВИДАВНИЧИЙ ДІМ "),
    QStringLiteral("«КРЕЙДА І ДОШКА»"),
    QString(),
    QString(),
    QString(),
    QStringLiteral("WWW.KREIDA-DOSHKA.EXAMPLE"),
    QString(),
};

QFont pixelFont(const QString& family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The OK button's glyph: a green check mark on a transparent 16 x 16 square;
// the disabled twin is the same mark in grey, embossed like a disabled glyph.
QPixmap checkMark(qreal ratio, bool enabled)
{
    QPixmap pixmap(QSize(16, 16) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath mark;
    mark.moveTo(3.0, 8.5);
    mark.lineTo(6.5, 12.0);
    mark.lineTo(13.0, 4.0);
    const auto strokeMark = [&](QPointF offset, const QColor& colour, qreal width) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(mark.translated(offset));
    };
    if (enabled) {
        strokeMark({}, QColor(0x0B, 0x5E, 0x0B), 3.6);
        strokeMark({}, QColor(0x2F, 0xB8, 0x2F), 1.8);
    } else {
        strokeMark({1.0, 1.0}, Qt::white, 2.6);
        strokeMark({}, QColor(0x80, 0x80, 0x80), 2.6);
    }
    return pixmap;
}

QIcon checkMarkGlyph()
{
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        icon.addPixmap(checkMark(ratio, true), QIcon::Normal);
        icon.addPixmap(checkMark(ratio, false), QIcon::Disabled);
    }
    return icon;
}

}  // namespace

TfrmAbout::TfrmAbout(QWidget* AOwner)
    : QDialog(AOwner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    initAboutResources();
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Про проект..."));
    setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11, false));
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setFixedSize(kClientSize);

    m_GroupBox1 = new QGroupBox(QStringLiteral("Результати ВЕРК 2012"), this);
    m_GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    m_GroupBox1->setGeometry(QRect(QPoint(0, 0), kClientSize));

    m_GIFAnimator1 = new GifAnimator(m_GroupBox1);
    m_GIFAnimator1->setObjectName(QStringLiteral("GIFAnimator1"));
    m_GIFAnimator1->move(kAnimatorPlace.topLeft());
    // Without a name of its own the picture would read the box's caption.
    m_GIFAnimator1->setAccessibleName(QStringLiteral("Анімація: танцюрист"));
    // The picture is part of the program; a failure here is a build fault and
    // leaves only an empty space beside the text.
    m_GIFAnimator1->load(QStringLiteral(":/about/dancer.gif"));

    m_ScrollPanel1 = new ScrollPanel(m_GroupBox1);
    m_ScrollPanel1->setObjectName(QStringLiteral("ScrollPanel1"));
    m_ScrollPanel1->setGeometry(kPanelPlace);
    m_ScrollPanel1->setFont(pixelFont(QStringLiteral("Arial"), 13, true));
    m_ScrollPanel1->setTextColor(kNavy);
    m_ScrollPanel1->setTextStyle(ScrollPanel::TextStyle::Lowered);
    m_ScrollPanel1->setLines(kPanelLines);

    m_Button1 = new QPushButton(QStringLiteral("OK"), m_GroupBox1);
    m_Button1->setObjectName(QStringLiteral("Button1"));
    m_Button1->setGeometry(kButtonPlace);
    m_Button1->setFont(pixelFont(QStringLiteral("Tahoma"), 11, false));
    m_Button1->setIcon(checkMarkGlyph());
    m_Button1->setIconSize(QSize(16, 16));
    m_Button1->setDefault(true);
    m_Button1->setAttribute(Qt::WA_Hover);
    m_Button1->installEventFilter(this);
    setButtonHot(false);
    connect(m_Button1, &QPushButton::clicked, this, [this] { done(kOkResult); });
    connect(m_Button1, &QPushButton::pressed, this, [this] { setButtonHot(true); });
    connect(m_Button1, &QPushButton::released, this, [this] { setButtonHot(m_Button1->underMouse()); });
    m_Button1->setFocus();

    centreOnDesktop();
}

TfrmAbout::~TfrmAbout() = default;

void TfrmAbout::View()
{
    // Destroyed when exec returns, and also when it throws.
    const auto form = std::make_unique<TfrmAbout>();
    form->exec();
}

bool TfrmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_Button1) {
        if (event->type() == QEvent::Enter)
            setButtonHot(true);
        else if (event->type() == QEvent::Leave)
            setButtonHot(m_Button1->isDown());
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAbout::setButtonHot(bool hot)
{
    QPalette palette = m_Button1->palette();
    palette.setColor(QPalette::Button, hot ? kButtonHotFace : kButtonFace);
    m_Button1->setPalette(palette);
}

void TfrmAbout::centreOnDesktop()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect place(QPoint(0, 0), kClientSize);
    place.moveCenter(screen->availableGeometry().center());
    move(place.topLeft());
}
