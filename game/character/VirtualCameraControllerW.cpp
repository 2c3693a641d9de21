/*
 * Keeps one entry of cameras enabled at a time and leaves the move between views to the brain.
 * SetUp finds the brain and the colliders and enables the first camera, Start applies the stored
 * field of view and follows its changes, and SetCameraFollow steps through the list. Lens and
 * distance values go to every camera, not just the live one, so a switch finds them already in
 * place.
 */
#include "game/character/VirtualCameraControllerW.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraCollider.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/DelayedCall.h"
#include "game/stage/DataManagerW.h"

namespace {
constexpr float kDefaultSetting = 0.5f;
}  // namespace

void VirtualCameraControllerW::SetUp() {
    Singleton::SetUp();
    if (engine::Camera* main = engine::Camera::main())
        mainCamera.Reset(main->GetComponent<engine::CameraBrain>());
    colliders.clear();
    for (engine::CameraCollider* c : gameObject()->GetComponentsInChildren<engine::CameraCollider>(true))
        colliders.emplace_back(c);
    currentCameraIndex = 0;
    currentCamera.Reset(cameras.empty() ? nullptr : cameras[0].Get());
    if (cameras.empty())
        engine::Log::Error("VirtualCameraControllerW on '{}': no cameras set", gameObject()->name());
    // All go off before the current one goes on, so enabled flags left in the scene cannot leave
    // two of them live.
    for (auto& cam : cameras)
        if (engine::VirtualCamera* c = cam.Get()) c->SetEnabled(false);
    if (engine::VirtualCamera* c = currentCamera.Get()) c->SetEnabled(true);
}

void VirtualCameraControllerW::Start() {
    DataManagerW* data = DataManagerW::Ins();
    UpdateFovSetting(data ? data->FOVSeting() : kDefaultSetting);
    listeners() += DataManagerW::OnChangeFOV.Subscribe([this](float percent) { UpdateFovSetting(percent); });
}

float VirtualCameraControllerW::TimeChangeCamera() const {
    engine::CameraBrain* brain = mainCamera.Get();
    return brain ? brain->defaultBlendTime : 0.f;
}

void VirtualCameraControllerW::UpdateFovSetting(float percent) {
    // Linear and not clamped: with 50 and 75 degrees, a setting of 0.5 gives 50 + 0.5 * 25 = 62.5.
    SetFOV(minFOV + percent * (maxFOV - minFOV));
}

void VirtualCameraControllerW::SetFOV(float value) {
    for (auto& cam : cameras)
        if (engine::VirtualCamera* c = cam.Get()) c->lens.fieldOfView = value;
}

void VirtualCameraControllerW::CutToCurrent() {
    if (engine::CameraBrain* brain = mainCamera.Get()) brain->Cut();
    if (engine::VirtualCamera* c = currentCamera.Get()) c->InvalidateState();
}

void VirtualCameraControllerW::ToggleView(bool isThirdPerson) {
    for (auto& cam : cameras)
        if (engine::VirtualCamera* c = cam.Get())
            c->body.cameraDistance = isThirdPerson ? kThirdPersonDistance : 0.f;
}

void VirtualCameraControllerW::SetCameraFollow(engine::Transform* target, bool switchCam) {
    if (cameras.empty()) return;
    if (switchCam) {
        if (engine::VirtualCamera* c = currentCamera.Get()) c->SetEnabled(false);
        // Wraps round: two cameras give 0, 1, 0. A single camera keeps index 0 and is switched off
        // and on again.
        currentCameraIndex = (currentCameraIndex + 1) % static_cast<int>(cameras.size());
        currentCamera.Reset(cameras[currentCameraIndex].Get());
        if (engine::VirtualCamera* c = currentCamera.Get()) c->SetEnabled(true);
    }
    // Obstacle avoidance waits for the blend to end.
    for (auto& c : colliders)
        if (engine::CameraCollider* collider = c.Get()) collider->SetEnabled(false);
    // An earlier refocus may still have its call pending; left alone, it would switch the
    // colliders on in the middle of the new blend.
    collidersTween.Kill();
    collidersTween = engine::tween::DelayedCall(
                         TimeChangeCamera(),
                         [this] {
                             for (auto& c : colliders)
                                 if (engine::CameraCollider* collider = c.Get()) collider->SetEnabled(true);
                         },
                         true)
                         .SetTarget(gameObject());
    // The camera just switched off keeps its old target, so the blend starts from the old view.
    if (engine::VirtualCamera* c = currentCamera.Get()) {
        c->SetFollow(target);
        c->SetLookAt(target);
    }
}
