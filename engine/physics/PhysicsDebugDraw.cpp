/*
 * Turns boxes, circles, spheres and capsules into straight segments appended to the caller's list,
 * which is never cleared here. Capsules are built from spheres, and spheres from circles, so the
 * circle's segment count sets the smoothness of all round shapes. No state is kept between calls.
 */
#include "engine/physics/PhysicsDebugDraw.h"

#include <cmath>

namespace engine::debugdraw {

namespace {
constexpr int kCircleSegments = 16;
constexpr float kTwoPi = 6.28318530718f;
}  // namespace

void AddBox(std::vector<DebugLine>& out, Vec3 center, Quat rotation, Vec3 half, Color color) {
    Vec3 corner[8];
    for (int i = 0; i < 8; ++i) {
        const Vec3 local((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
        corner[i] = center + rotation * local;
    }
    // A corner's index holds its three signs as bits, so an edge joins two corners that differ in
    // one bit. Skipping set bits gives each edge once: corner 0 joins 1, 2 and 4, corner 7 starts
    // none.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) out.push_back({corner[i], corner[i | bit], color});
}

void AddCircle(std::vector<DebugLine>& out, Vec3 center, Vec3 axisU, Vec3 axisV, float radius, Color color) {
    Vec3 previous = center + axisU * radius;
    for (int s = 1; s <= kCircleSegments; ++s) {
        const float a = kTwoPi * static_cast<float>(s) / kCircleSegments;
        const Vec3 p = center + (axisU * std::cos(a) + axisV * std::sin(a)) * radius;
        out.push_back({previous, p, color});
        previous = p;
    }
}

void AddSphere(std::vector<DebugLine>& out, Vec3 center, float radius, Color color) {
    AddCircle(out, center, {1, 0, 0}, {0, 1, 0}, radius, color);
    AddCircle(out, center, {0, 1, 0}, {0, 0, 1}, radius, color);
    AddCircle(out, center, {0, 0, 1}, {1, 0, 0}, radius, color);
}

void AddCapsule(std::vector<DebugLine>& out, Vec3 a, Vec3 b, float radius, Color color) {
    Vec3 axis = b - a;
    const float length = glm::length(axis);
    axis = length > 1e-6f ? axis / length : Vec3(0, 1, 0);
    // The helper must not be nearly parallel to the axis, or the cross product would shrink
    // towards zero and could not be normalised.
    const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 u = glm::normalize(glm::cross(axis, helper));
    const Vec3 v = glm::cross(axis, u);
    AddSphere(out, a, radius, color);
    AddSphere(out, b, radius, color);
    for (const Vec3 side : {u, -u, v, -v}) out.push_back({a + side * radius, b + side * radius, color});
}

}  // namespace engine::debugdraw
