/*
 * Supplies a clip rectangle from the element's world bounds and rejects pointer positions outside
 * it.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Rect Intersect(const Rect& a, const Rect& b) {
    const Vec2 lo = glm::max(a.min(), b.min());
    // Raising the upper corner to `lo` prevents negative sizes: spans 0..10 and 20..30 give
    // 20..20, a zero width.
    const Vec2 hi = glm::max(glm::min(a.max(), b.max()), lo);
    return Rect::MinMax(lo, hi);
}

Rect RectMask2D::canvasRect() {
    RectTransform* rt = GetComponent<RectTransform>();
    return rt ? rt->GetWorldRect() : Rect{};
}

bool RectMask2D::IsRaycastLocationValid(Vec2 screenPoint) {
    return canvasRect().Contains(screenPoint);
}

// Graphics below start or stop being clipped: their canvas must walk them again.
void RectMask2D::OnEnable() {
    RectTransform::BumpLayoutEpoch();
    Canvas::MarkGraphicListsChanged();
}
void RectMask2D::OnDisable() {
    RectTransform::BumpLayoutEpoch();
    Canvas::MarkGraphicListsChanged();
}

}  // namespace engine::ui
