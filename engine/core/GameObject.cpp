/*
 * Decides when components get Awake, OnEnable and OnDisable. SetActive refreshes the activity
 * flags down the subtree, then runs ActivateComponents or DeactivateComponents on the objects
 * whose flag changed; AttachComponent makes the same deliveries for a component added to an active
 * object. The component's awoken_ and enabledDelivered_ flags are written before the matching hook
 * runs, so a hook that changes activity again finds that delivery already recorded.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/WeakRef.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name)
    : Object(std::move(name)), scene_(scene), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Scene::Active().CreateGameObject(std::move(name), parent);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= 32) {
        Log::Error("GameObject '{}': layer {} is outside 0..31", name(), layer);
        return;
    }
    layer_ = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* c : transform_.children()) c->gameObject()->SetLayerRecursively(layer);
}

// The mark is stored on the root of the moment, and IsDontDestroyOnLoad reads the current root, so
// an object moved into another tree takes that tree's answer.
void GameObject::MarkDontDestroyOnLoad() { transform_.root()->gameObject()->dontDestroyOnLoad_ = true; }

bool GameObject::IsDontDestroyOnLoad() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->dontDestroyOnLoad_;
}

bool GameObject::IsBeingDestroyed() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if (go->destroyRoot_ || go->destroyDelivered_) return true;
    }
    return false;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, const FrameHooks* hooks) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->hooks_ = hooks;
    c->typeIndex_ = detail::ComponentTypeIndex(typeid(*c));
    components_.push_back(std::move(component));
    // On an inactive object nothing is delivered here; ActivateComponents does it when the object
    // first becomes active.
    if (activeInHierarchy_ && !destroyRequested_) {
        c->awoken_ = true;
        c->Awake();
        if (c->enabled_ && activeInHierarchy_ && !c->destroyed_ && !c->enabledDelivered_) {
            c->enabledDelivered_ = true;
            ++Component::sEnabledChanges;
            c->OnEnable();
            // OnEnable may have deactivated the object, which clears the flag again; such a
            // component must not be queued for its start.
            if (c->enabledDelivered_) scene_->EnqueueStart(c);
        }
    }
    return c;
}

// Under an inactive parent this changes only activeSelf_: the hierarchy flag stays false, so no
// hook runs until the parent becomes active.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    OnHierarchyActiveMaybeChanged(wasActive);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool /*wasActive*/) {
    // Settle the flags of the whole subtree first, so every hook that runs sees the hierarchy
    // as it now is (a parent's Awake finds its active children active).
    std::vector<WeakRef<GameObject>> changed;
    CollectActiveChanges(changed);
    if (changed.empty()) return;
    const bool activating = activeInHierarchy_;
    // Parents before children. A hook may change activity again; that change delivers its own
    // hooks, so each object is checked once more before its turn.
    for (auto& ref : changed) {
        // Earlier hooks may have destroyed this object or flipped it back. If a parent's OnEnable
        // switches its child off, the child is skipped here and gets neither Awake nor OnEnable.
        GameObject* go = ref.Get();
        if (!go || go->activeInHierarchy_ != activating) continue;
        if (activating)
            go->ActivateComponents();
        else
            go->DeactivateComponents();
    }
}

void GameObject::CollectActiveChanges(std::vector<WeakRef<GameObject>>& out) {
    const bool was = activeInHierarchy_;
    RefreshActiveInHierarchy();
    if (was == activeInHierarchy_) return;  // then no descendant changes either
    out.emplace_back(this);
    for (Transform* child : transform_.children()) child->gameObject()->CollectActiveChanges(out);
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = transform_.parent();
    // Reads the parent's stored flag instead of walking up, so a parent has to be refreshed before
    // its children, as CollectActiveChanges does.
    activeInHierarchy_ = activeSelf_ && !destroyRoot_ && (!p || p->gameObject()->activeInHierarchy_);
}

void GameObject::ActivateComponents() {
    // Components added by a hook are handled by AttachComponent; walk by index.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_ || c->destroying_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        // Awake may have switched the component or object off, and a component attached by a hook
        // may already be enabled, so everything is tested again.
        if (c->enabled_ && activeInHierarchy_ && !c->enabledDelivered_ && !c->destroyed_) {
            c->enabledDelivered_ = true;
            ++Component::sEnabledChanges;
            c->OnEnable();
            if (c->enabledDelivered_) {
                // A component that started in an earlier active spell rejoins the frame phases
                // directly; one that has not goes to the start queue.
                if (c->started_)
                    scene_->RegisterPhases(c);
                else
                    scene_->EnqueueStart(c);
            }
        }
    }
}

void GameObject::DeactivateComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->enabledDelivered_) continue;
        // Cleared before OnDisable, so a deactivation nested inside that hook skips this
        // component.
        c->enabledDelivered_ = false;
        ++Component::sEnabledChanges;
        scene_->UnregisterPhases(c);
        c->OnDisable();
    }
    // Routines end with their object's activity.
    for (auto& c : components_) scene_->routines().StopAll(c.get());
}

}  // namespace engine
