#pragma once
// Clips every graphic below it to its rectangle, for drawing and for pointer events: pixels of
// its children outside the rectangle are not drawn (the draw list's clip rectangle, a scissor
// in the GL backend), graphics wholly outside it are not drawn at all, and a pointer outside it
// hits none of them. Masks inside masks clip to the intersection of their rectangles. The
// rectangle is the element's screen-aligned bounds (rotated masks clip to their bounds).
#include "engine/core/Component.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectMask2D : public Component, public ICanvasRaycastFilter {
public:
    /// The clip rectangle in screen pixels.
    Rect canvasRect();
    bool IsRaycastLocationValid(Vec2 screenPoint) override;
    void OnEnable() override;
    void OnDisable() override;
};

/// The overlap of two rectangles (zero size when they do not overlap).
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace engine::ui
