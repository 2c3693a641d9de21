#pragma once
// Turns its object to face the same way as the main camera every frame (labels and sprites that
// must face the viewer). The camera is taken when the component starts; without one the object
// keeps its rotation.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine {
class Camera;
}

class FollowCameraObjectC2 : public engine::Component {
public:
    /// The main camera, taken when the component starts.
    engine::WeakRef<engine::Camera> _camera;

    void Start() override;
    void LateUpdate();
};
