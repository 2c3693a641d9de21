#pragma once
// Base of everything a canvas draws (Image, Text). A graphic fills its RectTransform's
// rectangle with triangles, rebuilt only when what they depend on changed (each graphic keeps a
// copy of the inputs it last built from and compares). At draw time the vertices are multiplied
// by the tint (the colour states of buttons) and by the alpha of the canvas groups above.
//
// Shadow and Outline components on the same object add copies of the triangles beneath them.
//
// `raycastTarget` graphics are what pointer events hit: the topmost one under the point, if
// every ICanvasRaycastFilter on it and above it (canvas groups included) lets the point through.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UIMesh.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    /// Colour multiplied into every vertex (white: the picture as it is).
    Color color = Color::White();
    /// Pointer events can hit this graphic.
    bool raycastTarget = true;

    RectTransform* rectTransform();
    /// The nearest canvas above (nullptr outside any canvas).
    Canvas* canvas();
    /// The texture the triangles sample (the white texture by default).
    virtual TextureId mainTexture() const { return kWhiteTexture; }

    /// Forces a rebuild at the next draw (for changes the graphic cannot see, such as pixels
    /// of its texture).
    void SetVerticesDirty() { forceRebuild_ = true; }

    /// Fades the draw-time tint to `target` over `duration` seconds (real time when
    /// `ignoreTimeScale`); buttons use it for their colour states. Without `useAlpha` the
    /// tint's alpha stays as it is.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true, bool useAlpha = true);
    /// The tint now (white when never faded).
    Color tint() const;

    /// The triangles for this frame, rebuilt when their inputs changed. `canvasScale` is the
    /// canvas' pixels per unit (texts rasterise at it).
    const UIMesh& UpdateMesh(float canvasScale);
    /// True when the mesh must be rebuilt for the next draw.
    bool NeedsRebuild(float canvasScale);
    /// The mesh as last built (UpdateMesh brings it up to date).
    const UIMesh& builtMesh() const { return mesh_; }
    /// Called for every graphic put in the frame's draw list (not for hidden or culled ones).
    virtual void OnWillDraw() {}
    /// Whether a point inside the rectangle (local, relative to the pivot) hits the graphic's
    /// shape; the whole rectangle by default.
    virtual bool IsRaycastLocationValid(Vec2 /*localPoint*/) const { return true; }

    /// Canvases keep their lists of graphics for pointer tests until one is enabled or disabled:
    /// a graphic that overrides these calls them.
    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Fills `mesh` (cleared) for the rectangle `rect` (local, relative to the pivot).
    virtual void OnPopulateMesh(UIMesh& mesh, const Rect& rect, float canvasScale) = 0;
    /// True when the subclass' inputs differ from those remembered at the last build.
    virtual bool InputsChanged(float canvasScale) const = 0;
    /// Remembers the inputs of the build that just ran.
    virtual void RememberInputs(float canvasScale) = 0;

    Rect builtRect_;

private:
    /// Whether the Shadow/Outline effects on this object differ from those of the last build.
    bool EffectsChanged(RectTransform& rt) const;

    WeakRef<RectTransform> rectTransform_;
    std::vector<Shadow::State> builtEffects_;
    UIMesh mesh_;
    bool forceRebuild_ = true;
    std::uint32_t builtRectVersion_ = 0;
    Color builtColor_ = Color::White();
    const RectTransform* builtFor_ = nullptr;
    Color tintFrom_ = Color::White(), tintTo_ = Color::White();
    double tintStart_ = 0;
    float tintDuration_ = 0.f;
    bool tintUnscaled_ = true;
};

}  // namespace engine::ui
