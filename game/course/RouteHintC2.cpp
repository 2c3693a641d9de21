/*
 * Reads the position afresh on each call; every mark but WaitForMover prefers a mover that is set.
 */
#include "game/course/RouteHintC2.h"

#include "engine/core/Transform.h"

engine::Vec3 RouteHintC2::Target() const {
    if (mark != RouteMark::WaitForMover)
        if (engine::GameObject* m = mover.Get()) return m->transform()->position();
    return transform()->position();
}
