#pragma once
// Where world-space quad drawers (particles, text, sprites, blob shadows) put their geometry
// for one camera pass. Each Begin/End item is sorted among the transparent things by the
// distance of its sort point, then drawn with one texture and blend.
#include <cstdint>
#include <vector>

#include "engine/render/ScenePass.h"

namespace engine {

class QuadSink {
public:
    explicit QuadSink(const CameraView& camera) : camera_(&camera) {}
    const CameraView& camera() const { return *camera_; }
    /// Empties the sink for another pass, keeping its storage.
    void Reset(const CameraView& camera);

    void Begin(TextureId texture, BlendMode blend, Vec3 sortPoint, bool fog = true);
    /// Corners counter-clockwise from the bottom-left; UVs span uvMin (bottom-left) to uvMax.
    void AddQuad(Vec3 bottomLeft, Vec3 bottomRight, Vec3 topRight, Vec3 topLeft, Vec2 uvMin, Vec2 uvMax,
                 Color color);
    void AddTriangle(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c);
    void End();

    struct Item {
        TextureId texture;
        BlendMode blend;
        bool fog;
        float distance;
        std::uint32_t firstIndex, indexCount;
    };
    std::vector<QuadVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Item> items;

private:
    const CameraView* camera_;
    bool open_ = false;
};

}  // namespace engine
