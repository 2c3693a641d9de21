#pragma once
// A ship: waits at the first of its route points; when the character steps into its start
// trigger (_collider) it sails through the route's points in straight segments at `speed`,
// turning smoothly (rotationSpeed) to head for the next point each time it reaches one, and stops
// at the last point. The character's revive or a reset trigger brings it back to its start,
// facing the first point's rotation, with its start trigger live again.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"
#include "game/course/TransporterC2.h"

class ShipC2 : public TransporterC2 {
public:
    /// Travel speed along the route, units per second. Default 5.
    float speed = 5.f;
    /// Turning rate towards targetQ, fraction of the remaining turn per second. Default 2.
    float rotationSpeed = 2.f;
    /// Parent of the route points in the land (editor data).
    engine::Transform* movePointParent = nullptr;
    /// The route; the first point is the start (position and rotation).
    std::vector<engine::Transform*> movePoints;
    /// The route tween while it runs.
    engine::tween::Tween moveTween;
    /// Heading the ship turns towards (yaw only).
    engine::Quat targetQ{1.f, 0.f, 0.f, 0.f};
    /// The start trigger, taken from the same object when the component is created.
    engine::WeakRef<engine::Collider> _collider;

    void Awake() override;
    /// Turns towards targetQ.
    void Update();

    /// Base reset; the route stops, the ship goes to the first point facing its rotation, and the
    /// start trigger is enabled.
    void ResetPosition() override;
    /// Base Go; sails the route and disables the start trigger.
    void Go() override;
    /// Sails through `path` from path[0] (see the header comment).
    void Move(const std::vector<engine::Vec3>& path);

private:
    std::vector<engine::Vec3> path_;
};
