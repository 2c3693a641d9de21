/*
 * Places each direct child from its index alone, so running it again with the same values gives
 * the same stairs.
 */
#include "game/course/SpiralSortC2.h"

#include "engine/core/Transform.h"

void SpiralSortC2::Sort() {
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        const float k = static_cast<float>(i);
        child->SetLocalEulerAngles({0.f, stepAngle * k, 0.f});
        child->SetLocalPosition({0.f, stepHeight * k, 0.f});
    }
}
