#pragma once
// One tile of a surface texture atlas: a square of a texture that repeats across its edges,
// which a material lays over its surface in world space (Material "tile" and "_TileScale").
// Stored as a small record written by tools/surfacegen, content/Textures/Surfaces/<name>.json:
//   {"type": "SurfaceTile", "texture": "Textures/Surfaces", "rect": [x, y, w, h], "padding": 32}
// "rect" is in pixels from the texture's lower-left corner; "padding" is how many pixels of the
// tile's own wrapped edges surround the rect in the atlas. The padding decides how far the
// texture may be mipmapped before a fetch near the tile's edge reaches a neighbouring tile:
// level log2(padding), where it is one texel wide.
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Material;

class SurfaceTile : public Asset {
public:
    std::shared_ptr<Texture> texture() const { return texture_; }
    /// The atlas it lies in. The atlas is sampled mipmapped from then on (its tiles are
    /// seen from afar across the course).
    void SetTexture(std::shared_ptr<Texture> texture);
    /// x, y, w, h in pixels from the lower-left corner.
    Vec4 rectValue() const { return rect_; }
    void SetRectValue(Vec4 rect) { rect_ = rect; }
    float padding() const { return padding_; }
    void SetPadding(float pixels) { padding_ = pixels; }

    /// u0, v0, width, height of the rect in texture coordinates (the whole texture when there
    /// is no texture or the rect is empty).
    Vec4 uvRect() const;
    /// The coarsest mip level a fetch inside the rect may use without reading past the padding.
    float maxLod() const;

private:
    std::shared_ptr<Texture> texture_;
    Vec4 rect_{0.f};
    float padding_ = 0.f;
};

/// What the mesh shader is given for a material's tile (the GL backend sets these uniforms; the
/// null backend's passes carry the same material, so tests read them headless).
struct TileSampling {
    /// kWhiteTexture: the material has no tile.
    TextureId texture = kWhiteTexture;
    Vec4 uvRect{0.f, 0.f, 1.f, 1.f};
    /// World units one repeat of the tile covers.
    float worldSize = 1.f;
    float maxLod = 0.f;
};
TileSampling TileSamplingOf(const Material& material);

}  // namespace engine
