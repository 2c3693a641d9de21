#pragma once
// Whether an object below `root` is active in the hierarchy, asked while `root`'s own creation
// hooks run. The engine refreshes a child's "active in hierarchy" flag only after its parent's
// components have been woken, so at that moment the children are asked through their own
// activeSelf flags instead.
#include "engine/core/GameObject.h"

namespace OrvikExtension::GUI {

inline bool IsActiveBelow(const engine::GameObject* object, const engine::GameObject* root) {
    for (const engine::Transform* t = object->transform(); t; t = t->parent()) {
        if (!t->gameObject()->activeSelf()) return false;
        if (t->gameObject() == root) return root->activeInHierarchy();
    }
    return object->activeInHierarchy();
}

}  // namespace OrvikExtension::GUI
