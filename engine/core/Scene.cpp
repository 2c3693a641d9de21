#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
Scene* g_active = nullptr;
Scene& DefaultScene() {
    static Scene scene;
    return scene;
}
}  // namespace

Scene::Scene() = default;

Scene::~Scene() {
    Clear();
    if (g_active == this) g_active = nullptr;
}

Scene& Scene::Active() { return g_active ? *g_active : DefaultScene(); }
void Scene::SetActive(Scene* scene) { g_active = scene; }

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* raw = go.get();
    raw->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(go));
    if (parent) {
        raw->transform_.SetParent(parent, false);
        raw->RefreshActiveInHierarchy();
        raw->layer_ = parent->gameObject()->layer_;
    }
    return raw;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& go : objects_)
        if (!go->transform_.parent()) roots.push_back(go.get());
    std::sort(roots.begin(), roots.end(),
              [](GameObject* a, GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return roots;
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& go : objects_)
        if (go->activeInHierarchy() && go->name() == name) return go.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto& go : objects_)
        if (go->activeInHierarchy() && go->tag() == tag) return go.get();
    return nullptr;
}

// -- Start queue and phases ---------------------------------------------------------------

void Scene::EnqueueStart(Component* c) {
    if (c->inStartQueue_ || c->started_) return;
    c->inStartQueue_ = true;
    startQueue_.emplace_back(c);
}

void Scene::FlushStarts() {
    while (!startQueue_.empty()) {
        std::vector<WeakRef<Component>> batch;
        batch.swap(startQueue_);
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            c->inStartQueue_ = false;
            // Disabled before its Start: it is queued again when next enabled.
            if (c->started_ || !c->enabledDelivered_ || c->destroyed_) continue;
            c->started_ = true;
            c->Start();
            if (c->enabledDelivered_ && !c->destroyed_) RegisterPhases(c);
        }
    }
}

void Scene::RegisterPhases(Component* c) {
    if (!c->hooks_) return;
    void (*fns[kFramePhaseCount])(Component*) = {c->hooks_->update, c->hooks_->fixedUpdate, c->hooks_->lateUpdate};
    for (int p = 0; p < kFramePhaseCount; ++p) {
        if (!fns[p] || c->phaseSlot_[p] >= 0) continue;
        c->phaseSlot_[p] = static_cast<int>(phases_[p].size());
        phases_[p].push_back(c);
    }
}

void Scene::UnregisterPhases(Component* c) {
    for (int p = 0; p < kFramePhaseCount; ++p) {
        const int slot = c->phaseSlot_[p];
        if (slot < 0) continue;
        phases_[p][static_cast<size_t>(slot)] = nullptr;
        c->phaseSlot_[p] = -1;
        phaseDirty_[p] = true;
    }
    if (iteratingPhase_ < 0) CompactPhases();
}

void Scene::CompactPhases() {
    for (int p = 0; p < kFramePhaseCount; ++p) {
        if (!phaseDirty_[p]) continue;
        auto& list = phases_[p];
        size_t out = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            list[out] = list[i];
            list[out]->phaseSlot_[p] = static_cast<int>(out);
            ++out;
        }
        list.resize(out);
        phaseDirty_[p] = false;
    }
}

void Scene::RunPhase(FramePhase phase) {
    const int p = static_cast<int>(phase);
    iteratingPhase_ = p;
    auto& list = phases_[p];
    // Components registered meanwhile join from the next phase on.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c) continue;
        switch (phase) {
            case FramePhase::Update: c->hooks_->update(c); break;
            case FramePhase::FixedUpdate: c->hooks_->fixedUpdate(c); break;
            case FramePhase::LateUpdate: c->hooks_->lateUpdate(c); break;
        }
    }
    iteratingPhase_ = -1;
    CompactPhases();
}

// -- Destroying ------------------------------------------------------------------------

