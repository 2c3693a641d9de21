/*
 * Casts a straight line through a screen point onto a rectangle's plane, carries the hit into
 * local units and tests it against the rectangle. The three conversions stack: containment asks
 * for the local point, which asks for the world point, so a null or edge-on rectangle fails at the
 * bottom and the false travels up.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* rect, Vec2 screenPoint,
                                                              const Camera*, Vec3& outWorldPoint) {
    if (!rect) return false;
    // Layout writes the Transform's x and y, so it must run before the position is read.
    rect->EnsureLayout();
    const Transform* t = rect->transform();
    const Vec3 planePoint = t->position();
    const Vec3 normal = t->rotation() * Vec3(0.f, 0.f, 1.f);
    // The ray runs along +z through the screen point.
    const Vec3 origin(screenPoint, -1.f);
    const Vec3 dir(0.f, 0.f, 1.f);
    const float denom = glm::dot(normal, dir);
    // The dot product nears 0 as the rectangle turns edge-on, and dividing by it would throw the
    // hit far away. Unturned at z = 0 it is 1, and k = 1 takes the ray from z = -1 to the plane.
    if (std::abs(denom) < 1e-6f) return false;
    const float k = glm::dot(planePoint - origin, normal) / denom;
    outWorldPoint = origin + dir * k;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, Vec2 screenPoint,
                                                              const Camera* camera, Vec2& outLocalPoint) {
    Vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) {
        outLocalPoint = Vec2(0.f);
        return false;
    }
    const Vec3 local = rect->transform()->InverseTransformPoint(world);
    outLocalPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vec2 screenPoint,
                                                        const Camera* camera) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    return rect->rect().Contains(local);
}

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera*, Vec3 worldPoint) {
    return {worldPoint.x, worldPoint.y};
}

}  // namespace engine::ui
