/*
 * Draws the message pictures and the button glyphs from vector shapes instead of loading image
 * files. Each public function hands a paint routine to one shared renderer, which prepares a
 * transparent pixmap for the requested device pixel ratio. The routines work in logical pixels, so
 * the same coordinates serve at any ratio.
 */
#include "MessagePictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <functional>
#include <iterator>

namespace {

using Painter = std::function<void(QPainter&)>;

QPixmap render(int size, qreal devicePixelRatio, const Painter& paint)
{
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // Rounded up so that a fractional ratio does not cut off the last row and column: 15 logical
    // pixels at 1.5 need 22.5, hence 23.
    const int side = static_cast<int>(std::ceil(size * dpr));
    QPixmap pixmap(side, side);
    // Set before the painter opens, since the painter takes its scale from the pixmap.
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return pixmap;
}

QPen roundPen(const QColor& colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void paintWarning(QPainter& p)
{
    QPainterPath triangle;
    triangle.moveTo(24, 3.5);
    triangle.lineTo(45, 42.5);
    triangle.lineTo(3, 42.5);
    triangle.closeSubpath();
    QLinearGradient fill(0, 3, 0, 43);
    fill.setColorAt(0, QColor(0xFF, 0xE8, 0x6A));
    fill.setColorAt(1, QColor(0xF4, 0xB4, 0x00));
    p.setPen(roundPen(QColor(0xA8, 0x70, 0x00), 2.0));
    p.setBrush(fill);
    p.drawPath(triangle);

    const QColor mark(0x33, 0x26, 0x00);
    p.setPen(Qt::NoPen);
    p.setBrush(mark);
    QPainterPath bar;  // narrows towards the dot, as a printed exclamation mark
    bar.moveTo(21.3, 16);
    bar.lineTo(26.7, 16);
    bar.lineTo(25.2, 31);
    bar.lineTo(22.8, 31);
    bar.closeSubpath();
    p.drawPath(bar);
    p.drawEllipse(QPointF(24, 36.2), 2.7, 2.7);
}

void paintError(QPainter& p)
{
    // The gradient's centre lies up and to the left of the disc's centre at (24, 24), which gives
    // an off-centre highlight. Points more than 26 away from it keep the final dark red.
    QRadialGradient fill(QPointF(19, 17), 26);
    fill.setColorAt(0, QColor(0xFF, 0x78, 0x78));
    fill.setColorAt(1, QColor(0xCC, 0x00, 0x00));
    p.setPen(QPen(QColor(0x8A, 0x00, 0x00), 1.5));
    p.setBrush(fill);
    p.drawEllipse(QPointF(24, 24), 21, 21);

    // The arms end about 10.6 from the centre and the round caps add 2.75, so the cross stays well
    // inside the disc's radius of 21.
    p.setPen(roundPen(Qt::white, 5.5));
    p.drawLine(QPointF(16.5, 16.5), QPointF(31.5, 31.5));
    p.drawLine(QPointF(31.5, 16.5), QPointF(16.5, 31.5));
}

void paintBubble(QPainter& p)
{
    QPainterPath body;
    body.addEllipse(QRectF(3, 3, 42, 34));
    QPainterPath tail;
    tail.moveTo(12, 30);
    tail.quadTo(11, 40, 5, 46);
    tail.quadTo(16, 43, 22, 35.5);
    tail.closeSubpath();
    // United into one outline, so the pen does not stroke a seam where the tail enters the body.
    const QPainterPath bubble = body.united(tail);

    QLinearGradient fill(0, 3, 0, 46);
    fill.setColorAt(0, QColor(0xE4, 0xF1, 0xFD));
    fill.setColorAt(1, QColor(0xA9, 0xCD, 0xF0));
    p.setPen(roundPen(QColor(0x4A, 0x80, 0xC2), 1.6));
    p.setBrush(fill);
    p.drawPath(bubble);
}

const QColor kLetter(0x0B, 0x2A, 0x8A);

void paintInformation(QPainter& p)
{
    paintBubble(p);
    p.setPen(Qt::NoPen);
    p.setBrush(kLetter);
    p.drawEllipse(QPointF(24, 11.5), 2.9, 2.9);
    QPainterPath stem;
    stem.addRoundedRect(QRectF(21.4, 16.5, 5.2, 15), 1.2, 1.2);
    stem.addRect(QRectF(19.5, 16.5, 4, 2.2));  // the lower-case i's upper serif
    stem.addRect(QRectF(19.5, 29.3, 9, 2.2));  // and its foot
    p.drawPath(stem.simplified());
}

void paintConfirmation(QPainter& p)
{
    paintBubble(p);
    const QRectF loop(18.2, 8.5, 11.6, 11.6);
    QPainterPath hook;
    // Moves to the arc's start first; otherwise arcTo would draw a line to it from the origin.
    // Angles run counter-clockwise from three o'clock, so 160 is on the left and the sweep of -230
    // goes clockwise over the top to -70, at the lower right.
    hook.arcMoveTo(loop, 160);
    hook.arcTo(loop, 160, -230);
    // The control point is straight above the end point, so the curve arrives vertically and runs
    // smoothly into the stem.
    hook.quadTo(24, 21.5, 24, 24.5);
    hook.lineTo(24, 25.5);
    p.setPen(roundPen(kLetter, 4.4));
    // Clears the gradient brush left by paintBubble, which would otherwise fill the open hook.
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(kLetter);
    p.drawEllipse(QPointF(24, 31), 2.7, 2.7);
}

void paintCheck(QPainter& p, const QColor& colour)
{
    p.setPen(roundPen(colour, 2.4));
    const QPointF mark[] = {{3, 8.5}, {6.5, 12}, {13, 4.5}};
    p.drawPolyline(mark, 3);
}

}  // namespace

namespace MessagePictures {

QPixmap picture(int kind, qreal devicePixelRatio)
{
    // Indexed by kind, so the order has to match TMsgDlgType: 1 gives the error picture. A kind
    // outside the table yields a null pixmap.
    static const Painter painters[] = {paintWarning, paintError, paintInformation, paintConfirmation};
    if (kind < 0 || kind >= static_cast<int>(std::size(painters)))
        return {};
    return render(kPictureSize, devicePixelRatio, painters[kind]);
}

QIcon checkGlyph(qreal devicePixelRatio)
{
    QIcon icon;
    icon.addPixmap(render(kGlyphSize, devicePixelRatio, [](QPainter& p) { paintCheck(p, QColor(0x1C, 0x9A, 0x1C)); }),
                   QIcon::Normal);
    // An explicit grey version; without it Qt would derive the disabled look from the green one.
    icon.addPixmap(render(kGlyphSize, devicePixelRatio, [](QPainter& p) { paintCheck(p, QColor(0x9C, 0x9C, 0x9C)); }),
                   QIcon::Disabled);
    return icon;
}

QIcon crossGlyph(qreal devicePixelRatio)
{
    return QIcon(render(kGlyphSize, devicePixelRatio, [](QPainter& p) {
        p.setPen(roundPen(QColor(0xD4, 0x1C, 0x1C), 2.4));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    }));
}

}  // namespace MessagePictures
