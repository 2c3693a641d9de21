#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// glm::angleAxis about a unit axis, without the sine and cosine of a zero angle: sin(+-0) is +-0
// and cos(+-0) is 1 exactly, so the turn comes out bit for bit the same (most turns in play are
// about one axis: spins, swings, yaw).
Quat TurnAbout(float radians, Vec3 axis) {
    const float half = radians * 0.5f;
    if (half == 0.f) return Quat(1.f, axis * half);
    return Quat(std::cos(half), axis * std::sin(half));
}
}  // namespace

Quat EulerToQuat(Vec3 d) {
    const Quat yaw = TurnAbout(d.y * kDeg2Rad, Vec3(0, 1, 0));
    const Quat pitch = TurnAbout(d.x * kDeg2Rad, Vec3(1, 0, 0));
    const Quat roll = TurnAbout(d.z * kDeg2Rad, Vec3(0, 0, 1));
    return yaw * pitch * roll;
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.f);
    if (a < 0.f) a += 360.f;
    if (a >= 360.f - 1e-4f) a = 0.f;
    return a;
}

Vec3 QuatToEuler(Quat q) {
    // R = Ry * Rx * Rz. Row 1, column 2 of R is -sin(pitch).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    const float sinPitch = -m[2][1];
    float pitch, yaw, roll;
    if (std::abs(sinPitch) < 0.99999f) {
        pitch = std::asin(sinPitch);
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold roll into yaw.
        pitch = sinPitch > 0 ? 1.5707963f : -1.5707963f;
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.f;
    }
    return {Wrap360(pitch * kRad2Deg), Wrap360(yaw * kRad2Deg), Wrap360(roll * kRad2Deg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const float len = glm::length(forward);
    if (len < 1e-6f || !std::isfinite(len)) return IdentityQuat();
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along up: pick any perpendicular right.
        r = glm::cross(std::abs(f.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quat Nlerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    if (glm::dot(a, b) < 0.f) b = -b;
    return glm::normalize(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                               a.z + (b.z - a.z) * t));
}

Quat Slerp(Quat a, Quat b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float AngleBetween(Quat a, Quat b) {
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return 2.f * std::acos(d) * kRad2Deg;
}

float AngleBetween(Vec3 a, Vec3 b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-9f || lb < 1e-9f) return 0.f;
    const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f);
    return std::acos(c) * kRad2Deg;
}

float DeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDistance || len < 1e-9f) return target;
    return current + d / len * maxDistance;
}

}  // namespace engine
