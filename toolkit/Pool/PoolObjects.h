#pragma once
// The object pool, created on first use: per pool name, a first-in first-out queue of inactive
// instances. Its object is the parent of every pooled instance and lives as long as the game.
//
//   CoinC2* coin = PoolObjects::Ins()->Spawn(coinTemplate, position);
//   coin->Recyle();   // back to the "coin" queue
//
// Taking an instance: the oldest one queued under the template's PoolName (destroyed ones are
// dropped), or else a new copy of the template (at the template's world transform, no parent)
// whose poolName is set so it comes back to the same queue. It is activated, marked out of the
// pool and told OnSpawn(); the Spawn overloads then place it. Queues only grow by recycling.
#include <deque>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakRef.h"
#include "toolkit/Common/AutoInstantiateSingletonOrvik.h"
#include "toolkit/Pool/RecylableObject.h"

namespace OrvikExtension {

class PoolObjects : public AutoInstantiateSingletonOrvik<PoolObjects> {
public:
    /// Inactive instances per pool name, oldest first.
    std::unordered_map<std::string, std::deque<engine::WeakRef<RecylableObject>>> instantiatedObjects;

    /// An instance of `original`; it keeps its current parent and transform. nullptr (logged)
    /// when no copy can be made.
    template <class T>
    T* Spawn(const T* original) {
        static_assert(std::is_base_of_v<RecylableObject, T>, "pooled templates derive RecylableObject");
        return dynamic_cast<T*>(Take(original, &IsA<T>));
    }
    /// An instance made a child of `parent` when given (world transform kept during the move),
    /// then with zero local position and rotation.
    template <class T>
    T* Spawn(const T* original, engine::Transform* parent) {
        T* t = Spawn(original);
        if (t) PlaceUnder(t, parent);
        return t;
    }
    /// An instance at a world position.
    template <class T>
    T* Spawn(const T* original, engine::Vec3 position) {
        T* t = Spawn(original);
        if (t) t->transform()->SetPosition(position);
        return t;
    }
    /// An instance at a world position and rotation.
    template <class T>
    T* Spawn(const T* original, engine::Vec3 position, engine::Quat rotation) {
        T* t = Spawn(original);
        if (t) t->transform()->SetPositionAndRotation(position, rotation);
        return t;
    }

    /// Gives an instance back: deactivated, moved under the pool's object (world transform
    /// kept) and queued under its PoolName. Nothing when it is already in the pool.
    void Destroy(RecylableObject* obj);

    /// Instances waiting in the queue of `poolName`.
    size_t CountInPool(const std::string& poolName) const;

private:
    template <class T>
    static bool IsA(const RecylableObject* r) {
        return dynamic_cast<const T*>(r) != nullptr;
    }
    RecylableObject* Take(const RecylableObject* original, bool (*fits)(const RecylableObject*));
    static void PlaceUnder(RecylableObject* instance, engine::Transform* parent);
};

}  // namespace OrvikExtension
