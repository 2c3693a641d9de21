/*
 * Handles switching a component on and off, and passes coroutine calls to the scene's routine
 * runner. enabledDelivered_ pairs each OnEnable with one OnDisable, and per-frame hooks are
 * registered only between the two. A component that has not started is queued for Start instead.
 */
#include "engine/core/Component.h"

#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

int detail::ComponentTypeIndex(const std::type_info& type) {
    static std::unordered_map<std::type_index, int> indices;
    // The size is read before the insert, so new classes get 0, 1, 2 and so on; a known class
    // keeps its index.
    return indices.try_emplace(std::type_index(type), static_cast<int>(indices.size())).first->second;
}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    // A component being destroyed can still be disabled, but not enabled again.
    if (enabled_ == enabled || destroyed_ || (enabled && destroying_)) return;
    enabled_ = enabled;
    Scene* scene = gameObject_->scene();
    if (enabled) {
        if (gameObject_->activeInHierarchy() && awoken_ && !enabledDelivered_) {
            // Set before the hook, so a SetEnabled(false) inside OnEnable still runs OnDisable;
            // the check after the hook then skips registration.
            enabledDelivered_ = true;
            ++Component::sEnabledChanges;
            OnEnable();
            if (enabledDelivered_) {
                if (started_)
                    scene->RegisterPhases(this);
                else
                    scene->EnqueueStart(this);
            }
        }
    } else if (enabledDelivered_) {
        enabledDelivered_ = false;
        ++Component::sEnabledChanges;
        scene->UnregisterPhases(this);
        OnDisable();
    }
}

RoutineId Component::StartCoroutine(Routine routine) {
    // The 0 returned here is an id that StopCoroutine ignores.
    if (!gameObject_->activeInHierarchy() || destroyed_) return 0;  // nothing runs on an inactive owner
    return gameObject_->scene()->routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
    if (id) gameObject_->scene()->routines().Stop(id);
}

void Component::StopAllCoroutines() { gameObject_->scene()->routines().StopAll(this); }

}  // namespace engine
