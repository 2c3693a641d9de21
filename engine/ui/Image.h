#pragma once
// A picture (a Sprite) or a plain colour filling the element's rectangle.
//   Simple  the sprite stretched over the rectangle (or fitted inside it with preserveAspect).
//   Sliced  nine-slice: the sprite's border corners keep their size, edges and centre stretch.
//   Filled  part of the picture, `fillAmount` 0..1 of it: Horizontal from the left or right
//           edge, Vertical from the bottom or top, Radial360 swept around the centre from
//           `fillOrigin` (Bottom, Right, Top, Left), clockwise or not.
// With no sprite the image is a rectangle of `color`.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Values of Image::fillOrigin per method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    /// Simple and Filled: keep the sprite's width to height ratio inside the rectangle.
    bool preserveAspect = false;
    /// Sliced: draw the centre part.
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    /// Where the fill starts (OriginHorizontal, OriginVertical or Origin360 by method).
    int fillOrigin = 0;
    /// Shown fraction 0..1 (Filled).
    float fillAmount = 1.f;
    /// Radial fill direction.
    bool fillClockwise = true;
    /// Sliced: border pixels per canvas unit (1: the border keeps its pixel size; 2 halves it).
    float pixelsPerUnitMultiplier = 1.f;

    TextureId mainTexture() const override { return sprite ? sprite->textureId() : kWhiteTexture; }
    /// Sizes the rectangle to the sprite's pixels (the anchors are brought together first).
    void SetNativeSize();
    void SetFillAmount(float amount);

protected:
    void OnPopulateMesh(UIMesh& mesh, const Rect& rect, float canvasScale) override;
    bool InputsChanged(float canvasScale) const override;
    void RememberInputs(float canvasScale) override;

private:
    struct Inputs {
        const Sprite* sprite = nullptr;
        Vec4 uv{0.f}, border{0.f};
        ImageType type = ImageType::Simple;
        bool preserveAspect = false, fillCenter = true, fillClockwise = true;
        FillMethod fillMethod = FillMethod::Radial360;
        int fillOrigin = 0;
        float fillAmount = 1.f, pixelsPerUnitMultiplier = 1.f;
        bool operator==(const Inputs&) const = default;
    };
    Inputs Current() const;
    Rect DrawingRect(const Rect& rect, Vec2 pivot) const;
    void AddSimple(UIMesh& mesh, const Rect& r, Vec4 uv) const;
    void AddSliced(UIMesh& mesh, const Rect& r, Vec4 uv) const;
    void AddFilled(UIMesh& mesh, const Rect& r, Vec4 uv) const;
    Inputs built_;
};

}  // namespace engine::ui