void Scene::QueueDestroy(Object* object, double atGameTime) {
    PendingDestroy d{object->liveness(), object, atGameTime};
    if (atGameTime >= 0) {
        timedDestroys_.push_back(std::move(d));
        return;
    }
    object->MarkDestroyRequested();
    destroyQueue_.push_back(std::move(d));
}

void Scene::FlushTimedDestroys() {
    const double now = Time::time() + Time::kEpsilon;
    for (auto& d : timedDestroys_)
        if (d.live->alive && d.atGameTime <= now) {
            d.object->MarkDestroyRequested();
            destroyQueue_.push_back({d.live, d.object, -1});
            d.live.reset();
        } else if (!d.live->alive) {
            d.live.reset();
        }
    std::erase_if(timedDestroys_, [](const PendingDestroy& d) { return !d.live; });
}

void Scene::FlushDestroys() {
    FlushTimedDestroys();
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty()) {
        std::vector<PendingDestroy> batch;
        batch.swap(destroyQueue_);
        for (auto& d : batch) {
            if (!d.live->alive) continue;
            if (auto* go = dynamic_cast<GameObject*>(d.object))
                DestroyImmediate(go);
            else if (auto* c = dynamic_cast<Component*>(d.object))
                DestroyComponentImmediate(c);
        }
    }
}

void Scene::DestroyComponentImmediate(Component* c) {
    if (c->destroyed_ || c->destroying_) return;
    c->destroying_ = true;
    WeakRef<Component> self(c);
    WeakRef<GameObject> owner(c->gameObject_);
    if (c->enabledDelivered_) {
        c->enabledDelivered_ = false;
        ++Component::sEnabledChanges;
        UnregisterPhases(c);
        c->OnDisable();
        if (!self) return;  // its object went with a hook
    }
    c->destroyed_ = true;
    routines_.StopAll(c);
    if (c->awoken_) c->OnDestroy();
    if (!self) return;
    c->listeners_.Clear();
    GameObject* go = owner.Get();
    // A dying tree frees its components itself; erasing here would shift its walk.
    if (!go || go->IsBeingDestroyed()) return;
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);  // deletes the component
}

namespace {
/// The subtree under `root` as it stands, parents before children.
void CollectSubtree(GameObject* root, std::vector<WeakRef<GameObject>>& out) {
    out.clear();
    std::vector<Transform*> stack{root->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        out.emplace_back(t->gameObject());
        const auto& children = t->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}
}  // namespace

void Scene::DeliverDestroy(GameObject* go) {
    go->destroyDelivered_ = true;
    // Hooks may add components to this object: walk by index; the new ones die with it.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->destroyed_) continue;
        c->destroying_ = true;
        WeakRef<GameObject> alive(go);
        if (c->enabledDelivered_) {
            c->enabledDelivered_ = false;
            ++Component::sEnabledChanges;
            UnregisterPhases(c);
            c->OnDisable();
            if (!alive) return;
        }
        c->destroyed_ = true;
        routines_.StopAll(c);
        if (c->awoken_) c->OnDestroy();
        if (!alive) return;
        c->listeners_.Clear();
    }
}

