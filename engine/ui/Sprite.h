#pragma once
// A picture for interface images: a rectangle of a texture (often one icon of an atlas), its
// pivot and its nine-slice border. Stored as a small record, content/UI/Sprites/<name>.json:
//   {"type": "Sprite", "texture": "UI/Icons", "rect": [x, y, w, h], "border": [l, b, r, t]}
// "texture" is the resource path of a PNG under content/ (loaded once and shared); "rect" is in
// pixels from the texture's lower-left corner (w or h 0: the whole texture); "border" is in
// pixels from each edge (left, bottom, right, top) and keeps the corners unstretched when the
// image is Sliced.
//
// Built-in sprites (made in memory on first use): a plain white square and rounded rectangles.
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Sprite : public Asset {
public:
    /// The point of the picture that is its centre of placement, 0..1 from its lower-left corner.
    Vec2 pivot{0.5f, 0.5f};
    /// Nine-slice border in pixels: left, bottom, right, top.
    Vec4 border{0.f};

    /// A sprite showing `rect` of `texture` (a zero-sized rect: all of it).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {},
                                          Vec2 pivot = {0.5f, 0.5f}, Vec4 border = Vec4(0.f),
                                          std::string name = "Sprite");

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    /// Resource path of the texture ("" when set in code).
    const std::string& texturePath() const { return texturePath_; }
    /// Loads the PNG at this resource path (logged, and left empty, when it cannot be read).
    void SetTexturePath(const std::string& path);
    /// The shown rectangle in texture pixels (the whole texture when none was given).
    Rect rect() const;
    /// x, y, w, h as stored (w or h 0: whole texture).
    Vec4 rectValue() const { return rect_; }
    void SetRectValue(Vec4 rect) { rect_ = rect; }
    /// UVs of the rectangle: u0, v0 (lower-left), u1, v1 (upper-right).
    Vec4 uv() const;
    /// Size in pixels (the native size of an image showing it).
    Vec2 size() const { return rect().size(); }
    TextureId textureId() const { return texture_ ? texture_->id() : kWhiteTexture; }

    /// A 4x4 white picture: an image with it is a plain colour rectangle.
    static const std::shared_ptr<Sprite>& White();
    /// A white rounded rectangle with `radius`-pixel corners (8..64) and a nine-slice border of
    /// the radius, so it stays round at any size.
    static std::shared_ptr<Sprite> RoundedRect(int radius = 24);
    /// A white disc of `diameter` pixels.
    static std::shared_ptr<Sprite> Circle(int diameter = 128);

private:
    std::shared_ptr<Texture> texture_;
    std::string texturePath_;
    Vec4 rect_{0.f};
};

}  // namespace engine::ui
