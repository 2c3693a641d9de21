/*
 * Keeps the character's visible model in step with the skin, hat, vehicle and speed in use. Awake
 * links the model already in the scene and subscribes to hat and skin changes; Start launches a
 * coroutine that dresses the character once the data manager reports loaded. The vehicle and speed
 * are stored here as well as passed to the model, so that ChangeModel can apply them to a
 * replacement. A ride ends in RemoveVehicle, called either from outside or by the count-down's
 * callback.
 */
#include "game/character/CharacterGraphicW.h"

#include "engine/anim/BipedIK.h"
#include "engine/anim/FeetGrounder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/WorldSprite.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Sprite.h"
#include "game/character/CharacterAnimatorW.h"
#include "game/character/CharacterModelW.h"
#include "game/character/PlayerIKC2.h"
#include "game/collection/HatDataW.h"
#include "game/collection/ListShopDataW.h"
#include "game/collection/SkinDataW.h"
#include "game/collection/VehicleDataW.h"
#include "game/stage/DataManagerW.h"
#include "game/stage/TimeCounterParkour.h"
#include "toolkit/Pool/PoolObjects.h"

namespace {
// Seconds of RotateTo's turn.
constexpr float kRotateToTime = 0.5f;

// Null when the data manager or hat list is absent, or when the item in use is not a HatDataW.
const HatDataW* HatInUse() {
    DataManagerW* data = DataManagerW::Ins();
    ListShopDataW* hats = data ? data->Hats().get() : nullptr;
    return hats ? dynamic_cast<const HatDataW*>(hats->Using()) : nullptr;
}
}  // namespace

void CharacterGraphicW::Awake() {
    ik.Reset(GetComponentInChildren<PlayerIKC2>(true));
    grounderIk.Reset(GetComponentInChildren<engine::FeetGrounder>(true));
    currentModel.Reset(GetComponentInChildren<CharacterModelW>(true));
    // The scene's own model serves until the first ChangeModel, so the hands need its solver
    // already.
    if (CharacterModelW* model = currentModel.Get())
        if (PlayerIKC2* hands = ik.Get()) hands->SetSolver(model->fullBodyBipedIK.Get());
    listeners() += DataManagerW::OnChangeUsingHat.Subscribe([this](HatDataW* hat) { ChangeHat(hat); });
    listeners() += DataManagerW::OnChangeUsingSkin.Subscribe([this](SkinDataW* skin) { ChangeModel(skin); });
}

void CharacterGraphicW::Start() {
    StartCoroutine(IEWaitDataThenDress());
    Clear();
}

// The skin in use cannot be read before the data is loaded, so the scene's model stays on view
// while this waits.
engine::Routine CharacterGraphicW::IEWaitDataThenDress() {
    const auto loaded = [] { return DataManagerW::Ins() && DataManagerW::Ins()->IsLoaded(); };
    co_await engine::WaitUntil(loaded);
    ListShopDataW* skins = DataManagerW::Ins()->ShopSkins().get();
    const SkinDataW* skin = skins ? dynamic_cast<const SkinDataW*>(skins->Using()) : nullptr;
    if (skin)
        ChangeModel(skin);
    else
        engine::Log::Error("CharacterGraphicW: no skin in use; keeping the model in the scene");
}

// The skin is checked in full before the old model is given up, so a bad skin leaves the character
// dressed. The new copy then gets hat, scale, speed and vehicle again, because a pooled copy knows
// nothing of its predecessor's.
void CharacterGraphicW::ChangeModel(const SkinDataW* skin) {
    engine::GameObject* prefab = skin ? skin->ModelPrefab.get() : nullptr;
    const CharacterModelW* original = prefab ? prefab->GetComponent<CharacterModelW>() : nullptr;
    if (!original) {
        engine::Log::Error(
            "CharacterGraphicW: skin '{}' has no character model (ModelPrefab '{}'); keeping the "
            "current model",
            skin ? skin->ID : std::string("(none)"), skin ? skin->ModelPrefab.path() : std::string());
        return;
    }
    if (CharacterModelW* old = currentModel.Get()) {
        old->Recyle();
        // A model placed in the scene (not from the pool) is not recycled by Recyle: hide it.
        if (old->gameObject()->activeSelf()) old->gameObject()->SetActive(false);
    }
    CharacterModelW* model = OrvikExtension::PoolObjects::Ins()->Spawn(original, transform());
    if (!model) return;
    currentModel.Reset(model);
    // May be null, since a model can lack hands; it is passed on either way.
    engine::BipedIK* solver = model->fullBodyBipedIK.Get();
    if (PlayerIKC2* hands = ik.Get()) hands->SetSolver(solver);
    grounderIk.Reset(model->GetComponentInChildren<engine::FeetGrounder>(true));
    model->ChangeHat(HatInUse());
    model->transform()->SetLocalScale(engine::Vec3(1.f));
    if (CharacterAnimatorW* a = model->Animator()) a->SetSpeed(speed);
    // Goes straight to the model, not through this class's SetVehicle, so a skin change in
    // mid-ride neither restarts the count-down nor fires the mount events again.
    if (currentVehicle) model->SetVehicle(currentVehicle);
}

