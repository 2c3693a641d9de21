/*
 * Turns camera-panel drags into wanted angles and eases the pivot's local rotation toward them.
 * UpdateInput changes only targetAngle, scaled by rotateStrength, and Update moves the transform,
 * so several drags between two updates add up. Start subscribes to the drags, refocuses and takes
 * over the sensitivity setting.
 */
#include "game/character/CameraControllerW.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/character/UITouchPanelC2.h"
#include "game/character/VirtualCameraControllerW.h"
#include "game/stage/DataManagerW.h"

namespace {
// Pivot heights above the character, units.
constexpr float kThirdPersonHeight = 1.5f;
constexpr float kFirstPersonHeight = 3.0f;
// The sensitivity setting when no data manager is there to say.
constexpr float kDefaultSetting = 0.5f;
}  // namespace

void CameraControllerW::Start() {
    listeners() +=
        UITouchPanelC2::OnChangeInput.Subscribe([this](engine::Vec2 delta) { UpdateInput(delta); });
    Refocus();
    DataManagerW* data = DataManagerW::Ins();
    UpdateRotateStrength(data ? data->SensitiveSeting() : kDefaultSetting);
    listeners() +=
        DataManagerW::OnChangeSensitive.Subscribe([this](float percent) { UpdateRotateStrength(percent); });
}

void CameraControllerW::UpdateRotateStrength(float percent) {
    // With the default fields, setting 0 gives 0.10, 0.5 gives 0.25 and 1 gives 0.40 degrees per
    // pixel.
    rotateStrength = (baseRotateStrength - rotateStrengthRange) + percent * 2.f * rotateStrengthRange;
}

void CameraControllerW::UpdateInput(engine::Vec2 delta) {
    targetAngle.x = std::clamp(targetAngle.x - delta.y * rotateStrength, kMinPitch, kMaxPitch);
    targetAngle.y += delta.x * rotateStrength;
}

void CameraControllerW::Update() {
    const engine::Quat wanted = engine::EulerToQuat(targetAngle);
    // The step is a share of the remaining turn: 15 x 1/60 = 0.25 per frame at 60 frames per
    // second.
    transform()->SetLocalRotation(
        engine::Nlerp(transform()->localRotation(), wanted, rotateSpeed * engine::Time::deltaTime()));
}

void CameraControllerW::Refocus() {
    if (VirtualCameraControllerW* cameras = VirtualCameraControllerW::Ins())
        cameras->SetCameraFollow(transform(), true);
    targetAngle = engine::Vec3(kRefocusPitch, 0.f, 0.f);
    // The rotation snaps to zero while the wanted pitch is 18, so the following updates ease the
    // pitch there.
    transform()->SetLocalEulerAngles(engine::Vec3(0.f));
}

void CameraControllerW::ToggleView(bool isThirdPerson) {
    engine::Vec3 p = transform()->localPosition();
    p.y = isThirdPerson ? kThirdPersonHeight : kFirstPersonHeight;
    transform()->SetLocalPosition(p);
}
