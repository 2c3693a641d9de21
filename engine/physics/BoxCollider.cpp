/*
 * Turns box settings into a collision shape; a refused value is logged and the old one stays,
 * while an accepted one marks the shape changed.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderShapes.h"
#include "engine/physics/detail/PhysicsLog.h"

namespace engine {

void BoxCollider::SetCenter(Vec3 center) {
    if (!IsFinite(center)) return LogRefused("center", detail::Describe(center), "must be finite");
    center_ = center;
    MarkShapeChanged();
}

void BoxCollider::SetSize(Vec3 size) {
    if (!detail::IsPositiveFinite(size))
        return LogRefused("size", detail::Describe(size), "must be positive and finite");
    size_ = size;
    MarkShapeChanged();
}

Collider::ShapeBuild BoxCollider::BuildShape(Vec3 scale) const {
    // Half extents go to MakeBox: an edge of 2 at scale 3 gives 3.
    const Vec3 half = size_ * scale * 0.5f;
    if (!detail::IsUsableExtent(half)) return {};
    return {detail::MakeBox(half), center_};
}

}  // namespace engine
