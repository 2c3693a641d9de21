#pragma once
// A point of the world with an interface follower over it, spawned from the pool on first use:
// when the point first starts (or is enabled later, once the follower manager exists). The
// follower shows and hides with the point, and is destroyed with it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"
#include "toolkit/Widgets/TransformFollowerManager.h"
#include "toolkit/Widgets/TransformFollowerUI.h"

namespace OrvikExtension::GUI {

template <class T>
class UIFollowPoint : public engine::Component {
public:
    /// The follower template.
    engine::WeakRef<T> followerPrefab;
    engine::tween::Tween destroyTween;
    engine::WeakRef<T> spawnedFollower;

    /// The follower, spawned on first use.
    T* Follower() {
        if (!spawnedFollower) Spawn();
        return spawnedFollower.Get();
    }
    /// Gives the old follower back to the pool and spawns a fresh one.
    void RespawnFollower() {
        destroyTween.Kill();
        if (T* old = spawnedFollower.Get()) old->Recyle();
        spawnedFollower.Reset();
        Spawn();
    }

    void Start() override { Follower(); }
    void OnEnable() override {
        if (!HasStarted()) return;
        if (T* f = Follower()) f->gameObject()->SetActive(true);
    }
    void OnDisable() override {
        if (T* f = spawnedFollower.Get()) f->gameObject()->SetActive(false);
    }
    void OnDestroy() override {
        if (T* f = spawnedFollower.Get()) engine::Object::Destroy(f->gameObject());
    }

private:
    void Spawn() {
        TransformFollowerManager* manager = TransformFollowerManager::Ins();
        if (!manager || !followerPrefab) return;
        spawnedFollower.Reset(
            dynamic_cast<T*>(manager->SpawnControlPositionUI(followerPrefab.Get(), transform())));
    }
};

}  // namespace OrvikExtension::GUI
