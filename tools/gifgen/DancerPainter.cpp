/*
 * Draws one frame of a dancing figure in a suit and bowler from a pose. Render works out the hips,
 * solves both legs from them, paints the legs, then the torso and head, and the arms last, so
 * later parts cover earlier ones. Legs are computed in the upright picture frame, while the upper
 * body is drawn in a frame that leans about the hips. All measures are in unscaled picture pixels
 * with y growing downwards. Pen and brush settings carry over from one drawing step to the next
 * unless saved and restored.
 */
#include "DancerPainter.h"

#include "GreyPalette.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cmath>
#include <numbers>

namespace gifgen {
namespace {

// Body measures in picture pixels.
constexpr double kCentreX = 27.5;
constexpr double kFloorY = 87.0;
// At bob 0 the ankle target lies 25.5 below the hip (87.0 - 3.8 - 57.7), less than the 27.0 of
// thigh and shin together, which is why the knees bend.
constexpr double kHipBaseY = 57.7;  // hips when the knees are slightly bent
constexpr double kHipHalfWidth = 5.5;
constexpr double kThigh = 13.5;
constexpr double kShin = 13.5;
constexpr double kAnkleToSole = 3.8;
constexpr double kNeckAboveHips = 30.0;
constexpr double kShoulderAboveHips = 26.5;
constexpr double kShoulderHalfWidth = 10.5;
constexpr double kUpperArm = 9.5;
constexpr double kForearm = 8.5;
// Stroke adds this width on both sides of a limb; fillOutlined centres a line this wide on the
// edge of the shape.
constexpr double kOutline = 0.9;

// The index goes into the table unchecked, so pass only palette entries.
QColor grey(int index)
{
    const int v = kGreyLevels[std::size_t(index)];
    return QColor(v, v, v);
}

// A unit vector where 0 degrees points straight down, 90 outwards and 180 up. Side is -1 for the
// picture's left and 1 for its right, so equal angles give mirrored limbs: 90 degrees with side -1
// is (-1, 0).
QPointF direction(double degrees, double side)
{
    const double r = degrees * std::numbers::pi / 180.0;
    return {side * std::sin(r), std::cos(r)};
}

// A limb segment: a dark outline under a rounded stroke of the fill colour.
void stroke(QPainter& p, QPointF a, QPointF b, double width, int fill)
{
    p.setPen(QPen(grey(Ink), width + 2 * kOutline, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    p.setPen(QPen(grey(fill), width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
}

void fillOutlined(QPainter& p, const QPainterPath& path, int fill)
{
    p.setPen(QPen(grey(Ink), kOutline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(grey(fill));
    p.drawPath(path);
}

QPainterPath mirroredOutline(const QList<QPointF>& rightHalf)
{
    // rightHalf runs from the top centre down the right side as cubic
    // segments (3 points each after the first); the left side mirrors it.
    QPainterPath path(QPointF(-rightHalf.front().x(), rightHalf.front().y()));
    QList<QPointF> left;
    for (const QPointF& pt : rightHalf)
        left.append(QPointF(-pt.x(), pt.y()));
    // The list needs 3n + 1 points: the jacket's 13 make four curves, whose ends are points 0, 3,
    // 6, 9 and 12. The others are control points.
    for (qsizetype i = 1; i + 2 < left.size(); i += 3)
        path.cubicTo(left[i], left[i + 1], left[i + 2]);
    path.lineTo(rightHalf.back());
    // Walks back up the right side, so the two control points of each curve are taken in reverse
    // order. Closing the path then draws the top edge, for the jacket from x 4.2 to -4.2.
    for (qsizetype i = rightHalf.size() - 1; i - 3 >= 0; i -= 3)
        path.cubicTo(rightHalf[i - 1], rightHalf[i - 2], rightHalf[i - 3]);
    path.closeSubpath();
    return path;
}

}  // namespace

DancerPainter::DancerPainter(int scale) : m_scale(scale) {}

// A free leg follows its two angles from hip to knee to ankle. A planted leg ignores the angles
// and is solved back from the floor, so its foot stays in place while the hips bob.
DancerPainter::Leg DancerPainter::solveLeg(const LegPose& pose, QPointF hip, double side) const
{
    Leg leg{hip, {}, {}, side};
    if (!pose.planted) {
        leg.knee = hip + kThigh * direction(pose.angles.upper, side);
        leg.ankle = leg.knee + kShin * direction(pose.angles.lower, side);
        return leg;
    }
    // Two-bone solve towards a sole on the floor, the knee bending outwards.
    const QPointF target(hip.x() + side * 1.0, kFloorY - kAnkleToSole);
    const QPointF d = target - hip;
    const double dist = std::hypot(d.x(), d.y());
    // The target is out of reach, so the leg is stretched straight towards it and the ankle stops
    // short. At bob -1.5 the distance is about 27.02 against a length of 27.0. Without this branch
    // the square root below could get a negative argument.
    if (dist >= kThigh + kShin) {
        leg.knee = hip + d * (kThigh / dist);
        leg.ankle = hip + d * ((kThigh + kShin) / dist);
        return leg;
    }
    // The knee lies on the perpendicular through the midpoint of hip and ankle only because thigh
    // and shin are equally long. Changing one of those constants alone would break this solution.
    // At bob 0, dist is about 25.52 and the knee moves out by about 4.41.
    const double half = dist / 2.0;
    const double rise = std::sqrt(kThigh * kThigh - half * half);
    const QPointF normal(d.y() / dist, -d.x() / dist);
    // Of the two perpendiculars, takes the one that points to the leg's own side, so the knees
    // never bend towards each other.
    const QPointF out = normal.x() * side >= 0 ? normal : -normal;
    leg.knee = hip + d / 2.0 + out * rise;
    leg.ankle = target;
    return leg;
}

void DancerPainter::drawLeg(QPainter& p, const Leg& leg) const
{
    stroke(p, leg.hip, leg.knee, 6.0, Suit);
    stroke(p, leg.knee, leg.ankle, 5.0, Suit);
    // trouser crease catching the light
    p.setPen(QPen(grey(SuitLight), 0.8, Qt::SolidLine, Qt::RoundCap));
    // Leaves 15% of the thigh free at each end, so the crease does not run into the joints.
    const QPointF crease = (leg.knee - leg.hip) * 0.15;
    p.drawLine(leg.hip + crease + QPointF(-leg.side * 0.6, 1.5), leg.knee - crease);

    // The shoe turns with the shin: flat on the floor, toe up in a kick.
    const QPointF shin = leg.ankle - leg.knee;
    const double shinAngle = std::atan2(shin.x(), shin.y()) * 180.0 / std::numbers::pi;
    p.save();
    p.translate(leg.ankle);
    // QPainter turns clockwise for positive angles, while shinAngle grows as the shin swings to
    // the right, hence the minus sign. A shin kicked out level to the right, at 90 degrees, turns
    // the shoe by 76.5.
    p.rotate(-shinAngle * 0.85);
    // a white spat over the instep marks the foot
    p.setPen(QPen(grey(Ink), kOutline));
    p.setBrush(grey(Shirt));
    p.drawRoundedRect(QRectF(-2.9, -1.6, 5.8, 2.6), 1.0, 1.0);
    QPainterPath shoe;
    // The outer end of the shoe is 1.6 longer than the inner one, which makes the toes point away
    // from the body.
    shoe.moveTo(-3.0 - (leg.side < 0 ? 1.6 : 0.0), 1.0);
    shoe.cubicTo(-3.6 - (leg.side < 0 ? 1.6 : 0.0), 3.8, 3.6 + (leg.side > 0 ? 1.6 : 0.0), 3.8,
                 3.0 + (leg.side > 0 ? 1.6 : 0.0), 1.0);
    shoe.closeSubpath();
    shoe.addRect(QRectF(-3.0, 0.4, 6.0, 1.4));
    p.setPen(QPen(grey(Ink), kOutline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(grey(Ink));
    p.drawPath(shoe.simplified());
    p.setPen(QPen(grey(Mid), 0.7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(leg.side * 1.2, 1.6), QPointF(leg.side * 3.0, 1.6));
    p.restore();
}

void DancerPainter::drawTorso(QPainter& p) const
{
    // Origin at the hips, y up is negative. A round belly under a jacket.
    const QList<QPointF> jacketRight = {
        {4.2, -kNeckAboveHips},
        {7.0, -29.6},
        {10.2, -29.2},
        {11.6, -25.6},  // shoulder
        {13.6, -20.0},
        {14.6, -12.0},
        {13.2, -5.0},  // belly
        {12.6, -1.2},
        {11.8, 1.4},
        {10.0, 2.2},  // hip
        {6.0, 2.8},
        {3.0, 3.0},
        {1.6, 2.8},  // hem
    };
    QPainterPath jacket = mirroredOutline(jacketRight);
    fillOutlined(p, jacket, Suit);

    p.save();
    // The clip keeps the highlight and the front edges within the jacket. It has to be lifted
    // before the shirt is drawn, as the shirt begins 0.4 above the jacket's top edge.
    p.setClipPath(jacket);
    // light from the upper left rounds the belly
    p.setPen(QPen(grey(SuitLight), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath belly;
    belly.moveTo(-10.8, -23.0);
    belly.cubicTo(-13.0, -17.0, -13.2, -10.0, -11.0, -4.0);
    p.drawPath(belly);
    // the jacket's front edges part below the button
    p.setPen(QPen(grey(Ink), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0.0, -8.5), QPointF(-1.6, 3.0));
    p.drawLine(QPointF(0.0, -8.5), QPointF(1.6, 3.0));
    p.restore();

    // shirt front, lapels and tie
    QPainterPath shirt;
    shirt.moveTo(-4.6, -kNeckAboveHips - 0.4);
    shirt.lineTo(4.6, -kNeckAboveHips - 0.4);
    shirt.lineTo(0.0, -16.0);
    shirt.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(grey(Shirt));
    p.drawPath(shirt);
    // One set of points serves both lapels, since multiplying x by side mirrors them.
    for (const double side : {-1.0, 1.0}) {
        QPainterPath lapel;
        lapel.moveTo(side * 4.6, -kNeckAboveHips - 0.2);
        lapel.lineTo(side * 6.6, -27.0);
        lapel.lineTo(side * 4.2, -22.5);
        lapel.lineTo(side * 0.4, -15.6);
        lapel.closeSubpath();
        p.setPen(QPen(grey(Ink), 0.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(grey(SuitLight));
        p.drawPath(lapel);
    }
    QPainterPath tie;
    tie.moveTo(-1.4, -kNeckAboveHips);
    tie.lineTo(1.4, -kNeckAboveHips);
    tie.lineTo(0.8, -28.0);
    tie.lineTo(1.9, -19.8);
    tie.lineTo(0.0, -17.6);
    tie.lineTo(-1.9, -19.8);
    tie.lineTo(-0.8, -28.0);
    tie.closeSubpath();
    // The pen stays off from here on, so the buttons below get no outline either.
    p.setPen(Qt::NoPen);
    p.setBrush(grey(Ink));
    p.drawPath(tie);

    // buttons
    p.setBrush(grey(Mid));
    p.drawEllipse(QPointF(0.0, -12.0), 0.9, 0.9);
    p.drawEllipse(QPointF(0.0, -8.2), 0.9, 0.9);
}

void DancerPainter::drawHead(QPainter& p) const
{
    // Origin at the neck.
    // ears, then a round face with heavy jowls
    for (const double side : {-1.0, 1.0}) {
        QPainterPath ear;
        // The ear spans x 4.8 to 7.6 and the face reaches about 6.5, so the face, drawn
        // afterwards, covers the ear's inner part.
        ear.addEllipse(QPointF(side * 6.2, -7.6), 1.4, 1.9);
        fillOutlined(p, ear, Skin);
    }
    QPainterPath face;
    face.moveTo(0.0, -15.0);
    face.cubicTo(4.6, -15.0, 6.6, -11.5, 6.5, -7.5);
    face.cubicTo(6.4, -3.0, 4.0, 0.6, 0.0, 0.6);
    face.cubicTo(-4.0, 0.6, -6.4, -3.0, -6.5, -7.5);
    face.cubicTo(-6.6, -11.5, -4.6, -15.0, 0.0, -15.0);
    fillOutlined(p, face, Skin);

    p.save();
    // The brim's shade is a plain rectangle 16 wide, wider than the face, and the clip trims it to
    // the face's outline.
    p.setClipPath(face);
    // the shade of the hat's brim and of the double chin
    p.setPen(Qt::NoPen);
    p.setBrush(grey(Shadow));
    p.drawRect(QRectF(-8.0, -13.8, 16.0, 2.2));
    p.setPen(QPen(grey(Shadow), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath chin;
    chin.moveTo(-3.4, -1.3);
    chin.quadTo(0.0, 0.4, 3.4, -1.3);
    p.drawPath(chin);
    p.restore();

    // eyes, nose, a waxed moustache and a grin
    p.setPen(Qt::NoPen);
    p.setBrush(grey(Ink));
    p.drawEllipse(QPointF(-2.4, -9.2), 0.75, 0.95);
    p.drawEllipse(QPointF(2.4, -9.2), 0.75, 0.95);
    p.setBrush(grey(Shadow));
    p.drawEllipse(QPointF(0.0, -7.0), 1.25, 1.1);
    QPainterPath moustache;
    moustache.moveTo(-4.6, -5.6);
    moustache.cubicTo(-3.6, -4.0, -1.6, -4.2, 0.0, -5.0);
    moustache.cubicTo(1.6, -4.2, 3.6, -4.0, 4.6, -5.6);
    p.setPen(QPen(grey(Ink), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(moustache);
    QPainterPath grin;
    grin.moveTo(-2.0, -2.9);
    grin.quadTo(0.0, -1.6, 2.0, -2.9);
    // Only the pen changes: the brush is still off from the moustache. With a brush set, drawPath
    // would fill the open curve as if it were closed.
    p.setPen(QPen(grey(SuitLight), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(grin);

    // the bowler: a round crown with a band, on a curled brim
    QPainterPath crown;
    crown.moveTo(-6.2, -13.4);
    crown.cubicTo(-6.8, -19.6, -4.2, -22.2, 0.0, -22.2);
    crown.cubicTo(4.2, -22.2, 6.8, -19.6, 6.2, -13.4);
    crown.closeSubpath();
    fillOutlined(p, crown, Ink);
    p.save();
    // Trims the hat band, also a rectangle 16 wide, to the curve of the crown. The brim is wider
    // than the crown, so the clip must be gone before it is drawn.
    p.setClipPath(crown);
    p.setPen(Qt::NoPen);
    p.setBrush(grey(SuitLight));
    p.drawRect(QRectF(-8.0, -15.6, 16.0, 1.6));
    p.setPen(QPen(grey(SuitLight), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath shine;
    shine.moveTo(-4.4, -17.6);
    shine.cubicTo(-4.4, -19.6, -3.0, -20.8, -1.2, -21.0);
    p.drawPath(shine);
    p.restore();
    QPainterPath brim;
    brim.moveTo(-9.4, -14.6);
    // At the centre the brim covers y from about -13.85 to -12.8 and so hides the crown's lower
    // edge at -13.4.
    brim.cubicTo(-8.0, -12.2, 8.0, -12.2, 9.4, -14.6);
    brim.cubicTo(8.0, -13.6, -8.0, -13.6, -9.4, -14.6);
    brim.closeSubpath();
    p.setPen(QPen(grey(Ink), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(grey(Ink));
    p.drawPath(brim);
}

void DancerPainter::drawArm(QPainter& p, QPointF shoulder, const LimbAngles& arm, double side) const
{
    // Drawn in the leaning body's frame, so the angles follow the body.
    const QPointF elbow = shoulder + kUpperArm * direction(arm.upper, side);
    const QPointF wrist = elbow + kForearm * direction(arm.lower, side);
    stroke(p, shoulder, elbow, 4.2, Suit);
    stroke(p, elbow, wrist, 3.8, Suit);
    // The forearm vector is exactly kForearm long, so this is a unit vector. It places the cuff
    // across the wrist and the hand's centre 2.2 beyond it at any arm angle.
    const QPointF along = (wrist - elbow) / kForearm;
    // shirt cuff, then the hand
    p.setPen(QPen(grey(Shirt), 2.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(wrist - along * 0.6, wrist + along * 0.6);
    QPainterPath hand;
    hand.addEllipse(wrist + along * 2.2, 2.1, 2.1);
    fillOutlined(p, hand, Skin);
}

QImage DancerPainter::render(const DancerPose& pose) const
{
    QImage image(kWidth * m_scale, kHeight * m_scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the background must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on drawing uses unscaled coordinates, and pen widths grow with them: at scale 4 an
    // outline of 0.9 covers 3.6 image pixels.
    p.scale(m_scale, m_scale);

    // A positive bob lowers the hips, and the torso, head and arms with them.
    const QPointF hips(kCentreX, kHipBaseY + pose.bob);
    const Leg left = solveLeg(pose.leftLeg, hips + QPointF(-kHipHalfWidth, 0.0), -1.0);
    const Leg right = solveLeg(pose.rightLeg, hips + QPointF(kHipHalfWidth, 0.0), 1.0);
    // The leg drawn last covers the other where they cross.
    if (pose.rightLegInFront) {
        drawLeg(p, left);
        drawLeg(p, right);
    } else {
        drawLeg(p, right);
        drawLeg(p, left);
    }

    // Upper body rotates about the hips; the head nods a little further.
    QTransform body;
    // Points are rotated first and then moved, although the calls read the other way round, which
    // makes the hips the pivot.
    body.translate(hips.x(), hips.y());
    body.rotate(pose.lean);
    p.save();
    // The argument true combines the lean with the scale already set; without it the scale would
    // be lost.
    p.setTransform(body, true);
    drawTorso(p);
    p.save();
    p.translate(0.0, -kNeckAboveHips);
    // This adds to the body's rotation: a lean of 10 degrees tilts the head by 18 in all.
    p.rotate(pose.lean * 0.8);
    drawHead(p);
    p.restore();
    p.restore();

    p.save();
    // The restore above dropped the lean, so it is set again. Drawing the arms after the head lets
    // a raised arm pass in front of the face.
    p.setTransform(body, true);
    drawArm(p, QPointF(-kShoulderHalfWidth, -kShoulderAboveHips), pose.leftArm, -1.0);
    drawArm(p, QPointF(kShoulderHalfWidth, -kShoulderAboveHips), pose.rightArm, 1.0);
    p.restore();
    return image;
}

}  // namespace gifgen
