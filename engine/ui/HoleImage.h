#pragma once
// A plain-colour overlay (a darkened screen) with a clear hole over another element: it fills
// its rectangle except the `hole` element's rectangle (widened by `holePadding`), drawn as up to
// four bands around it, and pointer events inside the hole pass through to what lies below
// (the button a tutorial points at). The hole follows its element as it moves or resizes; with
// no hole element the overlay is whole.
#include "engine/core/WeakRef.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class HoleImage : public Graphic {
public:
    /// The element the hole is cut around (empty: no hole).
    WeakRef<RectTransform> hole;
    /// Canvas units the hole reaches beyond its element on every side.
    float holePadding = 0.f;

    /// The hole in this element's local space (relative to its pivot); empty when there is none.
    Rect HoleRect() const;
    bool IsRaycastLocationValid(Vec2 localPoint) const override;

protected:
    void OnPopulateMesh(UIMesh& mesh, const Rect& rect, float canvasScale) override;
    bool InputsChanged(float canvasScale) const override;
    void RememberInputs(float canvasScale) override;

private:
    Rect builtHole_;
};

}  // namespace engine::ui
