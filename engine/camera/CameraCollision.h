#pragma once
// Keeps a camera out of walls: a sphere swept from the target point toward the wanted camera
// position stops at the first obstacle, and the camera is pulled in to there. When the obstacle
// goes away the camera eases back out. Pure logic over a sweep callback, so tests can use simple
// shapes and the game uses the physics world.
#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

struct CameraCollisionSettings {
    /// Radius of the swept sphere: the camera's clearance from walls, units.
    float cameraRadius = 0.2f;
    /// The camera never comes closer to the target than this, units.
    float minimumDistance = 0.2f;
    /// Seconds to settle when pulled in (0 = at once, so walls are never seen through).
    float dampingIntoCollision = 0.f;
    /// Seconds to ease back out to the wanted distance (99% of the way).
    float dampingFromCollision = 0.5f;
};

class CameraCollision {
public:
    /// Sweeps a sphere of `radius` from `origin` along unit `direction` for up to
    /// `maxDistance`; returns the distance the sphere's centre travels before touching
    /// something, or nothing when the way is clear.
    using Sweep =
        std::function<std::optional<float>(Vec3 origin, float radius, Vec3 direction, float maxDistance)>;

    /// The camera position for this step, between `target` and `wanted`.
    Vec3 Resolve(Vec3 target, Vec3 wanted, float dt, const CameraCollisionSettings& settings,
                 const Sweep& sweep);
    /// The next step starts at the wanted distance (no easing from an old pull-in).
    void Reset() { hasDistance_ = false; }
    /// Distance from the target the camera was put at last.
    float currentDistance() const { return distance_; }
    /// Whether the last step found an obstacle.
    bool isColliding() const { return colliding_; }

private:
    float distance_ = 0.f;
    bool hasDistance_ = false;
    bool colliding_ = false;
};

}  // namespace engine
