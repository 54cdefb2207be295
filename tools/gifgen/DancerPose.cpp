#include "DancerPose.h"

#include <array>
#include <cmath>
#include <numbers>

namespace gifgen {
namespace {

constexpr int kFrames = 10;
constexpr int kHalf = kFrames / 2;

// The working leg's moves during one half of the step, with the hop of the
// body that goes with them.
struct HalfStepFrame
{
    double bob;
    bool supportPlanted;
    LimbAngles support; // used while the standing leg is in the air
    LegPose free;
};

constexpr std::array<HalfStepFrame, kHalf> kHalfStep = {{
    // both feet down, knees giving after the landing
    {1.5, true, {}, {true, {}}},
    // spring: the heel flicks out sideways
    {-1.0, true, {}, {false, {20.0, 62.0}}},
    // top of the hop: the leg kicks out high
    {-3.5, false, {3.0, -4.0}, {false, {34.0, 40.0}}},
    // the leg swings across in front of the standing one
    {-2.0, true, {}, {false, {-20.0, -62.0}}},
    // coming down beside the other foot
    {0.0, true, {}, {false, {-4.0, 14.0}}},
}};

// Arms swing between a hand on the hip and a hand waved above the shoulder.
// The forearm turns up across the chest on the way (-52 to -192 degrees, the
// same direction as 168), so a swinging hand never reaches past the frame.
constexpr LimbAngles kHandOnHip = {38.0, -52.0};
constexpr LimbAngles kHandRaised = {118.0, -192.0};

LimbAngles swingArm(double t, double raisedAt)
{
    // Dwell near the hip and flick up briefly, like a dancer keeping time.
    const double c = std::cos(2.0 * std::numbers::pi * (t - raisedAt));
    const double s = std::pow((1.0 + c) / 2.0, 1.4);
    return {kHandOnHip.upper + (kHandRaised.upper - kHandOnHip.upper) * s,
            kHandOnHip.lower + (kHandRaised.lower - kHandOnHip.lower) * s};
}

} // namespace

QList<DancerPose> jigPoses()
{
    QList<DancerPose> poses;
    for (int i = 0; i < kFrames; ++i) {
        const double t = double(i) / kFrames;
        const bool rightWorks = i < kHalf;
        const HalfStepFrame& f = kHalfStep[std::size_t(i % kHalf)];

        const LegPose support{f.supportPlanted, f.support};
        DancerPose p;
        p.bob = f.bob;
        // lean over the standing leg, most at the top of the hop
        p.lean = -3.5 * std::sin(2.0 * std::numbers::pi * (t + 0.05));
        p.leftLeg = rightWorks ? support : f.free;
        p.rightLeg = rightWorks ? f.free : support;
        p.rightLegInFront = rightWorks;
        // the arm opposite the kicking leg goes up
        p.leftArm = swingArm(t, 0.25);
        p.rightArm = swingArm(t, 0.75);
        poses.append(p);
    }
    return poses;
}

} // namespace gifgen
