/*
 * Carries out play actions by passing them to the character, the stage manager, the world list,
 * the cameras and the ads, while keeping only play time, slow motion and music state itself. Those
 * partners are looked up at each call and may be absent: actions that cannot work without them log
 * an error and return, the others skip the missing part. Stage actions work out their target from
 * the unlocked flags in the world list, then hand its ID to StageManagerW::Go.
 */
#include "game/stage/GameplayManagerW.h"

#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/character/CameraControllerW.h"
#include "game/character/CharacterGraphicW.h"
#include "game/character/CharacterModelW.h"
#include "game/character/PlayerW.h"
#include "game/character/VirtualCameraControllerW.h"
#include "game/collection/BoosterManagerW.h"
#include "game/collection/BoosterW.h"
#include "game/collection/VehicleDataW.h"
#include "game/stage/DataManagerW.h"
#include "game/stage/DevSwitch.h"
#include "game/stage/GameConfigsW.h"
#include "game/stage/ListWorldDataW.h"
#include "game/stage/StageManagerW.h"
#include "game/stage/ThemeConfig.h"
#include "services/ads/AdManager.h"
#include "services/analytics/FirebaseLogger.h"
#include "toolkit/Audio/AudioManager.h"

using engine::Input;
using engine::KeyCode;

namespace {
// Null both when there is no data manager and while its world list has not loaded, so callers have
// one case to test.
ListWorldDataW* Worlds() {
    DataManagerW* data = DataManagerW::Ins();
    return data ? data->Worlds().get() : nullptr;
}

void LogStageEvent(const char* name, const StageData* stage) {
    auto* logger = API::LogEvent::FirebaseLogger::Ins();
    if (logger && stage) logger->LogEvent(name, {"Stage_id", stage->ID});
}
}  // namespace

void GameplayManagerW::SetPlayTime(float value) {
    playTime_ = value;
    OnUpdatePlayTime.Invoke(value);
}

void GameplayManagerW::SetIsSlowmotion(bool value) {
    isSlomotion_ = value;
    // Reads as (value && configs) ? SlomoSpeed : 1. Without configs, switching on keeps normal
    // speed, yet the flag is set and the event still goes out.
    engine::Time::SetTimeScale(value && configs ? configs->SlomoSpeed : 1.f);
    UpdateSlomotion.Invoke(value);
}

void GameplayManagerW::SetTheme(const ThemeConfig* theme) {
    if (!theme) return;
    // A theme without a sky or ground material keeps the one in place, whereas the fog colour is
    // always replaced.
    if (theme->SkyboxMaterial) engine::RenderSettings::SetSkybox(theme->SkyboxMaterial);
    engine::RenderSettings::SetFogColor(theme->FogColor);
    if (engine::MeshRenderer* ground = groundRenderer.Get(); ground && theme->GroundMaterial)
        ground->SetSharedMaterial(theme->GroundMaterial);
    // Overwritten even when the theme has no music, so that a later StartMusic uses its fallback
    // and not an older theme's clip. Once music is running, such a theme leaves the current clip
    // playing.
    themeMusic_ = theme->Music;
    if (musicStarted_ && themeMusic_)
        if (auto* audio = OrvikExtension::Audio::AudioManager::Ins())
            audio->ChangeBGMusic(themeMusic_, false);
}

void GameplayManagerW::StartMusic(const std::shared_ptr<engine::AudioClip>& fallback) {
    // Set before the clip is chosen, so even a start that finds no clip lets the next theme with
    // music begin playing.
    musicStarted_ = true;
    const std::shared_ptr<engine::AudioClip>& clip = themeMusic_ ? themeMusic_ : fallback;
    if (auto* audio = OrvikExtension::Audio::AudioManager::Ins(); audio && clip)
        audio->ChangeBGMusic(clip, false);
}

void GameplayManagerW::Update() {
    ReadDevelopmentKeys();
    // Goes through the setter so that OnUpdatePlayTime is raised. At time scale 0.5, a real frame
    // of 0.02 s adds 0.01.
    SetPlayTime(playTime_ + engine::Time::deltaTime());
}

void GameplayManagerW::ReadDevelopmentKeys() {
    if (!DevSwitch::IsOn()) return;
    // A key pair: the first key held while the second is pressed this frame.
    auto pair = [](KeyCode held, KeyCode pressed) {
        // The order counts: holding V and then pressing 1 works, holding 1 and then pressing V
        // does not.
        return Input::GetKey(held) && Input::GetKeyDown(pressed);
    };
    // V + 1..4 put vehicles[0..3] on the character (a short list leaves the missing keys idle),
    // V + R takes the vehicle off.
    CharacterGraphicW* graphic = Player() ? Player()->Graphic() : nullptr;
    if (graphic) {
        constexpr KeyCode kVehicleKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                            KeyCode::Alpha4};
        for (size_t i = 0; i < std::size(kVehicleKeys); ++i)
            if (pair(KeyCode::V, kVehicleKeys[i]) && i < vehicles.size() && vehicles[i])
                graphic->SetVehicle(vehicles[i].get());
        if (pair(KeyCode::V, KeyCode::R)) graphic->RemoveVehicle();
    }
    if (pair(KeyCode::B, KeyCode::Alpha2) && skyboxes.size() > 0)
        engine::RenderSettings::SetSkybox(skyboxes[0]);
    if (pair(KeyCode::B, KeyCode::Alpha3) && skyboxes.size() > 1)
        engine::RenderSettings::SetSkybox(skyboxes[1]);
    if (pair(KeyCode::C, KeyCode::Alpha1)) ToggleView(true);
    if (pair(KeyCode::C, KeyCode::Alpha2)) ToggleView(false);
    // Writes the engine's time scale directly, so IsSlowmotion and its listeners do not notice;
    // the next SetIsSlowmotion replaces the value.
    if (pair(KeyCode::F, KeyCode::Alpha1)) engine::Time::SetTimeScale(0.1f);
    if (pair(KeyCode::F, KeyCode::Alpha2)) engine::Time::SetTimeScale(1.f);
}

