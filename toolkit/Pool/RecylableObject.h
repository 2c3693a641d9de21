#pragma once
// Base of every poolable object (effects, shards, models, list cells, tutorial hands). An
// instance is either out (active, wherever its user put it) or in the pool (inactive, a child
// of the pool's object, in exactly one queue). Spawn with PoolObjects, give back with Recyle().
//
// Hooks, in order: OnSpawn() each time the instance is taken from the pool (after it is
// activated), OnRecyle() each time it has been given back (after it is deactivated).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace OrvikExtension {

class PoolObjects;

class RecylableObject : public engine::Component {
public:
    /// Give itself back timeAutoRecyle seconds (game time) after each spawn.
    bool isAutoRecyle = false;
    /// Seconds of game time before an auto recycle.
    float timeAutoRecyle = 0.f;
    /// Queue the instance returns to; empty: the object's own name serves.
    std::string poolName;

    /// poolName, or the object's name when poolName is empty.
    std::string PoolName() const;
    /// The instance sits inactive in the pool.
    bool IsInPool() const { return isInPool; }
    void SetPoolName(std::string name) { poolName = std::move(name); }

    /// Gives the instance back to the pool (PoolObjects::Destroy), then OnRecyle(); nothing when
    /// it is already in the pool.
    void Recyle();

    /// Each spawn. The base starts the auto recycle when isAutoRecyle; overrides call it.
    virtual void OnSpawn();
    /// Each return to the pool. Empty in the base.
    virtual void OnRecyle() {}

private:
    friend class PoolObjects;
    engine::Routine IEAutoRecyle();

    bool isInPool = false;
};

}  // namespace OrvikExtension
