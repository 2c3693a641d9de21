/*
 * Copies vectors and quaternions by component in both directions, and builds Bullet transforms
 * that carry rotation and position but no scale.
 */
#pragma once
// Conversions between the engine's glm maths and Bullet's (both float).
#include <btBulletCollisionCommon.h>

#include "engine/core/Math.h"

namespace engine::detail {

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    // Quat's constructor takes w first where btQuaternion's takes it last: Bullet's identity (0,
    // 0, 0, 1) becomes Quat(1, 0, 0, 0).
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(Vec3 position, Quat rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}
inline btTransform Translation(Vec3 position) {
    return btTransform(btQuaternion::getIdentity(), ToBt(position));
}

}  // namespace engine::detail
