/*
 * Answers whether the canvas groups around an object let it be used, by matching a shared list of
 * enabled groups against the object's ancestors. Enabling, disabling and destroying a group edit
 * that list and bump a counter, which tells each Above when its remembered groups are stale.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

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

bool CanvasGroup::Above::AllowInteraction(const GameObject* object) {
    // The counter starts at 1 and groupChanges_ at 0, so the first question searches even for a
    // null object. The stored group pointers are not used once a group has left sEnabled, since
    // leaving bumps the counter.
    if (object != object_ || groupChanges_ != sChanges ||
        hierarchyChanges_ != Transform::hierarchyChanges()) {
        object_ = object;
        groupChanges_ = sChanges;
        hierarchyChanges_ = Transform::hierarchyChanges();
        groups_.clear();
        int depth = 0;
        for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent(), ++depth)
            for (const CanvasGroup* g : sEnabled)
                if (g->gameObject() == t->gameObject()) groups_.push_back({g, depth});
    }
    // As GroupsAllowInteraction: every group of a level counts, and one that ignores its parents
    // ends the search after its level.
    int stopAfter = -1;
    for (const Level& level : groups_) {
        // With an ignoring group at depth 1, another group at depth 1 still counts, but depth 2
        // ends the loop.
        if (stopAfter >= 0 && level.depth > stopAfter) break;
        if (!level.group->interactable) return false;
        if (level.group->ignoreParentGroups && stopAfter < 0) stopAfter = level.depth;
    }
    return true;
}

void CanvasGroup::OnEnable() {
    sEnabled.push_back(this);
    ++sChanges;
}

void CanvasGroup::OnDisable() {
    std::erase(sEnabled, this);
    ++sChanges;
}

void CanvasGroup::OnDestroy() {
    std::erase(sEnabled, this);
    ++sChanges;
}

}  // namespace engine::ui
