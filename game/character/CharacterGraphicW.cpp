#include "game/character/CharacterGraphicW.h"

#include "engine/anim/BipedIK.h"
#include "engine/anim/FeetGrounder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "game/character/CharacterAnimatorW.h"
#include "game/character/CharacterModelW.h"
#include "game/character/PlayerIKC2.h"

namespace {
// Seconds of RotateTo's turn.
constexpr float kRotateToTime = 0.5f;

}  // namespace

void CharacterGraphicW::Awake() {
    ik.Reset(GetComponentInChildren<PlayerIKC2>(true));
    grounderIk.Reset(GetComponentInChildren<engine::FeetGrounder>(true));
    currentModel.Reset(GetComponentInChildren<CharacterModelW>(true));
    if (CharacterModelW* model = currentModel.Get())
        if (PlayerIKC2* hands = ik.Get()) hands->SetSolver(model->fullBodyBipedIK.Get());
}

void CharacterGraphicW::Start() {
    Clear();
}

bool CharacterGraphicW::IsFlyingVehicle() const {
    return currentVehicle && currentVehicleFlies;
}

void CharacterGraphicW::RemoveVehicle() {
    currentVehicle = nullptr;
    currentVehicleFlies = false;
    if (CharacterModelW* model = currentModel.Get()) model->RemoveVehicle();
    OnToggleFly.Invoke(false);
    Clear();
    OnRemoveVehicle.Invoke();
}

void CharacterGraphicW::UpdateRotation() {
    transform()->SetRotation(
        engine::Nlerp(transform()->rotation(), targetRotation, rotationSpeed * engine::Time::deltaTime()));
}

void CharacterGraphicW::SetRotation(engine::Quat rotation) {
    targetRotation = rotation;
    transform()->SetRotation(rotation);
}

void CharacterGraphicW::RotateTo(engine::Quat rotation) {
    targetRotation = rotation;
    rotateTween.Kill();
    rotateTween = engine::tween::Rotate(transform(), rotation, kRotateToTime);
}

void CharacterGraphicW::SetSpeed(float value) {
    speed = value;
    if (CharacterModelW* model = currentModel.Get())
        if (CharacterAnimatorW* a = model->Animator()) a->SetSpeed(value);
}

void CharacterGraphicW::Clear() {}
