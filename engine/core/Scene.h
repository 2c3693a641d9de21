#pragma once
// The set of live game objects, the per-frame phase lists, the start queue, deferred destroys
// and the routine scheduler. One scene is active at a time; loading another destroys every
// object not marked to survive.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/WeakRef.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene new objects go into. There is always one.
    static Scene& Active();
    /// Makes `scene` the active one (tests use their own); nullptr restores the default.
    static void SetActive(Scene* scene);

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    /// Objects without a parent, in creation order.
    std::vector<GameObject*> RootObjects() const;
    /// Every live object (creation order is not kept after destroys).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    /// First active object with this name or tag.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& go : objects_)
            if (includeInactive || go->activeInHierarchy())
                if (T* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& go : objects_)
            if (includeInactive || go->activeInHierarchy())
                for (T* t : go->GetComponents<T>()) out.push_back(t);
        return out;
    }

    // -- Frame loop side ---------------------------------------------------------------
    /// Runs Start of every component waiting for it (also those that become ready meanwhile).
    void FlushStarts();
    void RunPhase(FramePhase phase);
    /// Destroys everything Destroy() was called on (and what their OnDestroy destroys).
    void FlushDestroys();
    /// Destroys every object not marked DontDestroyOnLoad, at once.
    void UnloadAllButPersistent();
    /// Destroys every object, at once.
    void Clear();
    void BroadcastApplicationFocus(bool hasFocus);
    void BroadcastApplicationPause(bool paused);
    RoutineScheduler& routines() { return routines_; }
    size_t PhaseListSize(FramePhase phase) const { return phases_[static_cast<int>(phase)].size(); }

    // -- Used by GameObject / Component --------------------------------------------------
    void QueueDestroy(Object* object, double atGameTime = -1);
    void EnqueueStart(Component* c);
    void RegisterPhases(Component* c);
    void UnregisterPhases(Component* c);
    void DestroyImmediate(GameObject* go);
    void DestroyComponentImmediate(Component* c);

private:
    /// OnDisable (if still enabled) and OnDestroy of every component of one dying object.
    void DeliverDestroy(GameObject* go);
    void CompactPhases();
    void FlushTimedDestroys();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> phases_[kFramePhaseCount];
    bool phaseDirty_[kFramePhaseCount] = {};
    int iteratingPhase_ = -1;
    std::vector<WeakRef<Component>> startQueue_;
    struct PendingDestroy {
        std::shared_ptr<detail::Liveness> live;
        Object* object;
        double atGameTime;
    };
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<PendingDestroy> timedDestroys_;
    RoutineScheduler routines_;
};

}  // namespace engine

