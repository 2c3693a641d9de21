#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine::ui {

bool CanvasGroup::GroupsAllowInteraction(const GameObject* object) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        const GameObject* level = t->gameObject();
        for (const CanvasGroup* g : sEnabled) {
            if (g->gameObject() != level) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

void CanvasGroup::OnEnable() {
    sEnabled.push_back(this);
}

void CanvasGroup::OnDisable() {
    std::erase(sEnabled, this);
}

void CanvasGroup::OnDestroy() {
    std::erase(sEnabled, this);
}

}  // namespace engine::ui
