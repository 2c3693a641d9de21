#pragma once
// Debug lines of the physics world: collider outlines and the shapes of this frame's queries, as
// plain (from, to, colour) segments for the renderer to draw. Built only while debug drawing is
// switched on (PhysicsWorld::SetDebugDraw), so the shipped path pays nothing.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

struct DebugLine {
    Vec3 from{0.f};
    Vec3 to{0.f};
    Color color;
};

/// Colours of the debug view.
struct PhysicsDebugColors {
    static constexpr Color Solid() { return {0.2f, 0.9f, 0.3f, 1.f}; }
    static constexpr Color Trigger() { return {1.f, 0.8f, 0.1f, 1.f}; }
    static constexpr Color Character() { return {0.2f, 0.6f, 1.f, 1.f}; }
    static constexpr Color QueryMiss() { return {0.6f, 0.6f, 0.6f, 1.f}; }
    static constexpr Color QueryHit() { return {1.f, 0.2f, 0.2f, 1.f}; }
    static constexpr Color HitNormal() { return {1.f, 0.f, 1.f, 1.f}; }
};

namespace debugdraw {
/// A box's 12 edges: centre, rotation, half extents.
void AddBox(std::vector<DebugLine>& out, Vec3 center, Quat rotation, Vec3 half, Color color);
/// Three great circles.
void AddSphere(std::vector<DebugLine>& out, Vec3 center, float radius, Color color);
/// A capsule between two sphere centres.
void AddCapsule(std::vector<DebugLine>& out, Vec3 a, Vec3 b, float radius, Color color);
void AddCircle(std::vector<DebugLine>& out, Vec3 center, Vec3 axisU, Vec3 axisV, float radius, Color color);
}  // namespace debugdraw

}  // namespace engine
