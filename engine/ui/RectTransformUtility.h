#pragma once
// Conversions between screen points and interface rectangles. Screen-space canvases of this
// engine lie in the screen's plane with world units of screen pixels, so a screen point is
// found on a rectangle by a straight ray through the screen (this also works for rectangles
// turned about x or y). The camera argument names the canvas' camera for APIs that expect one;
// nullptr (overlay canvases) and a camera give the same answer here.
#include <optional>

#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform;

class RectTransformUtility {
public:
    /// The screen point as a local point of `rect` (relative to its pivot, in its local units).
    /// False when the rectangle is edge-on to the screen.
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vec2 screenPoint,
                                                   const Camera* camera, Vec2& outLocalPoint);
    /// The screen point on the rectangle's plane, in world space.
    static bool ScreenPointToWorldPointInRectangle(RectTransform* rect, Vec2 screenPoint,
                                                   const Camera* camera, Vec3& outWorldPoint);
    /// True when the screen point lies inside the rectangle (edges included).
    static bool RectangleContainsScreenPoint(RectTransform* rect, Vec2 screenPoint,
                                             const Camera* camera = nullptr);
    /// A world point of the interface as a screen point (its x and y for screen-space canvases).
    static Vec2 WorldToScreenPoint(const Camera* camera, Vec3 worldPoint);
};

}  // namespace engine::ui
