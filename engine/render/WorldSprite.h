#pragma once
// A textured (or plain coloured) rectangle in the world: icons over pickups, the avatar of a
// mounted vehicle, count-down rings. It lies in the object's local XY plane, seen from its -Z
// side, or faces the camera when `billboard` is set. A fill amount below 1 shows part of it:
// radially (clockwise from the top, like a clock hand, for count-down rings), or from the left
// or the bottom.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/QuadDrawer.h"
#include "engine/render/Texture.h"

namespace engine {

enum class SpriteFillMethod { None, Horizontal, Vertical, Radial360 };

class WorldSprite : public QuadDrawer {
public:
    /// Nothing: plain colour.
    std::shared_ptr<Texture> texture;
    /// The part of the texture shown: u0, v0 (bottom-left), u1, v1 (top-right).
    Vec4 uvRect{0.f, 0.f, 1.f, 1.f};
    Color color = Color::White();
    /// Width and height in world units (before the object's scale).
    Vec2 size{1.f, 1.f};
    /// The point of the rectangle at the object's position, 0..1 from the bottom-left.
    Vec2 pivot{0.5f, 0.5f};
    bool billboard = false;
    SpriteFillMethod fillMethod = SpriteFillMethod::None;
    /// Shown fraction, 0..1.
    float fillAmount = 1.f;
    /// Radial fill direction (from the top).
    bool fillClockwise = true;
    BlendMode blend = BlendMode::Alpha;

    /// The shown shape in the sprite's plane (x right, y up, relative to the pivot) as
    /// triangles, with UVs. Exposed for tests of the fill geometry.
    struct Vertex {
        Vec2 position;
        Vec2 uv;
    };
    std::vector<Vertex> BuildShape() const;
    /// The same, written into `out` (cleared first).
    void BuildShape(std::vector<Vertex>& out) const;

    void AppendQuads(QuadSink& sink) override;

private:
    std::vector<Vertex> shape_;  // AppendQuads' storage, kept between frames
};

}  // namespace engine
