#pragma once

#include <QList>

namespace gifgen {

// One segment pair of a limb. Angles are absolute, in degrees from straight
// down; positive angles point away from the body's midline, so the same
// numbers mirror naturally between the left and the right limb.
struct LimbAngles
{
    double upper = 0.0;
    double lower = 0.0;
};

// A leg either stands on the ground (its knee is solved so that the sole
// stays on the floor whatever the hips do) or moves freely by its angles.
struct LegPose
{
    bool planted = true;
    LimbAngles angles;
};

// The dancer's skeleton in one frame. "Left" and "right" are as the viewer
// sees them.
struct DancerPose
{
    double bob = 0.0;   // vertical shift of the hips in pixels, negative is up
    double lean = 0.0;  // tilt of the upper body in degrees, positive to the right
    LegPose leftLeg;
    LegPose rightLeg;
    LimbAngles leftArm;
    LimbAngles rightArm;
    bool rightLegInFront = true;  // the free leg is drawn over the standing one
};

// The ten frames of one jig step: a hop on the left foot while the right one
// kicks out and crosses in front, then the same mirrored.
QList<DancerPose> jigPoses();

}  // namespace gifgen
