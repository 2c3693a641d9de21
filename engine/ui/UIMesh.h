#pragma once
// Triangles of one graphic in its RectTransform's local space (relative to the pivot), before
// the canvas moves them to the screen. Graphics fill one in OnPopulateMesh.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/UIDrawList.h"

namespace engine::ui {

class UIMesh {
public:
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    std::uint32_t AddVertex(Vec2 position, Vec2 uv, Color color) {
        // Written field by field: copying a whole temporary vertex stalls on the store.
        UIVertex& v = vertices.emplace_back();
        v.position.x = position.x;
        v.position.y = position.y;
        v.uv.x = uv.x;
        v.uv.y = uv.y;
        v.color = color;
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    /// An axis-aligned quad from `min` to `max` with UVs from `uvMin` to `uvMax`.
    void AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color) {
        const std::uint32_t i = AddVertex(min, uvMin, color);
        AddVertex({min.x, max.y}, {uvMin.x, uvMax.y}, color);
        AddVertex(max, uvMax, color);
        AddVertex({max.x, min.y}, {uvMax.x, uvMin.y}, color);
        AddTriangle(i, i + 1, i + 2);
        AddTriangle(i + 2, i + 3, i);
    }
};

}  // namespace engine::ui
