/*
 * Runs world loads as a chain of coroutines and places the character on a land's checkpoint. Start
 * waits for the data lists and loads the first world; later requests come through Go or Load. Load
 * either refuses or starts IELoadWorld, which swaps the lands through IESwapLands and reports
 * through the callback. Stages and the progress counters change over many frames, so isLoading_
 * lets one load run at a time. Lands are held by weak reference, so lookups must expect an empty
 * entry even when Stages has elements.
 */
#include "game/stage/StageManagerW.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/screens/LoadWorldGUI.h"
#include "game/stage/AppManagerW.h"
#include "game/stage/CheckPointC2.h"
#include "game/stage/DataManagerW.h"
#include "game/stage/GameplayManagerW.h"
#include "game/stage/ListWorldDataW.h"
#include "toolkit/GUI/GUIController.h"

using engine::Log;

ListWorldDataW* StageManagerW::Worlds() {
    DataManagerW* data = DataManagerW::Ins();
    return data ? data->Worlds().get() : nullptr;
}

Stage* StageManagerW::firstStage() const {
    return Stages.empty() ? nullptr : Stages.front().Get();
}
Stage* StageManagerW::lastStage() const {
    return Stages.empty() ? nullptr : Stages.back().Get();
}
StageData* StageManagerW::firstStageData() const {
    Stage* stage = firstStage();
    return stage ? stage->Data.get() : nullptr;
}

// Searching from the back finds the furthest unlocked land even past a locked one: for unlocked,
// locked, unlocked, locked it returns the third. Entries whose land is gone are passed over.
Stage* StageManagerW::GetLastUnlockedStage() const {
    for (auto it = Stages.rbegin(); it != Stages.rend(); ++it)
        if (Stage* stage = it->Get(); stage && stage->Data && stage->Data->IsUnlocked()) return stage;
    return firstStage();
}

engine::Transform* StageManagerW::GetLastCheckPoint() const {
    Stage* stage = GetLastUnlockedStage();
    if (!stage) return nullptr;
    CheckPointC2* checkPoint = stage->CheckPoint.Get();
    return checkPoint ? checkPoint->transform() : stage->transform();
}

Stage* StageManagerW::GetStage(std::string_view landID) const {
    for (const auto& ref : Stages)
        if (Stage* stage = ref.Get(); stage && stage->IsMine(landID)) return stage;
    return firstStage();
}

void StageManagerW::Start() {
    Log::Info("StageManagerW: waiting for the data lists");
    StartCoroutine(IEWaitLoadData());
}

engine::Routine StageManagerW::IEWaitLoadData() {
    auto isLoaded = [] { return DataManagerW::Ins() && DataManagerW::Ins()->IsLoaded(); };
    co_await engine::WaitUntil(isLoaded);

    ListWorldDataW* worlds = Worlds();
    StageData* lastUnlocked = worlds ? worlds->GetLastUnlockedStage() : nullptr;
    if (!lastUnlocked) {
        // Nothing to build; the loading screen must still be able to close.
        AppManagerW::ShowProblem("No world to play: the world list \"" +
                                 std::string(DataManagerW::kListRoot) +
                                 "/Worlds\" is missing, empty or unreadable.");
        isInitilized_ = true;
        co_return;
    }
    const std::string stageID = lastUnlocked->ID;
    Load(worlds->FindWorld(stageID), false, [this, stageID](bool loaded) {
        // isLoading_ is already false here, so Go finds the stage in the current world and only
        // places the character. The flag below is set after a failed load too, so start-up does
        // not hang on it.
        if (loaded) Go(stageID);
        isInitilized_ = true;
        Log::Info("StageManagerW: initialised on stage \"{}\" of world \"{}\"", stageID,
                  currentWorld_ ? currentWorld_->ID : std::string());
    });
}

void StageManagerW::Go(const StageData* data) {
    if (data) Go(data->ID);
}

void StageManagerW::Go(const std::string& StageID) {
    if (GameplayManagerW* gameplay = GameplayManagerW::Ins()) gameplay->ParkPlayer();
    // A direct move needs a finished world. During a load Stages may be half filled, so the
    // request goes on to Load, which refuses it.
    if (currentWorld_ && currentWorld_->Has(StageID) && !isLoading_) {
        FindLandToGo(StageID);
        return;
    }
    ListWorldDataW* worlds = Worlds();
    if (!worlds) {
        Log::Error("StageManagerW: Go(\"{}\") without a world list", StageID);
        return;
    }
    Load(worlds->FindWorld(StageID), true, [this, StageID](bool loaded) {
        if (loaded) FindLandToGo(StageID);
    });
}

void StageManagerW::Load(std::shared_ptr<WorldDataW> world, bool showGUI, LoadFinish finish) {
    // A refusal calls finish before Load returns, so callers must be ready for the callback to run
    // at once.
    if (isLoading_) {
        Log::Error("StageManagerW: a world load is already running; the load of \"{}\" is refused",
                   world ? world->ID : std::string("(none)"));
        if (finish) finish(false);
        return;
    }
    if (!world) {
        Log::Error("StageManagerW: Load without a world");
        if (finish) finish(false);
        return;
    }
    // Set before the coroutine starts, so a second call made before its first wait ends is refused
    // as well.
    isLoading_ = true;
    StartCoroutine(IELoadWorld(std::move(world), showGUI, std::move(finish)));
}

