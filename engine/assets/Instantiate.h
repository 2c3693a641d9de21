#pragma once
// Deep copies of object trees through the component registry: every object (name, tag, layer,
// active flag, local transform) and every registered component with its registered fields.
// References to objects and components inside the original tree point to their copies;
// references to anything outside it (other scene objects, templates, assets) are kept.
// The copy is built under an inactive holder, filled, then moved under `parent` (or to the scene
// root), which runs Awake/OnEnable with every field already set. It keeps the original's name.
// Components of unregistered types cannot be copied: each is left out with a logged error.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class CopyContext;

GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
/// The copy placed at a world position and rotation (before its creation hooks run).
GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);

namespace detail {
/// The copy, with `ctx.remap` holding original → copy for every object and component.
GameObject* InstantiateTree(const GameObject* original, Transform* parent, CopyContext& ctx,
                            const Vec3* position = nullptr, const Quat* rotation = nullptr);
Object* FindCopy(const CopyContext& ctx, const Object* original);
}  // namespace detail

/// Copies the component's whole object and returns the matching component of the copy.
template <class T>
T* Instantiate(const T* originalComponent, Transform* parent = nullptr);

}  // namespace engine

#include "engine/assets/FieldContext.h"

namespace engine {
template <class T>
T* Instantiate(const T* originalComponent, Transform* parent) {
    static_assert(std::is_base_of_v<Component, T>, "Instantiate<T> takes a component");
    if (!originalComponent) return nullptr;
    CopyContext ctx;
    if (!detail::InstantiateTree(originalComponent->gameObject(), parent, ctx)) return nullptr;
    return dynamic_cast<T*>(detail::FindCopy(ctx, originalComponent));
}
}  // namespace engine
