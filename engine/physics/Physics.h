#pragma once
// Queries against the active scene's physics world.
//
// Every query takes a layer mask (only colliders whose object's layer is in it are seen) and
// leaves triggers out unless `includeTriggers` is true. Moves made earlier in the frame are seen.
// Bad arguments (non-finite values, a zero direction, a negative radius, a distance outside
// 0..1e6) are refused with a logged error and the query reports nothing.
//
// Contracts worth knowing:
// - A ray that starts inside a collider does not hit that collider.
// - A sphere or capsule cast that starts overlapping a collider and moves into it hits it at
//   distance 0, with the normal and point of the overlap (the normal is the way out); one that
//   moves away from or along what it overlaps does not hit it (nor does one starting exactly on
//   a sphere's centre or a capsule's axis, which has no way out). So a ground probe that starts
//   sunk into the floor still finds the floor.
// - Ray and sphere casts against boxes, spheres and capsules are exact (closed form, Bullet's
//   rounded box edges included); against meshes they are Bullet's.
// - RaycastHit::distance is how far the ray origin / the shape's centre travelled to the contact.
// - The *All variants give one hit per collider (its nearest), nearest first; overlaps give each
//   collider once, sorted by instance id.
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    /// Every layer but "Ignore Raycast" (layer 2), the usual mask for casts.
    static constexpr LayerMask kDefaultRaycastLayers = ~(1u << 2);
    /// Longest query distance, units.
    static constexpr float kMaxDistance = 1e6f;

    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit& outHit,
                        bool includeTriggers = false);
    /// Only whether something is hit.
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kMaxDistance,
                        LayerMask mask = kDefaultRaycastLayers, bool includeTriggers = false);
    static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                              LayerMask mask = kDefaultRaycastLayers,
                                              bool includeTriggers = false);

    static bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, LayerMask mask,
                           RaycastHit& outHit, bool includeTriggers = false);
    static std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                 LayerMask mask = kDefaultRaycastLayers,
                                                 bool includeTriggers = false);
    /// A capsule between the sphere centres `point1` and `point2`, swept along `direction`.
    static bool CapsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, float maxDistance,
                            LayerMask mask, RaycastHit& outHit, bool includeTriggers = false);

    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                                                bool includeTriggers = false);
    static std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation = IdentityQuat(),
                                             LayerMask mask = kAllLayers, bool includeTriggers = false);
    /// Whether anything is inside the sphere.
    static bool CheckSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                            bool includeTriggers = false);

    /// See LayerCollisionMatrix.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        LayerCollisionMatrix::IgnoreLayerCollision(a, b, ignore);
    }
    static bool GetIgnoreLayerCollision(int a, int b) {
        return LayerCollisionMatrix::GetIgnoreLayerCollision(a, b);
    }

    /// Copies moved colliders into the world now (queries do it themselves).
    static void SyncTransforms();
};

}  // namespace engine