// The parameters are taken by value because the coroutine's own copies last across its waits,
// while a reference to the caller's argument could dangle.
engine::Routine StageManagerW::IELoadWorld(std::shared_ptr<WorldDataW> world, bool showGUI,
                                           LoadFinish finish) {
    GameplayManagerW* gameplay = GameplayManagerW::Ins();
    if (gameplay) gameplay->SetTheme(world->Theme.get());
    currentWorld_ = world;
    if (gameplay) {
        gameplay->ParkPlayer();
        gameplay->SetPlayerActive(false);
    }
    auto* screens = OrvikExtension::GUI::GUIController::Ins();
    if (showGUI) screens->Open<LoadWorldGUI>();
    // The first load runs under the application's loading screen: the character stays still
    // until that screen closes (the application manager activates it then).
    const bool holdCharacter = !isInitilized_;

    // Replacing 3 lands by 5 takes 0.3 + 3 * 0.1 + 5 * 0.1 + 0.1 + 0.3 = 1.5 seconds of game time,
    // plus the time the templates need to load.
    co_await engine::WaitForSeconds(kLoadEdgeWait);
    co_await IESwapLands(world);
    co_await engine::WaitForSeconds(kLoadEdgeWait);

    if (showGUI) screens->Close<LoadWorldGUI>();
    const bool loaded = !Stages.empty();
    if (!loaded)
        AppManagerW::ShowProblem("World \"" + world->ID +
                                 "\" has no land that could be loaded (see the log).");
    // Cleared before finish, because the start-up callback calls Go, which needs isLoading_ to be
    // false. That callback also sets isInitilized_, which is why holdCharacter was read earlier.
    // Activation comes last, so the character is already in place when it wakes.
    isLoading_ = false;
    if (finish) finish(loaded);
    gameplay = GameplayManagerW::Ins();
    if (gameplay && !holdCharacter) gameplay->SetPlayerActive(true);
}

engine::Routine StageManagerW::IESwapLands(std::shared_ptr<WorldDataW> worldData) {
    currentProgress_ = 0;
    // Must be counted before IEDestroyLands empties Stages. With 3 old and 5 new lands the total
    // is 8, and the fraction stands at 0.375 when the old ones are gone.
    totalProgress_ = static_cast<int>(worldData->Datas.size() + Stages.size());
    co_await IEDestroyLands();
    for (const auto& stage : worldData->Datas) {
        co_await IELoadLand(stage);
        co_await engine::WaitForSeconds(kLandStepWait);
        // Raised even when IELoadLand skipped the land, so the fraction still ends at 1.
        RaiseProgress();
    }
    co_await engine::WaitForSeconds(kLandStepWait);
}

engine::Routine StageManagerW::IEDestroyLands() {
    for (size_t i = 0; i < Stages.size(); ++i) {
        // A land that is already gone still takes its wait and its progress step, which keeps the
        // count equal to the total.
        if (Stage* land = Stages[i].Get()) engine::Object::Destroy(land->gameObject());
        co_await engine::WaitForSeconds(kLandStepWait);
        RaiseProgress();
    }
    Stages.clear();
}

engine::Routine StageManagerW::IELoadLand(std::shared_ptr<StageData> stage) {
    if (!stage) {
        Log::Error("StageManagerW: world \"{}\" lists a stage record that did not load",
                   currentWorld_ ? currentWorld_->ID : std::string());
        co_return;
    }
    const std::string path = stage->LandPath();
    auto request = engine::Resources::LoadAsync<Stage>(path);
    auto isDone = [request] { return request->isDone(); };
    co_await engine::WaitUntil(isDone);
    Stage* original = request->asset();
    if (!original) {
        Log::Error(
            "StageManagerW: land template \"{}\" of stage \"{}\" is missing; the world goes on without it",
            path, stage->ID);
        co_return;
    }
    const engine::Quat rotation = engine::EulerToQuat(stage->SceneEulerAngles);
    engine::GameObject* copy =
        engine::Instantiate(original->gameObject(), stage->ScenePosition, rotation, transform());
    Stage* land = copy ? copy->GetComponent<Stage>() : nullptr;
    // The copy is listed, not the template, since the next load destroys the objects that Stages
    // refers to.
    if (land) Stages.emplace_back(land);
}

void StageManagerW::RaiseProgress() {
    ++currentProgress_;
    // Without the cast the division would be an integer one and give 0 until the last step.
    const float fraction = totalProgress_ > 0 ? static_cast<float>(currentProgress_) / totalProgress_ : 1.f;
    OnUpdateLoadingProgress.Invoke(fraction);
}

void StageManagerW::FindLandToGo(const std::string& landID) {
    // GetStage falls back to the first land, so an id that is not in this world puts the character
    // at the world's start.
    Stage* land = GetStage(landID);
    if (!land) {
        Log::Error("StageManagerW: no land in the scene to go to for \"{}\"", landID);
        return;
    }
    CheckPointC2* checkPoint = land->CheckPoint.Get();
    if (GameplayManagerW* gameplay = GameplayManagerW::Ins())
        gameplay->PlacePlayer(checkPoint ? checkPoint->transform() : land->transform(), true);
}

void StageManagerW::ResetCheckPointLooks() {
    for (const auto& ref : Stages) {
        Stage* land = ref.Get();
        CheckPointC2* checkPoint = land ? land->CheckPoint.Get() : nullptr;
        // The state is read from the checkpoint's own stage record, not from the land's Data;
        // CheckLand reports the two when their ids differ.
        if (checkPoint && checkPoint->Stage) checkPoint->SetUnlockState(checkPoint->Stage->IsUnlocked());
    }
}
