#pragma once
// Whether a component is on its way out: its own destroy or one of an ancestor object was asked
// for (destroys are carried out at the end of the frame). Physics treats such colliders as gone
// for triggers and never calls into them again.
#include <cstdint>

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

/// The same question for a collider, answered from its body's cache while no destroy was asked
/// for and no transform changed parents since it was last worked out.
template <class Body>
bool IsBeingDestroyed(const Component& c, Body& body) {
    const std::uint64_t now =
        (std::uint64_t{Object::destroyRequests()} << 32) | std::uint64_t{Transform::hierarchyChanges()};
    if (body.dyingCheckedAt != now) {
        body.dying = IsBeingDestroyed(c);
        body.dyingCheckedAt = now;
    }
    return body.dying;
}

}  // namespace engine::detail
