/*
 * Draws a rectangle with another element's bounds cut out of it and lets pointer hits through the
 * gap. Drawing, hit testing and change detection all ask HoleRect, so the visible gap and the
 * clickable one come from the same calculation.
 */
#include "engine/ui/HoleImage.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

Rect HoleImage::HoleRect() const {
    RectTransform* target = hole.Get();
    if (!target || !target->gameObject()->activeInHierarchy()) return {};
    // The hole's corners, through the world, into this element's space.
    const std::array<Vec3, 4> corners = target->GetWorldCorners();
    const Mat4 toLocal = transform()->worldToLocalMatrix();
    // Starts inside out so the first corner replaces both limits. The result is the axis-aligned
    // box around the corners, which is larger than the element itself if it is rotated relative to
    // this one.
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec3& c : corners) {
        const Vec2 p(toLocal * Vec4(c, 1.f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo - Vec2(holePadding), hi + Vec2(holePadding));
}

bool HoleImage::IsRaycastLocationValid(Vec2 localPoint) const {
    const Rect h = HoleRect();
    return h.width <= 0.f || h.height <= 0.f || !h.Contains(localPoint);
}

bool HoleImage::InputsChanged(float) const {
    // The hole is computed afresh because its element can move while this graphic's own rectangle
    // stays the same.
    return !(HoleRect() == builtHole_);
}

void HoleImage::RememberInputs(float) {
    builtHole_ = HoleRect();
}

void HoleImage::OnPopulateMesh(UIMesh& mesh, const Rect& rect, float) {
    const Rect h = HoleRect();
    if (h.width <= 0.f || h.height <= 0.f) {
        mesh.AddQuad(rect.min(), rect.max(), {0.f, 0.f}, {1.f, 1.f}, color);
        return;
    }
    // The hole clamped to the rectangle, then the bands below, above, left and right of it.
    const Vec2 lo = glm::clamp(h.min(), rect.min(), rect.max());
    // A hole entirely outside collapses onto an edge here, and the bands then still cover the
    // whole rectangle.
    const Vec2 hi = glm::clamp(h.max(), rect.min(), rect.max());
    const auto band = [&](Vec2 a, Vec2 b) {
        if (b.x > a.x && b.y > a.y) mesh.AddQuad(a, b, {0.f, 0.f}, {1.f, 1.f}, color);
    };
    band(rect.min(), {rect.xMax(), lo.y});
    band({rect.xMin(), hi.y}, rect.max());
    // The side bands span only the hole's height, so they don't overlap the bands below and above,
    // where a translucent colour would show twice.
    band({rect.xMin(), lo.y}, {lo.x, hi.y});
    band({hi.x, lo.y}, {rect.xMax(), hi.y});
}

}  // namespace engine::ui
