#include "engine/camera/ThirdPersonFollow.h"

#include <cmath>

#include "engine/camera/CameraPose.h"

namespace engine {

namespace {
// The heading part of a rotation (its turn about world up only).
Quat YawOf(Quat q) {
    const Vec3 forward = q * Vec3(0, 0, 1);
    Vec3 heading(forward.x, 0.f, forward.z);
    if (glm::length(heading) < 1e-5f) {
        // Looking straight down (or up), forward says nothing; the top of the view points
        // ahead when looking down and behind when looking up.
        const Vec3 up = q * Vec3(0, 1, 0);
        const float sign = forward.y < 0.f ? 1.f : -1.f;
        heading = Vec3(up.x, 0.f, up.z) * sign;
        if (glm::length(heading) < 1e-5f) return IdentityQuat();
    }
    return LookRotation(heading, Vec3(0, 1, 0));
}
}  // namespace

Vec3 ThirdPersonFollow::HandPosition(Vec3 pivot, Quat rotation, const ThirdPersonFollowSettings& s) {
    Vec3 shoulder = s.shoulderOffset;
    // cameraSide 0.5 centres the camera; 0 mirrors the shoulder to the left.
    shoulder.x = s.shoulderOffset.x * (Clamp01(s.cameraSide) * 2.f - 1.f);
    const Vec3 shoulderPos = pivot + YawOf(rotation) * shoulder;
    return shoulderPos + rotation * Vec3(0.f, s.verticalArmLength, 0.f);
}

Vec3 ThirdPersonFollow::RigPosition(Vec3 pivot, Quat rotation, const ThirdPersonFollowSettings& s) {
    return HandPosition(pivot, rotation, s) - (rotation * Vec3(0, 0, 1)) * s.cameraDistance;
}

ThirdPersonFollow::Result ThirdPersonFollow::Update(Vec3 targetPosition, Quat targetRotation, float dt,
                                                    const ThirdPersonFollowSettings& settings) {
    if (!valid_ || !IsFinite(damped_)) {
        damped_ = targetPosition;
        valid_ = true;
    } else {
        // Damp the remaining offset in the target's own axes.
        const Quat inv = glm::inverse(targetRotation);
        Vec3 local = inv * (targetPosition - damped_);
        local.x *= DampFactor(settings.damping.x, dt);
        local.y *= DampFactor(settings.damping.y, dt);
        local.z *= DampFactor(settings.damping.z, dt);
        damped_ += targetRotation * local;
    }
    Result r;
    r.pivot = damped_;
    r.rotation = targetRotation;
    r.hand = HandPosition(damped_, targetRotation, settings);
    r.position = r.hand - (targetRotation * Vec3(0, 0, 1)) * settings.cameraDistance;
    return r;
}

}  // namespace engine
