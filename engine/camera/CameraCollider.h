#pragma once
// The collision extension of a virtual camera: keeps the camera out of walls by sweeping a
// sphere from the follow target toward the camera against `collideAgainst` and pulling the
// camera in to the first hit; it eases back out when the way clears. With a third-person arm the
// sweep goes in two legs, target to the arm's end (a low ceiling shortens the arm at once), then
// on to the camera. Disable the component to
// let the camera pass through (during a camera switch, for instance); enabling it again starts
// from the wanted distance.
//
// The sweep is the physics world's sphere cast (engine::Physics::SphereCast, triggers ignored)
// unless a sweep function is set (tests, tools).
#include "engine/camera/CameraCollision.h"
#include "engine/camera/CameraExtension.h"
#include "engine/core/Layers.h"

namespace engine {

class CameraCollider : public CameraExtension {
public:
    /// Layers that block the camera.
    LayerMask collideAgainst = kAllLayers;
    CameraCollisionSettings settings;

    /// Replaces the physics sweep (an empty function restores it).
    void SetSweep(CameraCollision::Sweep sweep) { sweep_ = std::move(sweep); }
    const CameraCollision& collision() const { return collision_; }

    void PostBody(VirtualCamera& camera, CameraPose& pose, const CameraRig& rig, float dt) override;
    void ResetState() override { collision_.Reset(); }
    void OnEnable() override { collision_.Reset(); }

private:
    CameraCollision::Sweep ActiveSweep() const;

    CameraCollision collision_;
    CameraCollision::Sweep sweep_;
};

}  // namespace engine
