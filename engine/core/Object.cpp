/*
 * Hands out instance ids and liveness flags, and passes destroy requests to the object's scene,
 * which does the deleting.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(nextInstanceId++), liveness_(std::make_shared<detail::Liveness>()) {}

// The flag is shared, so weak holders can still read it after this object is gone.
Object::~Object() { liveness_->alive = false; }

static Scene* SceneOf(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) return go->scene();
    if (auto* c = dynamic_cast<Component*>(object)) return c->gameObject() ? c->gameObject()->scene() : nullptr;
    return nullptr;
}

void Object::Destroy(Object* object) {
    if (!object || object->destroyRequested_) return;
    if (Scene* s = SceneOf(object)) s->QueueDestroy(object);
}

void Object::Destroy(Object* object, float seconds) {
    if (!object) return;
    if (seconds <= 0.f) {
        Destroy(object);
        return;
    }
    // destroyRequested_ stays false until the time comes, so a plain Destroy in the meantime still
    // takes effect.
    if (Scene* s = SceneOf(object)) s->QueueDestroy(object, Time::time() + seconds);
}

}  // namespace engine
