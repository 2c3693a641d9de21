#include "engine/camera/CameraCollider.h"

#include "engine/physics/Physics.h"

namespace engine {

void CameraCollider::PostBody(VirtualCamera& /*camera*/, CameraPose& pose, Vec3 pivot, float dt) {
    if (sweep_) {
        pose.position = collision_.Resolve(pivot, pose.position, dt, settings, sweep_);
        return;
    }
    const LayerMask mask = collideAgainst;
    const CameraCollision::Sweep physicsSweep = [mask](Vec3 origin, float radius, Vec3 dir,
                                                       float maxDistance) -> std::optional<float> {
        RaycastHit hit;
        if (Physics::SphereCast(origin, radius, dir, maxDistance, mask, hit)) return hit.distance;
        return std::nullopt;
    };
    pose.position = collision_.Resolve(pivot, pose.position, dt, settings, physicsSweep);
}

}  // namespace engine
