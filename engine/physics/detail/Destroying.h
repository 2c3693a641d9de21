#pragma once
// Whether a component is on its way out: its own destroy or one of an ancestor object was asked
// for (destroys are carried out at the end of the frame). Physics treats such colliders as gone
// for triggers and never calls into them again.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::detail {

inline bool IsBeingDestroyed(const Component& c) {
    if (c.IsDestroyRequested()) return true;
    if (!c.gameObject()) return true;
    for (const Transform* t = c.gameObject()->transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroyRequested()) return true;
    return false;
}

}  // namespace engine::detail
