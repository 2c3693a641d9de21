/*
 * Shows a checkpoint as locked or unlocked and turns the character's entry into stored progress.
 * Start takes the look from the stage's flag. OnTriggerEnter lets through only the Player tag on a
 * stage still locked, and Check then counts, changes the look, unlocks, announces and plays the
 * effects, in that order.
 */
#include "game/stage/CheckPointC2.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/DelayedCall.h"
#include "engine/tween/TransformTweens.h"
#include "game/screens/ClearStageGUI.h"
#include "game/stage/DataManagerW.h"
#include "game/stage/TagNamesC2.h"
#include "services/analytics/FirebaseLogger.h"
#include "toolkit/Audio/AudioManager.h"
#include "toolkit/Audio/Vibrator.h"
#include "toolkit/GUI/GUIController.h"

void CheckPointC2::Start() {
    if (Stage) SetUnlockState(Stage->IsUnlocked());
}

void CheckPointC2::SetUnlockState(bool isUnlocked) {
    if (engine::MeshRenderer* plate = groundRenderer.Get()) {
        const auto& material = isUnlocked ? unlockedGroundMaterial : lockedGroundMaterial;
        // A material that is not assigned leaves the plate with the one it already has.
        if (material) plate->SetSharedMaterial(material);
    }
    if (engine::GameObject* model = checkPointModel.Get()) model->SetActive(isUnlocked);
}

void CheckPointC2::OnTriggerEnter(engine::Collider& other) {
    if (!Stage || Stage->IsUnlocked()) return;
    if (!other.CompareTag(TagNamesC2::Player)) return;
    Check();
}

// Uses Stage without testing it, so a caller must have ruled out null first, as OnTriggerEnter
// does.
void CheckPointC2::Check() {
    if (auto* logger = API::LogEvent::FirebaseLogger::Ins())
        logger->LogEvent("reach_Stage", {"Stage_id", Stage->ID});
    OrvikExtension::Vibrator::SoftVibrate();

    DataManagerW* data = DataManagerW::Ins();
    // A stored count of 2 gives 3, and 3 % 3 == 0 opens the clear screen below. Without a data
    // manager this is 1, so nothing is stored and no screen opens.
    const int reached = (data ? data->StageUnlockedCount() : 0) + 1;
    if (data) data->SetStageUnlockedCount(reached);

    SetUnlockState(true);
    Stage->Unlock();
    // Raised after the count is stored and Unlock has been called, so listeners act on the new
    // progress.
    OnUnlockStage.Invoke(Stage.get());

    if (engine::ParticleSystem* effect = particle.Get()) effect->Play();
    if (auto* audio = OrvikExtension::Audio::AudioManager::Ins(); audio && reachAudio)
        audio->PlaySFX(reachAudio);
    if (engine::GameObject* model = checkPointModel.Get()) {
        // The tween starts from the current scale, so the zero makes the model grow from nothing;
        // OutBack carries it slightly past 1 before it settles.
        model->transform()->SetLocalScale(engine::Vec3(0.f));
        engine::tween::Scale(model->transform(), 1.f, 0.5f).SetEase(engine::tween::Ease::OutBack);
    }

    if (reached % kClearScreenEvery == 0) {
        // Counted in real time: slow motion does not stretch it.
        engine::tween::DelayedCall(
            kClearScreenDelay, [] { OrvikExtension::GUI::GUIController::Ins()->Open<ClearStageGUI>(); },
            true);
    }
}
