#pragma once
// What the physics world keeps for one collider: its Bullet object and shape, and the state that
// decides when they are rebuilt, moved, and re-tested for trigger overlaps.
#include <btBulletCollisionCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"

namespace engine::detail {

struct ColliderBody {
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    /// Where the shape's centre sits in the object's space (unscaled), from the last build.
    Vec3 localCenter{0.f};
    /// World scale the shape was built for.
    Vec3 builtScale{0.f};
    bool shapeDirty = true;
    /// The rotation last copied into Bullet, and the broadphase box around the shape's centre
    /// for it: a move that keeps the rotation only slides the box.
    Quat poseRotation{1.f, 0.f, 0.f, 0.f};
    btVector3 boxFromOrigin[2];
    /// Transform version last copied into Bullet (0: never).
    std::uint32_t syncedVersion = 0;
    /// Enabled and active: the world tracks it (it may still be out of Bullet, see inBroadphase).
    bool registered = false;
    /// In Bullet's broadphase: queries and triggers see it.
    bool inBroadphase = false;
    /// A bad pose was logged; cleared once the pose is sane again (logs once per episode).
    bool poseRejected = false;
    /// Waiting for its trigger pairs to be tested afresh at the next step.
    bool triggerQueued = false;
    /// Bumped each time the collider enters the world, so a re-enable reads as a new contact.
    std::uint32_t generation = 0;
    /// Index in the world's list of registered colliders.
    std::size_t registeredIndex = static_cast<std::size_t>(-1);
    /// The world's step count when it last joined, moved or changed (it settles among the still
    /// colliders once it has kept still for a while).
    std::int64_t changedAtStep = 0;
    /// Index in the world's list of colliders in the Moving tree (-1: in a still tree or out).
    std::size_t movingIndex = static_cast<std::size_t>(-1);
    /// Whether it is on its way out (detail/Destroying.h), as last worked out, and the destroy
    /// and hierarchy counts it was worked out at: the answer holds until either moves.
    std::uint64_t dyingCheckedAt = ~std::uint64_t{0};
    bool dying = false;
    /// Whether a component of its object that is active and enabled overrides OnTriggerStay, as
    /// last worked out, and Component::enabledChanges then: the answer holds until it moves.
    std::uint64_t stayCheckedAt = ~std::uint64_t{0};
    bool hearsStay = false;
};

}  // namespace engine::detail
