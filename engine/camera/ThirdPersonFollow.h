#pragma once
// The third-person body: the camera sits on a small rig carried by the follow target.
//   shoulder = target + (target's yaw) x shoulderOffset    (x mirrored by cameraSide)
//   hand     = shoulder + (target's rotation) x (0, verticalArmLength, 0)
//   camera   = hand - (target's forward) x cameraDistance
// The camera faces along the target's forward, so turning the target orbits the camera around
// it. The target's position is followed with damping per axis of the target's own space (x
// right, y up, z forward): the rig trails a moving target and catches up.
#include "engine/core/Math.h"

namespace engine {

struct ThirdPersonFollowSettings {
    /// Seconds to catch up 99% of the target's movement, per axis of the target's space (x side,
    /// y up, z forward); 0 follows rigidly.
    Vec3 damping{0.1f, 0.3f, 0.2f};
    /// From the target to the shoulder, in the target's yaw space (units).
    Vec3 shoulderOffset{0.f, 0.f, 0.f};
    /// From the shoulder up to the hand, units.
    float verticalArmLength = 0.f;
    /// 0 = left shoulder, 0.5 = centred, 1 = right shoulder.
    float cameraSide = 1.f;
    /// Behind the hand, units.
    float cameraDistance = 10.f;
};

class ThirdPersonFollow {
public:
    struct Result {
        Vec3 position{0.f};
        Quat rotation{1.f, 0.f, 0.f, 0.f};
        /// The (damped) target point the rig hangs from: where collision sweeps start.
        Vec3 pivot{0.f};
        /// The end of the vertical arm, which the camera sits behind.
        Vec3 hand{0.f};
    };

    /// One step toward the target at `targetPosition` turned by `targetRotation`.
    Result Update(Vec3 targetPosition, Quat targetRotation, float dt,
                  const ThirdPersonFollowSettings& settings);
    /// The next update snaps to the target (no damping from an old position).
    void Reset() { valid_ = false; }
    bool isValid() const { return valid_; }

    /// The rig's camera position for a pivot point and rotation, without damping.
    static Vec3 RigPosition(Vec3 pivot, Quat rotation, const ThirdPersonFollowSettings& settings);
    /// The rig's hand (shoulder plus vertical arm) for a pivot point and rotation.
    static Vec3 HandPosition(Vec3 pivot, Quat rotation, const ThirdPersonFollowSettings& settings);

private:
    Vec3 damped_{0.f};
    bool valid_ = false;
};

}  // namespace engine