// The hat is not stored here; ChangeModel reads it afresh through HatInUse.
void CharacterGraphicW::ChangeHat(const HatDataW* hat) {
    if (CharacterModelW* model = currentModel.Get()) model->ChangeHat(hat);
}

bool CharacterGraphicW::IsFlyingVehicle() const {
    return currentVehicle && currentVehicleFlies;
}

// A null vehicle is refused before any state changes or event fires. OnEquipVehicle goes out while
// CurrentVehicle still returns the previous vehicle; OnToggleFly goes out last, when the new one
// is in place.
void CharacterGraphicW::SetVehicle(const VehicleDataW* vehicle) {
    if (!vehicle) {
        engine::Log::Error("CharacterGraphicW.SetVehicle: no vehicle given");
        return;
    }
    OnEquipVehicle.Invoke();
    if (engine::WorldSprite* avatar = vehicleAvatar.Get()) {
        if (const engine::ui::Sprite* picture = vehicle->Avatar.get()) {
            avatar->texture = picture->texture();
            avatar->uvRect = picture->uv();
        }
        avatar->transform()->SetLocalScale(engine::Vec3(vehicle->avatarScale));
    }
    // The callback dismounts when TimeUse seconds have run out. Without a counter nothing here
    // limits the ride, which then lasts until RemoveVehicle is called.
    if (TimeCounterParkour* count = counter.Get())
        count->CountDown(static_cast<float>(vehicle->TimeUse), [this] { RemoveVehicle(); });
    currentVehicle = vehicle;
    currentVehicleFlies = vehicle->IsFly;
    if (CharacterModelW* model = currentModel.Get()) model->SetVehicle(vehicle);
    OnToggleFly.Invoke(vehicle->IsFly);
}

// The state is cleared before the events fire, so their listeners already see HasVehicle as false.
// With nothing mounted it still runs in full, events included.
void CharacterGraphicW::RemoveVehicle() {
    currentVehicle = nullptr;
    currentVehicleFlies = false;
    if (CharacterModelW* model = currentModel.Get()) model->RemoveVehicle();
    OnToggleFly.Invoke(false);
    // Matters for an early dismount: a count-down left running would dismount a second time when
    // it ended.
    Clear();
    OnRemoveVehicle.Invoke();
}

// Each call covers a share of the remaining turn: at 12 per second and a frame of 1/60 s, the
// share is 0.2. Steps therefore shrink as the target nears.
void CharacterGraphicW::UpdateRotation() {
    transform()->SetRotation(
        engine::Nlerp(transform()->rotation(), targetRotation, rotationSpeed * engine::Time::deltaTime()));
}

// The target moves too, or the next UpdateRotation would turn the character back toward the old
// one.
void CharacterGraphicW::SetRotation(engine::Quat rotation) {
    targetRotation = rotation;
    transform()->SetRotation(rotation);
}

// The running turn is killed first so that two tweens do not drive one rotation, and the target is
// set so that UpdateRotation pulls the same way as the tween.
void CharacterGraphicW::RotateTo(engine::Quat rotation) {
    targetRotation = rotation;
    rotateTween.Kill();
    rotateTween = engine::tween::Rotate(transform(), rotation, kRotateToTime);
}

// Stored even when there is no model or animator to take it, for ChangeModel to apply later.
void CharacterGraphicW::SetSpeed(float value) {
    speed = value;
    if (CharacterModelW* model = currentModel.Get())
        if (CharacterAnimatorW* a = model->Animator()) a->SetSpeed(value);
}

// Touches the count-down alone; a mounted vehicle stays mounted.
void CharacterGraphicW::Clear() {
    if (TimeCounterParkour* count = counter.Get()) count->StopCountDown();
}
