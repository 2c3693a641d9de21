/*
 * Keeps one smoothed distance from call to call and places the camera at that distance along the
 * line from target to wanted. The sweep sets a limit, the stored distance moves toward it, and the
 * position is rebuilt from the current direction, so turning is not delayed here.
 */
#include "engine/camera/CameraCollision.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraPose.h"

namespace engine {

Vec3 CameraCollision::Resolve(Vec3 target, Vec3 wanted, float dt, const CameraCollisionSettings& s,
                              const Sweep& sweep) {
    const Vec3 offset = wanted - target;
    const float wantedDistance = glm::length(offset);
    colliding_ = false;
    if (wantedDistance < 1e-5f || !std::isfinite(wantedDistance)) {
        distance_ = 0.f;
        hasDistance_ = true;
        return wanted;
    }
    const Vec3 dir = offset / wantedDistance;

    // 1. How far the way is clear.
    float limit = wantedDistance;
    if (sweep) {
        if (std::optional<float> hit = sweep(target, std::max(0.f, s.cameraRadius), dir, wantedDistance);
            hit && std::isfinite(*hit) && *hit < wantedDistance) {
            colliding_ = true;
            // The lower bound is capped too, because std::clamp needs low <= high: with
            // minimumDistance 0.2 and wantedDistance 0.1, the limit becomes 0.1.
            limit = std::clamp(*hit, std::min(s.minimumDistance, wantedDistance), wantedDistance);
        }
    }

    // 2. Move the distance: in at once (or with its own damping), out with easing.
    if (!hasDistance_) {
        distance_ = limit;
        hasDistance_ = true;
    } else if (limit < distance_) {
        distance_ += (limit - distance_) * DampFactor(s.dampingIntoCollision, dt);
    } else {
        distance_ += (limit - distance_) * DampFactor(s.dampingFromCollision, dt);
    }
    // If wantedDistance shrank since the last step, a longer stored distance is cut at once,
    // whatever the damping.
    distance_ = std::clamp(distance_, 0.f, wantedDistance);
    return target + dir * distance_;
}

}  // namespace engine
