#pragma once
// Analytic two-bone IK (upper arm, forearm, hand): bends the middle joint so the chain's end can
// reach the target, then swings the chain's root so the end lies on it. Pure maths on world
// positions and rotations; the caller writes the rotations back to its joints.
//
// The bend plane keeps the chain's current bend (the animated elbow direction); a straight chain
// bends toward `bendHint`. A target out of reach straightens the chain toward it; one closer
// than the bones allow is reached as near as they fold.
#include "engine/core/Math.h"

namespace engine {

struct TwoBoneIKChain {
    Vec3 rootPosition{0.f}, midPosition{0.f}, endPosition{0.f};
    Quat rootRotation{1.f, 0.f, 0.f, 0.f}, midRotation{1.f, 0.f, 0.f, 0.f};  ///< world
};

struct TwoBoneIKResult {
    Quat rootRotation{1.f, 0.f, 0.f, 0.f}, midRotation{1.f, 0.f, 0.f, 0.f};  ///< new world rotations
    Vec3 midPosition{0.f}, endPosition{0.f};                                 ///< where they end up
};

/// Solves toward `target` blended in by `weight` (0: the chain as it is, 1: the target).
/// `bendHint` is a world direction the middle joint should bend toward when the chain is
/// straight (zero: any).
TwoBoneIKResult SolveTwoBoneIK(const TwoBoneIKChain& chain, Vec3 target, float weight,
                               Vec3 bendHint = Vec3(0.f));

}  // namespace engine
