#pragma once
// Maths conventions of the engine: +Y up, +Z forward, +X right, angles in degrees at the API,
// quaternions for rotations. Euler angles apply Z, then X, then Y (roll, pitch, yaw), so
// rotation = yaw(Y) * pitch(X) * roll(Z). The renderer mirrors Z when it builds the view, so
// these numbers look on screen the way they read.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

inline Vec3 Forward() { return {0.f, 0.f, 1.f}; }
inline Vec3 Right() { return {1.f, 0.f, 0.f}; }
inline Vec3 Up() { return {0.f, 1.f, 0.f}; }

inline Quat IdentityQuat() { return Quat(1.f, 0.f, 0.f, 0.f); }

/// Rotation from Euler angles in degrees (Z, then X, then Y).
Quat EulerToQuat(Vec3 degrees);
/// Euler angles in degrees, each in [0, 360), of a rotation (inverse of EulerToQuat).
Vec3 QuatToEuler(Quat q);
/// A rotation whose forward (+Z) looks along `forward` with `up` as near to its up as possible.
/// A zero `forward` gives the identity.
Quat LookRotation(Vec3 forward, Vec3 up = {0.f, 1.f, 0.f});
/// Normalised linear interpolation of rotations along the short way; t is clamped to 0..1.
Quat Nlerp(Quat a, Quat b, float t);
/// Spherical interpolation of rotations; t is clamped to 0..1.
Quat Slerp(Quat a, Quat b, float t);
/// Angle in degrees between two rotations.
float AngleBetween(Quat a, Quat b);
/// Angle in degrees between two vectors (0 when either is zero).
float AngleBetween(Vec3 a, Vec3 b);

inline float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
/// The engine's wrapping of an angle into (-180, 180].
float DeltaAngle(float current, float target);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);

}  // namespace engine
