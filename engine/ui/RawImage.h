#pragma once
// An image of a whole texture, or of what a camera draws: with `camera` set to a camera that has
// a target size, it shows that camera's picture (the shop's turning preview of the character),
// and asks for it to be drawn only while the image itself is drawn, so a hidden preview costs
// nothing. Otherwise it shows `texture`; with neither it is a rectangle of its colour. `uvRect`
// picks the part of the texture shown (0..1, from the lower-left corner).
#include <memory>

#include "engine/core/WeakRef.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class RawImage : public Graphic {
public:
    /// A camera with a target size whose picture is shown (empty: `texture` is shown).
    WeakRef<Camera> camera;
    std::shared_ptr<Texture> texture;
    /// x, y, width, height in UV units.
    Rect uvRect{0.f, 0.f, 1.f, 1.f};

    Vec4 uvRectValue() const { return {uvRect.x, uvRect.y, uvRect.width, uvRect.height}; }
    void SetUvRectValue(const Vec4& v) { uvRect = {v.x, v.y, v.z, v.w}; }

    TextureId mainTexture() const override;
    void OnWillDraw() override;

protected:
    void OnPopulateMesh(UIMesh& mesh, const Rect& rect, float canvasScale) override;
    bool InputsChanged(float canvasScale) const override;
    void RememberInputs(float canvasScale) override;

private:
    Rect builtUv_;
};

}  // namespace engine::ui
