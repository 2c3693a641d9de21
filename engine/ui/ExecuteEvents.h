#pragma once
// Delivery of events to the components that implement them.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {

class ExecuteEvents {
public:
    /// True when `object` has an active, enabled component implementing H.
    template <class H>
    static bool CanHandle(const GameObject* object) {
        if (!object || !object->activeInHierarchy()) return false;
        for (const auto& c : object->components())
            if (c->isActiveAndEnabled() && ComponentCast<H>(c.get())) return true;
        return false;
    }

    /// The nearest object, from `root` up through its parents, that can handle H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    /// Calls `fn(handler)` on every enabled component of `target` implementing H. Components
    /// disabled by an earlier call of the same event are skipped. True when any was called.
    template <class H, class F>
    static bool Execute(GameObject* target, F&& fn) {
        if (!target || !target->activeInHierarchy()) return false;
        std::vector<WeakRef<Component>> handlers;
        for (const auto& c : target->components())
            if (c->isActiveAndEnabled() && ComponentCast<H>(c.get())) handlers.emplace_back(c.get());
        bool any = false;
        for (const WeakRef<Component>& ref : handlers) {
            Component* c = ref.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            fn(*ComponentCast<H>(c));
            any = true;
        }
        return any;
    }

    /// Execute on the nearest handler of H at or above `root`; returns the object that handled it.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* root, F&& fn) {
        GameObject* handler = GetEventHandler<H>(root);
        if (handler) Execute<H>(handler, fn);
        return handler;
    }
};

}  // namespace engine::ui
