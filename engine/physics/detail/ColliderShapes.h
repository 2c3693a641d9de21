#pragma once
// Bullet shapes built the way every collider wants them.
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/detail/BulletMath.h"

namespace engine::detail {

/// Smallest and largest extent a shape may have, in units: below, it is degenerate (zero scale);
/// above, it is not a game object any more and Bullet's bounds arithmetic would overflow.
inline constexpr float kMinExtent = 1e-5f;
inline constexpr float kMaxExtent = 1e6f;

inline bool IsUsableExtent(float v) {
    return std::isfinite(v) && v >= kMinExtent && v <= kMaxExtent;
}
inline bool IsUsableExtent(Vec3 v) {
    return IsUsableExtent(v.x) && IsUsableExtent(v.y) && IsUsableExtent(v.z);
}

/// A box of these half extents. Bullet rounds a box's edges by its margin, inside the box; the
/// margin shrinks for thin boxes so a 1 cm plate stays a plate.
inline std::unique_ptr<btBoxShape> MakeBox(Vec3 half) {
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    const float thinnest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(box->getMargin(), thinnest * 0.5f));
    return box;
}

/// A capsule along axis 0/1/2 with this radius and full length (caps included); a length below
/// twice the radius gives a sphere.
inline std::unique_ptr<btConvexInternalShape> MakeCapsule(float radius, float fullLength, int axis) {
    const float cylinder = std::max(0.f, fullLength - 2.f * radius);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

}  // namespace engine::detail
