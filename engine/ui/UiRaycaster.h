#pragma once
// Finds the raycast-target graphics under a screen point across every root canvas, topmost
// first: canvases from the last drawn to the first, and within a canvas from the last drawn
// graphic to the first. A graphic is hit when the point is inside its rectangle, its own shape
// test agrees, and every ICanvasRaycastFilter on its object and above it (up to its canvas)
// lets the point through; a canvas group that ignores its parents stops the groups above it
// from being asked.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class UiRaycaster {
public:
    /// Every hit, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
    /// The topmost hit (an invalid result when nothing is hit).
    static RaycastResult Raycast(Vec2 screenPoint);
    /// Whether `graphic` would be hit at the point (ignoring what covers it).
    static bool Hits(Graphic& graphic, Vec2 screenPoint);
};

}  // namespace engine::ui
