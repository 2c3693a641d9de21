#pragma once
// What a ray or shape cast found.
#include "engine/core/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
    /// The collider hit; valid until the end of the frame at least (destroys are deferred).
    Collider* collider = nullptr;
    /// World point of contact on the collider's surface.
    Vec3 point{0.f};
    /// Unit surface normal at the contact, pointing back toward the caster.
    Vec3 normal{0.f};
    /// How far the ray origin (or the swept shape's centre) travelled to the contact, in units.
    float distance = 0.f;
};

}  // namespace engine
