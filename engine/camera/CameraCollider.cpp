#include "engine/camera/CameraCollider.h"

#if __has_include("engine/physics/Physics.h")  // TEMPORARY until the physics module lands
#include "engine/physics/Physics.h"
#define OBBY_CAMERA_HAS_PHYSICS 1
#endif

namespace engine {

void CameraCollider::PostBody(VirtualCamera& /*camera*/, CameraPose& pose, Vec3 pivot, float dt) {
    if (sweep_) {
        pose.position = collision_.Resolve(pivot, pose.position, dt, settings, sweep_);
        return;
    }
#ifdef OBBY_CAMERA_HAS_PHYSICS
    const LayerMask mask = collideAgainst;
    const CameraCollision::Sweep physicsSweep = [mask](Vec3 origin, float radius, Vec3 dir,
                                                       float maxDistance) -> std::optional<float> {
        RaycastHit hit;
        if (Physics::SphereCast(origin, radius, dir, maxDistance, mask, hit)) return hit.distance;
        return std::nullopt;
    };
    pose.position = collision_.Resolve(pivot, pose.position, dt, settings, physicsSweep);
#else
    pose.position = collision_.Resolve(pivot, pose.position, dt, settings, {});
#endif
}

}  // namespace engine
