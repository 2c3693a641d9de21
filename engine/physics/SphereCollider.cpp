/*
 * Setters store only values that pass their check, then mark the shape changed; BuildShape makes
 * the Bullet sphere from what they stored.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderShapes.h"
#include "engine/physics/detail/PhysicsLog.h"

namespace engine {

void SphereCollider::SetCenter(Vec3 center) {
    if (!IsFinite(center)) return LogRefused("center", detail::Describe(center), "must be finite");
    center_ = center;
    MarkShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    if (!detail::IsPositiveFinite(radius))
        return LogRefused("radius", Format("{}", radius), "must be positive and finite");
    radius_ = radius;
    MarkShapeChanged();
}

Collider::ShapeBuild SphereCollider::BuildShape(Vec3 scale) const {
    // Radius 0.5 under scale (1, 3, 2) gives 0.5 * 3 = 1.5.
    const float r = radius_ * std::max({scale.x, scale.y, scale.z});
    if (!detail::IsUsableExtent(r)) return {};
    // The centre is returned unscaled; only the radius has `scale` applied here.
    return {std::make_unique<btSphereShape>(r), center_};
}

}  // namespace engine
