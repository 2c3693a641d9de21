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
    object->destroyRequested_ = true;
    destroyQueue_.push_back(std::move(d));
}

void Scene::FlushTimedDestroys() {
    const double now = Time::time() + Time::kEpsilon;
    for (auto& d : timedDestroys_)
        if (d.live->alive && d.atGameTime <= now) {
            d.object->destroyRequested_ = true;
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
    if (c->destroyed_) return;
    GameObject* go = c->gameObject_;
    if (c->enabledDelivered_) {
        c->enabledDelivered_ = false;
        UnregisterPhases(c);
        c->OnDisable();
    }
    c->destroyed_ = true;
    routines_.StopAll(c);
    if (c->awoken_) c->OnDestroy();
    c->listeners_.Clear();
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);  // deletes the component
}

void Scene::DestroyTree(GameObject* go) {
    // Deactivation order first: every component of the subtree hears OnDisable...
    for (auto& c : go->components_) {
        if (!c->enabledDelivered_) continue;
        c->enabledDelivered_ = false;
        UnregisterPhases(c.get());
        c->OnDisable();
    }
    for (Transform* child : std::vector<Transform*>(go->transform_.children())) DestroyTree(child->gameObject());
    // ...then OnDestroy, parents before children.
}

void Scene::DestroyImmediate(GameObject* go) {
    if (!go->liveness()->alive) return;
    go->destroyRequested_ = true;
    DestroyTree(go);

    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        subtree.push_back(g);
        for (Transform* child : g->transform_.children()) stack.push_back(child->gameObject());
    }
    for (GameObject* g : subtree) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            routines_.StopAll(c);
            if (c->awoken_) c->OnDestroy();
            c->listeners_.Clear();
        }
    }
    // OnDestroy may have parented new objects into the subtree: they go with it.
    subtree.clear();
    stack.push_back(go);
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        subtree.push_back(g);
        for (Transform* child : g->transform_.children()) stack.push_back(child->gameObject());
    }
    for (GameObject* g : subtree) g->liveness()->alive = false;
    go->transform_.DetachFromParent();
    // Delete children before parents so no transform points at freed memory.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* g = *it;
        g->transform_.children_.clear();
        g->transform_.parent_ = nullptr;
        g->components_.clear();
        const size_t index = g->sceneIndex_;
        if (index < objects_.size() && objects_[index].get() == g) {
            std::unique_ptr<GameObject> dying = std::move(objects_[index]);
            if (index + 1 != objects_.size()) {
                objects_[index] = std::move(objects_.back());
                objects_[index]->sceneIndex_ = index;
            }
            objects_.pop_back();
        }
    }
}

void Scene::UnloadAllButPersistent() {
    for (GameObject* root : RootObjects())
        if (root->liveness()->alive && !root->dontDestroyOnLoad_) DestroyImmediate(root);
}

void Scene::Clear() {
    for (GameObject* root : RootObjects())
        if (root->liveness()->alive) DestroyImmediate(root);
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
