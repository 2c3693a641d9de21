#pragma once
// Exact ray and sphere casts against Bullet's box, sphere and capsule shapes, in closed form.
// Bullet's convex cast iterates GJK to find a sphere's time of impact (about 3 µs against a box);
// these give the same answer, to float precision, in a fraction of that. Bullet's geometry is
// kept exactly: a box is its core (half extents less the margin) grown by the margin, so its
// edges and corners are rounded by the margin as Bullet rounds them.
//
// Start in overlap: a sphere cast that starts overlapping the shape hits it at distance 0 when it
// moves into it (normal and point of the overlap, the way out), and not at all when it moves away
// or along, or starts exactly on a sphere's centre or a capsule's axis (no way out to speak of);
// a ray that starts inside the shape does not hit it.
#include <btBulletCollisionCommon.h>

#include "engine/core/Math.h"

namespace engine::detail {

struct CastHit {
    /// Distance along the (unit) direction to the contact.
    float distance = 0.f;
    /// Unit surface normal at the contact, toward the caster.
    Vec3 normal{0.f};
    /// Point of contact on the shape's surface.
    Vec3 point{0.f};
};

enum class CastResult { Miss, Hit, Unsupported };

/// Casts a sphere of `radius` (0: a ray) from `origin` along unit `direction` up to `maxDistance`
/// against `object`. Unsupported for shapes other than box, sphere and capsule.
CastResult CastAgainst(const btCollisionObject& object, Vec3 origin, Vec3 direction, float maxDistance,
                       float radius, CastHit& out);

}  // namespace engine::detail
