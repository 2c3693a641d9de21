#pragma once
// What the UI hands the renderer each frame: triangles in screen pixels (origin bottom-left,
// +y up) with a texture and an optional clip rectangle per command. The renderer draws the
// commands in order, after the 3-D scene, with alpha blending and no depth test.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct UIVertex {
    Vec2 position;  // screen pixels, bottom-left origin
    Vec2 uv;
    Color color;
};

struct UIDrawCommand {
    TextureId texture;  // 0 = white
    uint32_t firstIndex, indexCount;
    bool hasClip;
    Vec4 clipRect;  // x, y, w, h in screen pixels
};

struct UIDrawList {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIDrawCommand> commands;
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

}  // namespace engine