void Scene::DestroyImmediate(GameObject* go) {
    if (!go->liveness()->alive || go->destroyRoot_) return;
    WeakRef<GameObject> self(go);
    go->MarkDestroyRequested();

    // 1. The tree goes inactive: OnDisable for every enabled component, parents before children,
    // and its routines stop. While it dies it reads inactive, so an object a hook moves into it
    // is disabled like any object moved under an inactive parent, and one a hook moves out is
    // enabled again where it lands.
    go->destroyRoot_ = true;
    go->OnHierarchyActiveMaybeChanged(true);
    if (!self) return;  // a hook destroyed an ancestor at once, which took this tree with it

    // 2. OnDestroy, parents before children, for what is inside the tree now. Rounds repeat until
    // a round finds nothing new, so objects moved in by an OnDestroy die whole too.
    std::vector<WeakRef<GameObject>> delivered;
    std::vector<WeakRef<GameObject>> subtree;
    for (bool found = true; found;) {
        found = false;
        CollectSubtree(go, subtree);
        for (auto& ref : subtree) {
            GameObject* g = ref.Get();
            if (!g || g->destroyDelivered_ || !g->transform_.IsChildOf(&go->transform_)) continue;
            found = true;
            delivered.push_back(ref);
            DeliverDestroy(g);
            if (!self) return;
        }
    }

    // 3. Free what is inside the tree now; children before parents, so no transform points at
    // freed memory. No hook runs from here on.
    CollectSubtree(go, subtree);
    std::vector<GameObject*> dying;
    dying.reserve(subtree.size());
    for (auto& ref : subtree) dying.push_back(ref.Get());
    for (GameObject* g : dying) {
        g->liveness()->alive = false;
        for (auto& c : g->components_) {
            // Added after its object's OnDestroy round (never awoken, never enabled).
            c->destroyed_ = true;
            if (c->enabledDelivered_ || c->phaseSlot_[0] >= 0 || c->phaseSlot_[1] >= 0 ||
                c->phaseSlot_[2] >= 0) {
                c->enabledDelivered_ = false;
                ++Component::sEnabledChanges;
                UnregisterPhases(c.get());
            }
            routines_.StopAll(c.get());
        }
    }
    go->transform_.DetachFromParent();
    for (auto it = dying.rbegin(); it != dying.rend(); ++it) {
        GameObject* g = *it;
        g->transform_.children_.clear();
        g->transform_.parent_ = nullptr;
        g->components_.clear();
        const size_t index = g->sceneIndex_;
        if (index < objects_.size() && objects_[index].get() == g) {
            std::unique_ptr<GameObject> freed = std::move(objects_[index]);
            if (index + 1 != objects_.size()) {
                objects_[index] = std::move(objects_.back());
                objects_[index]->sceneIndex_ = index;
            }
            objects_.pop_back();
        }
    }

    // 4. An object whose components already heard OnDestroy is dead wherever a later hook moved
    // it: it goes now, with whatever it carries.
    for (auto& ref : delivered)
        if (GameObject* g = ref.Get()) DestroyImmediate(g);
}

void Scene::UnloadAllButPersistent() {
    std::vector<WeakRef<GameObject>> roots;
    for (GameObject* root : RootObjects()) roots.emplace_back(root);
    for (auto& ref : roots)
        if (GameObject* root = ref.Get(); root && !root->transform_.parent() && !root->dontDestroyOnLoad_)
            DestroyImmediate(root);
}

void Scene::Clear() {
    // OnDestroy hooks may create objects; those go too (bounded, in case hooks keep creating).
    for (int pass = 0; pass < 8 && !objects_.empty(); ++pass) {
        std::vector<WeakRef<GameObject>> roots;
        for (GameObject* root : RootObjects()) roots.emplace_back(root);
        for (auto& ref : roots)
            if (GameObject* root = ref.Get(); root && !root->transform_.parent()) DestroyImmediate(root);
    }
    if (!objects_.empty())
        Log::Error("Scene: {} objects created by destroy hooks outlive Clear", objects_.size());
    routines_.Clear();
    startQueue_.clear();
    destroyQueue_.clear();
    timedDestroys_.clear();
}

void Scene::BroadcastApplicationFocus(bool hasFocus) {
    std::vector<WeakRef<Component>> targets;
    for (auto& go : objects_)
        for (auto& c : go->components_)
            if (c->enabledDelivered_) targets.emplace_back(c.get());
    for (auto& t : targets)
        if (Component* c = t.Get()) c->OnApplicationFocus(hasFocus);
}

void Scene::BroadcastApplicationPause(bool paused) {
    std::vector<WeakRef<Component>> targets;
    for (auto& go : objects_)
        for (auto& c : go->components_)
            if (c->enabledDelivered_) targets.emplace_back(c.get());
    for (auto& t : targets)
        if (Component* c = t.Get()) c->OnApplicationPause(paused);
}

}  // namespace engine
