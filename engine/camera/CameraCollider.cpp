#include "engine/camera/CameraCollider.h"

#include <algorithm>

#include "engine/physics/Physics.h"

namespace engine {

CameraCollision::Sweep CameraCollider::ActiveSweep() const {
    if (sweep_) return sweep_;
    const LayerMask mask = collideAgainst;
    return [mask](Vec3 origin, float radius, Vec3 dir, float maxDistance) -> std::optional<float> {
        RaycastHit hit;
        if (Physics::SphereCast(origin, radius, dir, maxDistance, mask, hit)) return hit.distance;
        return std::nullopt;
    };
}

void CameraCollider::PostBody(VirtualCamera& /*camera*/, CameraPose& pose, const CameraRig& rig, float dt) {
    const CameraCollision::Sweep sweep = ActiveSweep();
    // 1. The arm: target to hand, shortened at once by anything in the way.
    Vec3 hand = rig.hand;
    const Vec3 arm = rig.hand - rig.target;
    const float armLength = glm::length(arm);
    if (armLength > 1e-4f) {
        const Vec3 dir = arm / armLength;
        if (std::optional<float> hit =
                sweep(rig.target, std::max(0.f, settings.cameraRadius), dir, armLength))
            hand = rig.target + dir * std::clamp(*hit, 0.f, armLength);
    }
    // 2. Hand to camera, with the pull-in and the easing back out.
    pose.position = collision_.Resolve(hand, hand + (pose.position - rig.hand), dt, settings, sweep);
}

}  // namespace engine
