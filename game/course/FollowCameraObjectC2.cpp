/*
 * Copies the rotation of the camera held since Start; a main camera chosen later is not picked up.
 */
#include "game/course/FollowCameraObjectC2.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void FollowCameraObjectC2::Start() {
    _camera.Reset(engine::Camera::main());
}

void FollowCameraObjectC2::LateUpdate() {
    engine::Camera* cam = _camera.Get();
    if (!cam) return;
    transform()->SetRotation(cam->transform()->rotation());
}
