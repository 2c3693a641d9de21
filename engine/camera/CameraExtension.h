#pragma once
// A component next to a VirtualCamera that adjusts the camera's pose after the body has placed
// it and before the camera aims (collision avoidance, shakes). Disabled extensions are skipped.
#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"

namespace engine {

class VirtualCamera;

class CameraExtension : public Component {
public:
    /// `pivot` is the point the body hangs the camera from (the damped follow target).
    virtual void PostBody(VirtualCamera& camera, CameraPose& pose, Vec3 pivot, float dt) = 0;
    /// The camera went live again or was reset: forget any smoothing state.
    virtual void ResetState() {}
};

}  // namespace engine
