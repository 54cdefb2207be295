#pragma once

#include "DancerPose.h"

#include <QImage>
#include <QPointF>

class QPainter;

namespace gifgen {

// Draws the dancer - a stout man in a bowler hat, dark suit, white shirt and
// dark tie - in one pose. Geometry is laid out in the pixels of the final
// 55 x 89 picture and drawn `scale` times larger with antialiasing, so that
// the downsampled frame keeps smooth edges.
class DancerPainter final
{
public:
    static constexpr int kWidth = 55;
    static constexpr int kHeight = 89;

    explicit DancerPainter(int scale);

    // A transparent ARGB image of kWidth x kHeight times the scale.
    QImage render(const DancerPose& pose) const;

private:
    struct Leg
    {
        QPointF hip;
        QPointF knee;
        QPointF ankle;
        double side;  // -1 left, +1 right
    };

    Leg solveLeg(const LegPose& pose, QPointF hip, double side) const;
    void drawLeg(QPainter& p, const Leg& leg) const;
    void drawTorso(QPainter& p) const;
    void drawHead(QPainter& p) const;
    void drawArm(QPainter& p, QPointF shoulder, const LimbAngles& arm, double side) const;

    int m_scale;
};

}  // namespace gifgen
