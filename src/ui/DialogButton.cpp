/*
 * Draws a push button through the current style after swapping the palette's button colour for the
 * one its state calls for.
 */
#include "DialogButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

DialogButton::DialogButton(QWidget* parent) : QPushButton(parent)
{
    // Makes Qt repaint when the pointer enters or leaves, so the hot face appears and goes in
    // time.
    setAttribute(Qt::WA_Hover);
    setAutoDefault(false);
    setDefault(false);
}

void DialogButton::setFaceColors(const QColor& normal, const QColor& hotOrPressed)
{
    m_face = normal;
    m_hotFace = hotOrPressed;
    update();
}

QColor DialogButton::faceColor() const
{
    return (isDown() || underMouse()) && isEnabled() ? m_hotFace : m_face;
}

void DialogButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.palette.setColor(QPalette::Button, faceColor());
    painter.drawControl(QStyle::CE_PushButton, option);
}
