#include "game/stage/GameplayManagerW.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/collection/BoosterW.h"
#include "game/collection/VehicleDataW.h"
#include "game/stage/DataManagerW.h"
#include "game/stage/DevSwitch.h"
#include "game/stage/GameConfigsW.h"
#include "game/stage/ListWorldDataW.h"
#include "game/stage/StageManagerW.h"
#include "game/stage/ThemeConfig.h"

using engine::Input;
using engine::KeyCode;

namespace {
ListWorldDataW* Worlds() {
    DataManagerW* data = DataManagerW::Ins();
    return data ? data->Worlds().get() : nullptr;
}
}  // namespace

void GameplayManagerW::SetPlayTime(float value) {
    playTime_ = value;
    OnUpdatePlayTime.Invoke(value);
}

void GameplayManagerW::SetIsSlowmotion(bool value) {
    isSlomotion_ = value;
    engine::Time::SetTimeScale(value && configs ? configs->SlomoSpeed : 1.f);
    UpdateSlomotion.Invoke(value);
}

void GameplayManagerW::SetTheme(const ThemeConfig* theme) {
    if (!theme) return;
    if (theme->SkyboxMaterial) engine::RenderSettings::SetSkybox(theme->SkyboxMaterial);
    engine::RenderSettings::SetFogColor(theme->FogColor);
    if (engine::MeshRenderer* ground = groundRenderer.Get(); ground && theme->GroundMaterial)
        ground->SetSharedMaterial(theme->GroundMaterial);
}

void GameplayManagerW::Update() {
    ReadDevelopmentKeys();
    SetPlayTime(playTime_ + engine::Time::deltaTime());
}

void GameplayManagerW::ReadDevelopmentKeys() {
    if (!DevSwitch::IsOn()) return;
    // A key pair: the first key held while the second is pressed this frame.
    auto pair = [](KeyCode held, KeyCode pressed) {
        return Input::GetKey(held) && Input::GetKeyDown(pressed);
    };
    if (pair(KeyCode::B, KeyCode::Alpha2) && skyboxes.size() > 0)
        engine::RenderSettings::SetSkybox(skyboxes[0]);
    if (pair(KeyCode::B, KeyCode::Alpha3) && skyboxes.size() > 1)
        engine::RenderSettings::SetSkybox(skyboxes[1]);
    if (pair(KeyCode::F, KeyCode::Alpha1)) engine::Time::SetTimeScale(0.1f);
    if (pair(KeyCode::F, KeyCode::Alpha2)) engine::Time::SetTimeScale(1.f);
}

void GameplayManagerW::ToggleView(bool isThirdPerson) {
    engine::Log::Error(
        "GameplayManagerW: ToggleView({}) needs the character's cameras, not in this build yet",
        isThirdPerson);
}

void GameplayManagerW::ShowInter(const std::string& location, std::function<void()> finish) {
    DataManagerW* data = DataManagerW::Ins();
    const int reached = data ? data->StageUnlockedCount() : 0;
    if (reached > 1)
        engine::Log::Info("GameplayManagerW: no ad manager in this build; \"{}\" goes on without an ad",
                          location);
    if (finish) finish();
}

void GameplayManagerW::ReplayStage() {
    engine::Log::Error("GameplayManagerW: ReplayStage needs the character, not in this build yet");
}

void GameplayManagerW::SkipStage() {
    engine::Log::Error("GameplayManagerW: SkipStage needs the character, not in this build yet");
}

void GameplayManagerW::Revive() {
    engine::Log::Error("GameplayManagerW: Revive needs the character, not in this build yet");
}

void GameplayManagerW::RestartGame() {
    ListWorldDataW* worlds = Worlds();
    StageManagerW* stages = StageManagerW::Ins();
    if (!worlds || !stages) {
        engine::Log::Error("GameplayManagerW: RestartGame without a world list or stage manager");
        return;
    }
    worlds->ResetDatas();
    if (StageData* current = worlds->GetLastUnlockedStage()) stages->Go(current->ID);
}
