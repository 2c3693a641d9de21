/*
 * Lends out instances by pool name and takes them back. Take serves every Spawn overload, reusing
 * a queued instance or copying the template, and Destroy returns an instance to the queue of its
 * name. The isInPool flag, cleared by the one and set by the other, keeps an instance from being
 * queued twice.
 */
#include "toolkit/Pool/PoolObjects.h"

#include <typeinfo>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "toolkit/Common/TypeName.h"

namespace OrvikExtension {

// `fits` is the type test of the calling Spawn<T>. If a queue holds types A, B, B and a B is
// wanted, the second entry is taken and A stays at the front.
RecylableObject* PoolObjects::Take(const RecylableObject* original, bool (*fits)(const RecylableObject*)) {
    if (!original) {
        engine::Log::Error("PoolObjects: Spawn was given no template");
        return nullptr;
    }
    // Step 1: the oldest live instance of the template's queue. One of another type under the
    // same name stays queued for its own template.
    const std::string name = original->PoolName();
    RecylableObject* instance = nullptr;
    if (auto queue = instantiatedObjects.find(name); queue != instantiatedObjects.end()) {
        auto& q = queue->second;
        // Destroyed instances go first, so the search below can pass each entry to `fits` without
        // a null check.
        std::erase_if(q, [](const engine::WeakRef<RecylableObject>& r) { return !r; });
        for (auto it = q.begin(); it != q.end(); ++it)
            if (fits(it->Get())) {
                instance = it->Get();
                q.erase(it);
                break;
            }
    }

    // Step 2: none waiting: a new copy at the template's own world transform, no parent.
    if (!instance) {
        const engine::Transform* from = original->transform();
        engine::GameObject* copy =
            engine::Instantiate(original->gameObject(), from->position(), from->rotation(), nullptr);
        RecylableObject* made = nullptr;
        // The copied object may carry several recyclable components; the first one of the wanted
        // type is used.
        if (copy)
            for (RecylableObject* r : copy->GetComponents<RecylableObject>())
                if (fits(r)) {
                    made = r;
                    break;
                }
        if (!made) {
            engine::Log::Error("PoolObjects: '{}': the template's {} could not be copied", name,
                               ReadableTypeName(typeid(*original)));
            // Removes the useless copy, which would otherwise stay in the scene.
            if (copy) engine::Object::Destroy(copy);
            return nullptr;
        }
        made->poolName = name;
        instance = made;
    }

    // Step 3: out of the pool.
    instance->gameObject()->SetActive(true);
    instance->isInPool = false;
    // Runs before the Spawn overloads place the instance, so OnSpawn does not yet see the
    // requested position or parent.
    instance->OnSpawn();
    return instance;
}

void PoolObjects::PlaceUnder(RecylableObject* instance, engine::Transform* parent) {
    engine::Transform* t = instance->transform();
    // Without a parent the zeros below are relative to the current one: the pool's object for a
    // reused instance, the world for a new copy.
    if (parent) t->SetParent(parent, /*worldPositionStays=*/true);
    t->SetLocalPosition(engine::Vec3(0.f));
    t->SetLocalEulerAngles(engine::Vec3(0.f));
}

void PoolObjects::Destroy(RecylableObject* obj) {
    // A second return would queue the same instance twice, and two later spawns would share it.
    if (!obj || obj->isInPool) return;
    obj->isInPool = true;
    obj->gameObject()->SetActive(false);
    obj->transform()->SetParent(transform(), /*worldPositionStays=*/true);
    // Added at the back while Take searches from the front, which gives the oldest-first order.
    // The first return under a name creates its queue.
    instantiatedObjects[obj->PoolName()].emplace_back(obj);
}

size_t PoolObjects::CountInPool(const std::string& poolName) const {
    auto it = instantiatedObjects.find(poolName);
    if (it == instantiatedObjects.end()) return 0;
    size_t n = 0;
    // Destroyed entries may still be queued, because only Take removes them: three entries with
    // one destroyed count as 2.
    for (const auto& r : it->second) n += r ? 1 : 0;
    return n;
}

}  // namespace OrvikExtension
