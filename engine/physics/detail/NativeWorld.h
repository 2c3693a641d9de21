#pragma once
// The Bullet objects behind a PhysicsWorld. No pair cache: the world never runs Bullet's own
// collision pass, it asks the broadphase directly (queries, trigger candidates), so keeping
// every overlapping pair of static level boxes would be wasted memory and time.
#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Broadphase.h"

namespace engine {

namespace detail {
inline btDefaultCollisionConstructionInfo SmallPools() {
    // Tests and queries create their algorithms on the fly and keep no contact manifolds, so the
    // default pools of thousands of entries would only cost memory.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 64;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}
}  // namespace detail

struct PhysicsWorld::Native {
    btDefaultCollisionConfiguration config{detail::SmallPools()};
    btCollisionDispatcher dispatcher{&config};
    detail::Broadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
};

}  // namespace engine
