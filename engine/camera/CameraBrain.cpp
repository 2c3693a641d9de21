#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace engine {

float CameraBrain::BlendProgress() const {
    if (!blending_ || blendDuration_ <= 0.f) return 1.f;
    return Clamp01(blendTime_ / blendDuration_);
}

VirtualCamera* CameraBrain::PickLive() const {
    VirtualCamera* best = nullptr;
    // The list is in enabling order: a later camera of equal priority wins.
    for (VirtualCamera* cam : VirtualCamera::Enabled())
        if (cam->gameObject()->scene() == gameObject()->scene() && (!best || cam->priority >= best->priority))
            best = cam;
    return best;
}

void CameraBrain::LateUpdate() {
    const bool realTime = ignoreTimeScale || Time::timeScale() <= 0.f;
    ManualUpdate(realTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void CameraBrain::ManualUpdate(float dt) {
    VirtualCamera* live = PickLive();
    if (!live) return;

    // 1. A new live camera: blend to it from what is on screen now.
    if (live != live_.Get() || live->activationSerial() != liveSerial_) {
        VirtualCamera* previous = live_.Get();
        const bool previousStillUp = previous && previous != live && previous->isActiveAndEnabled();
        if (hasPose_ && defaultBlendTime > 0.f && !cutNext_) {
            // A blend already under way is frozen as it looks; so is a camera that went away.
            fromSnapshot_ = blending_ || !previousStillUp;
            snapshot_ = pose_;
            from_.Reset(fromSnapshot_ ? nullptr : previous);
            blending_ = true;
            blendTime_ = 0.f;
            blendDuration_ = defaultBlendTime;
        } else {
            blending_ = false;
        }
        // A camera that was not being updated would damp from stale positions: start it fresh.
        live->InvalidateState();
        live_.Reset(live);
        liveSerial_ = live->activationSerial();
        onCameraActivated.Invoke(previous, live);
    }

    if (cutNext_) {
        cutNext_ = false;
        blending_ = false;
        live->InvalidateState();
    }

    // 2. Update the cameras that are on screen.
    const CameraPose& target = live->UpdateCameraState(dt);
    if (!blending_) {
        pose_ = target;
    } else {
        CameraPose from = snapshot_;
        if (!fromSnapshot_) {
            if (VirtualCamera* src = from_.Get(); src && src->isActiveAndEnabled()) {
                from = src->UpdateCameraState(dt);
                snapshot_ = from;
            }
            // The camera blended from went away: carry on from its last pose.
        }
        blendTime_ += dt;
        pose_ = CameraPose::Lerp(from, target, CameraBlendEase(BlendProgress()));
        if (blendTime_ >= blendDuration_) {
            blending_ = false;
            pose_ = target;
        }
    }
    hasPose_ = true;
    Apply();
}

void CameraBrain::Apply() {
    transform()->SetPositionAndRotation(pose_.position, pose_.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = pose_.lens.fieldOfView;
        camera->nearClipPlane = pose_.lens.nearClipPlane;
        camera->farClipPlane = pose_.lens.farClipPlane;
    }
}

}  // namespace engine
