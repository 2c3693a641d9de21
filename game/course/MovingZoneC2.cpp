#include "game/course/MovingZoneC2.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/stage/GameplayManagerW.h"
#include "game/stage/TagNamesC2.h"

void MovingZoneC2::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(TagNamesC2::Player)) return;
    other.transform()->SetParent(transform(), true);
}

void MovingZoneC2::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag(TagNamesC2::Player)) return;
    Release(other.transform());
}

void MovingZoneC2::OnDisable() {
    // Without a gameplay manager there is nowhere safe to put it (the scene is being cleared).
    if (!GameplayManagerW::Ins()) return;
    // Copy: releasing changes the children list.
    const std::vector<engine::Transform*> children = transform()->children();
    for (engine::Transform* child : children)
        if (child->gameObject()->CompareTag(TagNamesC2::Player)) Release(child);
}

void MovingZoneC2::Release(engine::Transform* carried) {
    // Another zone may have taken the character over already (zones side by side).
    if (carried->parent() != transform()) return;
    GameplayManagerW* gm = GameplayManagerW::Ins();
    carried->SetParent(gm ? gm->transform() : nullptr, true);
}
