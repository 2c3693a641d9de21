/*
 * Collects one pass's quads into shared vertex and index arrays, where each item records its own
 * range of indices. Reset starts a pass, Begin opens an item, the Add calls extend it and End
 * fixes its length.
 */
#include "engine/render/QuadSink.h"

namespace engine {

void QuadSink::Reset(const CameraView& camera) {
    camera_ = &camera;
    vertices.clear();
    indices.clear();
    items.clear();
    open_ = false;
}

void QuadSink::Begin(TextureId texture, BlendMode blend, Vec3 sortPoint, bool fog) {
    if (open_) End();
    // Depth along the view direction, not straight-line distance; a point behind the camera comes
    // out negative.
    const float distance = glm::dot(sortPoint - camera_->position, camera_->forward);
    items.push_back({texture, blend, fog, distance, static_cast<std::uint32_t>(indices.size()), 0});
    open_ = true;
}

void QuadSink::AddQuad(Vec3 bl, Vec3 br, Vec3 tr, Vec3 tl, Vec2 uvMin, Vec2 uvMax, Color color) {
    const std::uint32_t base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({bl, {uvMin.x, uvMin.y}, color});
    vertices.push_back({br, {uvMax.x, uvMin.y}, color});
    vertices.push_back({tr, {uvMax.x, uvMax.y}, color});
    vertices.push_back({tl, {uvMin.x, uvMax.y}, color});
    // Indices count from the start of the shared array: a second quad has base 4 and adds 4, 5, 6,
    // 4, 6, 7.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void QuadSink::AddTriangle(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c) {
    const std::uint32_t base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void QuadSink::End() {
    if (!open_) return;
    open_ = false;
    Item& item = items.back();
    item.indexCount = static_cast<std::uint32_t>(indices.size()) - item.firstIndex;
    // An item that got no geometry is dropped, so it never becomes a batch.
    if (item.indexCount == 0) items.pop_back();
}

}  // namespace engine
