/*
 * Gives game code static physics queries without having to hold a world. Each call fetches the
 * world from PhysicsWorld::Get() and hands its arguments on in the same order; no state is kept
 * here between calls. Checking of arguments, layer filtering and trigger handling are therefore
 * left to the world, and a change to them there shows through these functions at once.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit& outHit,
                      bool includeTriggers) {
    // What outHit holds after a miss is decided by the world's Raycast, as nothing here resets it.
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, mask, outHit, includeTriggers);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, bool includeTriggers) {
    // The world's Raycast needs somewhere to write the hit, so this yes-or-no form gives it a
    // local that is thrown away.
    RaycastHit ignored;
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, mask, ignored, includeTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                            bool includeTriggers) {
    return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, mask, includeTriggers);
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, LayerMask mask,
                         RaycastHit& outHit, bool includeTriggers) {
    return PhysicsWorld::Get().SphereCast(origin, radius, direction, maxDistance, mask, outHit,
                                          includeTriggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                               LayerMask mask, bool includeTriggers) {
    return PhysicsWorld::Get().SphereCastAll(origin, radius, direction, maxDistance, mask, includeTriggers);
}

bool Physics::CapsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, float maxDistance,
                          LayerMask mask, RaycastHit& outHit, bool includeTriggers) {
    return PhysicsWorld::Get().CapsuleCast(point1, point2, radius, direction, maxDistance, mask, outHit,
                                           includeTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                              bool includeTriggers) {
    return PhysicsWorld::Get().OverlapSphere(center, radius, mask, includeTriggers);
}

std::vector<Collider*> Physics::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation, LayerMask mask,
                                           bool includeTriggers) {
    return PhysicsWorld::Get().OverlapBox(center, halfExtents, orientation, mask, includeTriggers);
}

bool Physics::CheckSphere(Vec3 center, float radius, LayerMask mask, bool includeTriggers) {
    // Gathers the full overlap list just to see whether it is empty, so it costs as much as
    // OverlapSphere and agrees with it for the same arguments.
    return !PhysicsWorld::Get().OverlapSphere(center, radius, mask, includeTriggers).empty();
}

void Physics::SyncTransforms() {
    // Acts only on the world that Get() returns now; other worlds are not touched by this call.
    PhysicsWorld::Get().SyncTransforms();
}

}  // namespace engine
