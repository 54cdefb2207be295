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
    LimbAngles support;  // used while the standing leg is in the air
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

// Arms swing between a hand on the hip and a hand waved above the hat.
// The forearm turns up across the chest on the way (-52 to -192 degrees, the
// same direction as 168), so a swinging hand never reaches past the frame.
constexpr LimbAngles kHandOnHip = {38.0, -52.0};
constexpr LimbAngles kHandRaised = {118.0, -192.0};

// How far an arm is raised at step k of the half in which it swings: up from
// the hip and back, so that both hands rest on the hips at each landing.
LimbAngles swingArm(int k)
{
    const double lift = std::pow(std::sin(std::numbers::pi * k / kHalf), 2.0);
    return {kHandOnHip.upper + (kHandRaised.upper - kHandOnHip.upper) * lift,
            kHandOnHip.lower + (kHandRaised.lower - kHandOnHip.lower) * lift};
}

}  // namespace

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
        // the arm opposite the kicking leg goes up, the other stays on the hip
        const int k = i % kHalf;
        p.leftArm = rightWorks ? swingArm(k) : kHandOnHip;
        p.rightArm = rightWorks ? kHandOnHip : swingArm(k);
        poses.append(p);
    }
    return poses;
}

}  // namespace gifgen
