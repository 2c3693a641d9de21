#pragma once
// A component next to a VirtualCamera that adjusts the camera's pose after the body has placed
// it and before the camera aims (collision avoidance, shakes). Disabled extensions are skipped.
#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"

namespace engine {

class VirtualCamera;

/// Where the body hung the camera from: the (damped) follow target, and the end of the rig's arm
/// the camera sits behind (the same point for a body without an arm, or no body).
struct CameraRig {
    Vec3 target{0.f};
    Vec3 hand{0.f};
};

class CameraExtension : public Component {
public:
    virtual void PostBody(VirtualCamera& camera, CameraPose& pose, const CameraRig& rig, float dt) = 0;
    /// The camera went live again or was reset: forget any smoothing state.
    virtual void ResetState() {}
};

}  // namespace engine
