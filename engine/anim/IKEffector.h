#pragma once
// A goal for one end of a limb: where the hand should be and how it should be turned, each with
// a weight (0 leaves the animated pose, 1 reaches the goal fully).
#include "engine/core/Math.h"

namespace engine {

struct IKEffector {
    /// World position the hand reaches for.
    Vec3 position{0.f};
    /// World rotation the hand turns to.
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    /// 0..1, share of `position` (0 = animated).
    float positionWeight = 0.f;
    /// 0..1, share of `rotation` (0 = animated).
    float rotationWeight = 0.f;
};

/// Which limb end an effector drives.
enum class IKGoal { LeftHand = 0, RightHand = 1 };

}  // namespace engine