void GameplayManagerW::ToggleView(bool isThirdPerson) {
    // The view lives in three places: the virtual cameras, the character's follow camera and its
    // model. They must switch together, or the model's visibility would not fit the camera. Only
    // the first works without a character.
    if (auto* virtualCameras = VirtualCameraControllerW::Ins()) virtualCameras->ToggleView(isThirdPerson);
    PlayerW* character = Player();
    if (!character) return;
    if (CameraControllerW* follow = character->CamFollow()) follow->ToggleView(isThirdPerson);
    if (CharacterGraphicW* graphic = character->Graphic())
        if (CharacterModelW* model = graphic->CurrentModel()) model->ToggleGraphic(isThirdPerson);
}

void GameplayManagerW::ShowInter(const std::string& location, std::function<void()> finish) {
    DataManagerW* data = DataManagerW::Ins();
    auto* ads = API::Ads::AdManager::Ins();
    // With a count of 0 or 1 no ad is requested and finish runs at once; 2 is the first count that
    // can show one.
    if (ads && data && data->StageUnlockedCount() > 1) {
        // The ad manager calls back once in every case (shown, skipped by its limits, failed).
        ads->ShowFull(location, std::move(finish));
        // Leaving here keeps finish to a single call, since the ad manager now owns it.
        return;
    }
    if (finish) finish();
}

void GameplayManagerW::ReplayStage() {
    PlayerW* character = Player();
    StageManagerW* stages = StageManagerW::Ins();
    if (!character || !stages) {
        engine::Log::Error("GameplayManagerW: ReplayStage without a character or stage manager");
        return;
    }
    character->Revive();
    // With no checkpoint to return to, the character is still revived but is not moved.
    if (engine::Transform* point = stages->GetLastCheckPoint()) character->SetPosition(point, true);
}

void GameplayManagerW::SkipStage() {
    ListWorldDataW* worlds = Worlds();
    StageManagerW* stages = StageManagerW::Ins();
    if (!worlds || !stages) {
        engine::Log::Error("GameplayManagerW: SkipStage without a world list or stage manager");
        return;
    }
    const int index = worlds->GetLastUnlockedStageIndex();
    // Logs the stage being left, not the target.
    LogStageEvent("skip_Stage", worlds->GetLastUnlockedStage());
    // Past the end GetStage falls back to the first land: with 10 stages, index 9 asks for 10 and
    // gets the first stage.
    StageData* next = worlds->GetStage(index + 1);
    if (PlayerW* character = Player()) character->Revive();
    if (next) stages->Go(next->ID);
}

void GameplayManagerW::Revive() {
    auto* boosters = BoosterManagerW::Ins();
    // The shield is requested before the character comes back. A missing booster or manager does
    // not prevent the revive.
    if (boosters && shieldBooster) boosters->UseBooster(shieldBooster);
    if (PlayerW* character = Player()) character->Revive();
    if (ListWorldDataW* worlds = Worlds()) LogStageEvent("revive", worlds->GetLastUnlockedStage());
}

void GameplayManagerW::RestartGame() {
    ListWorldDataW* worlds = Worlds();
    StageManagerW* stages = StageManagerW::Ins();
    if (!worlds || !stages) {
        engine::Log::Error("GameplayManagerW: RestartGame without a world list or stage manager");
        return;
    }
    // Must come first: the flags are back at their defaults before the checkpoint looks are reset
    // and before the current stage is looked up below. Otherwise the game would go to the old last
    // stage.
    worlds->ResetDatas();
    stages->ResetCheckPointLooks();
    if (StageData* current = worlds->GetLastUnlockedStage()) stages->Go(current->ID);
}

void GameplayManagerW::ParkPlayer() {
    if (PlayerW* character = Player()) character->transform()->SetParent(transform(), true);
}

void GameplayManagerW::SetPlayerActive(bool isActivated) {
    if (PlayerW* character = Player()) character->SetIsActivated(isActivated);
}

void GameplayManagerW::PlacePlayer(engine::Transform* point, bool refocus) {
    PlayerW* character = Player();
    // A null point leaves the character where it is.
    if (character && point) character->SetPosition(point, refocus);
}
