/*
 * Draws a dark, soft square on the ground below an object. On each AppendQuads call FindGround
 * asks the shared provider, or the renderer bounds when none is set, and the hit's point and
 * normal give the square its place and tilt. The provider is one static slot for all shadows, so
 * replacing it affects every one from its next lookup.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/BuiltinTextures.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {
BlobShadow::GroundProvider& Provider() {
    static BlobShadow::GroundProvider provider;
    return provider;
}
}  // namespace

void BlobShadow::SetGroundProvider(GroundProvider provider) {
    Provider() = std::move(provider);
}

std::optional<GroundHit> BlobShadow::GroundFromRendererBounds(const BlobShadow& shadow, Vec3 origin,
                                                              float maxDistance) {
    std::optional<GroundHit> best;
    const Transform* own = shadow.transform();
    for (const MeshRenderer* r : RenderList<MeshRenderer>::Items()) {
        if (r->gameObject()->scene() != shadow.gameObject()->scene()) continue;
        // Without this skip the object's own mesh could count as the ground beneath it.
        if (r->transform() == own || r->transform()->IsChildOf(own)) continue;
        const Bounds b = r->worldBounds();
        if (origin.x < b.min.x || origin.x > b.max.x || origin.z < b.min.z || origin.z > b.max.z) continue;
        // Only tops at or below the origin, within reach.
        if (b.max.y > origin.y + 1e-4f || origin.y - b.max.y > maxDistance) continue;
        // Starting from nothing, a strictly higher top replaces the best one, so equal tops keep
        // the first found. Bounds are boxes, so the normal is straight up.
        if (!best || b.max.y > best->point.y) best = GroundHit{{origin.x, b.max.y, origin.z}, {0, 1, 0}};
    }
    return best;
}

std::optional<GroundHit> BlobShadow::FindGround() const {
    const Vec3 origin = transform()->position();
    if (Provider()) return Provider()(*this, origin, maxHeight);
    return GroundFromRendererBounds(*this, origin, maxHeight);
}

void BlobShadow::AppendQuads(QuadSink& sink) {
    if (opacity <= 0.f || radius <= 0.f || maxHeight <= 0.f) return;
    const std::optional<GroundHit> ground = FindGround();
    if (!ground) return;
    const Vec3 origin = transform()->position();
    // A hit slightly above the origin counts as height 0, which keeps t from going negative.
    const float height = std::max(0.f, origin.y - ground->point.y);
    if (height >= maxHeight) return;
    // Higher up: lighter and a little wider, as a soft light would make it.
    const float t = height / maxHeight;
    // With opacity 0.5, radius 0.5 and maxHeight 8, a height of 2 gives t 0.25, alpha 0.375 and r
    // 0.5625.
    const float alpha = opacity * (1.f - t);
    const float r = radius * (1.f + 0.5f * t);

    // A square on the ground plane, around the hit point.
    const Vec3 n = glm::length(ground->normal) > 1e-6f ? glm::normalize(ground->normal) : Vec3(0, 1, 0);
    // The helper must not be parallel to n, or the cross product would have no direction to
    // normalize. Flat ground gives u along +X and v along +Z.
    const Vec3 helper = std::abs(n.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
    const Vec3 u = glm::normalize(glm::cross(n, helper)) * r;
    const Vec3 v = glm::normalize(glm::cross(u, n)) * r;
    const Vec3 c = ground->point + n * groundOffset;
    sink.Begin(BuiltinTextures::SoftDot()->id(), BlendMode::Alpha, c);
    sink.AddQuad(c - u - v, c + u - v, c + u + v, c - u + v, {0, 0}, {1, 1}, Color(0, 0, 0, alpha));
    sink.End();
}

}  // namespace engine
