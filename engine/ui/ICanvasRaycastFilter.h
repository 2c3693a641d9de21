#pragma once
// A component on a graphic's object or above it that may refuse a pointer hit at a screen point
// (a hole in an overlay, a canvas group that lets touches through).
#include "engine/core/Math.h"

namespace engine::ui {

class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    /// False: the graphic is not hit at `screenPoint` (screen pixels).
    virtual bool IsRaycastLocationValid(Vec2 screenPoint) = 0;
};

}  // namespace engine::ui
