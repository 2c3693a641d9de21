/*
 * Keeps capsule settings and builds the scaled shape from them; each setter logs and drops a bad
 * value, or stores a good one and marks the shape changed.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderShapes.h"
#include "engine/physics/detail/PhysicsLog.h"

namespace engine {

void CapsuleCollider::SetCenter(Vec3 center) {
    if (!IsFinite(center)) return LogRefused("center", detail::Describe(center), "must be finite");
    center_ = center;
    MarkShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    if (!detail::IsPositiveFinite(radius))
        return LogRefused("radius", Format("{}", radius), "must be positive and finite");
    radius_ = radius;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!detail::IsPositiveFinite(height))
        return LogRefused("height", Format("{}", height), "must be positive and finite");
    height_ = height;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    const int axis = static_cast<int>(direction);
    // A cast can put any int in the enum, and BuildShape uses it to index scale, so only 0..2 may
    // be stored.
    if (axis < 0 || axis > 2) return LogRefused("direction", Format("{}", axis), "must be X, Y or Z");
    direction_ = direction;
    MarkShapeChanged();
}

Collider::ShapeBuild CapsuleCollider::BuildShape(Vec3 scale) const {
    const int axis = static_cast<int>(direction_);
    const float axisScale = scale[axis];
    // The modulo picks the two other axes. For Y at scale (2, 3, 1) that is max(1, 2) = 2, so
    // radius 0.5 becomes 1 and height 2 becomes 6.
    const float sideScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = radius_ * sideScale;
    const float h = height_ * axisScale;
    if (!detail::IsUsableExtent(r) || !detail::IsUsableExtent(h)) return {};
    return {detail::MakeCapsule(r, h, axis), center_};
}

}  // namespace engine
