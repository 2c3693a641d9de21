#pragma once
// Owns the lands that stand in the scene. A world is loaded whole: every land of the current
// world is in the scene at once; changing world destroys every land, then loads each land of
// the new world in list order, raising OnUpdateLoadingProgress after each step (M lands replaced
// by N give M + N steps; the fraction reaches 1 exactly after the last land). The manager also
// moves the character to the start (checkpoint) of any stage by id, loading its world first when
// it is not the one in the scene.
//
// Start-up: once DataManagerW::IsLoaded, the world of the current stage is built without the
// world-loading screen (the application's loading screen covers it), the character is placed on
// that stage's checkpoint, and IsInitilized becomes true (for the rest of the run).
//
// A world load, step by step (all waits in game time): theme; currentWorld; the character back
// under the gameplay manager and deactivated; the loading screen (showGUI); 0.3 s; every land
// destroyed (0.1 s after each); every land loaded (asynchronously, 0.1 s after each); 0.1 s;
// 0.3 s; the screen closed; `finish(true)`; the character activated.
//
// Faults handled here (normal play never causes them): a land template that is missing is logged
// with its path and skipped; a world with no land at all logs an error and shows a message;
// a second load asked while one runs is refused with a log line and its `finish(false)` is called
// at once.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "game/stage/Stage.h"
#include "game/stage/WorldDataW.h"
#include "toolkit/Common/Singleton.h"

namespace engine {
class Transform;
}
class ListWorldDataW;

class StageManagerW : public OrvikExtension::Singleton<StageManagerW> {
public:
    /// Called once when a world load ends: true when the world was built (even with some lands
    /// missing), false when the load was refused or no land of the world could be loaded.
    using LoadFinish = std::function<void(bool loaded)>;

    /// Game-time waits of a world load, seconds.
    static constexpr float kLoadEdgeWait = 0.3f;
    static constexpr float kLandStepWait = 0.1f;

    /// The lands now in the scene, in load order (the world's stage order). Lands put here in
    /// the scene by hand are destroyed by the first load.
    std::vector<engine::WeakRef<Stage>> Stages;

    /// Raised after each loading step with done / total steps.
    inline static engine::Event<float> OnUpdateLoadingProgress;

    /// The world whose lands are (being) loaded; empty until the first load starts.
    const std::shared_ptr<WorldDataW>& currentWorld() const { return currentWorld_; }
    /// True once the first world is built and the character placed.
    bool IsInitilized() const { return isInitilized_; }
    /// A world load is running.
    bool IsLoading() const { return isLoading_; }
    int currentProgress() const { return currentProgress_; }
    int totalProgress() const { return totalProgress_; }

    Stage* firstStage() const;
    Stage* lastStage() const;
    StageData* firstStageData() const;

    /// Moves the character to the start of that stage, loading its world first if needed (an id
    /// no world holds loads the first world, even when it is the current one).
    void Go(const std::string& StageID);
    void Go(const StageData* data);
    /// Starts loading `world` (see the header comment).
    void Load(std::shared_ptr<WorldDataW> world, bool showGUI, LoadFinish finish = {});

    /// The last land in Stages whose stage is unlocked; the first land if none is.
    Stage* GetLastUnlockedStage() const;
    /// The transform of GetLastUnlockedStage()'s checkpoint (nullptr without lands).
    engine::Transform* GetLastCheckPoint() const;
    /// The first land whose stage has that id; firstStage() if none has.
    Stage* GetStage(std::string_view landID) const;
    /// Every checkpoint in the scene shows its stage's stored state again (after a reset).
    void ResetCheckPointLooks();

    void Start() override;

private:
    engine::Routine IEWaitLoadData();
    engine::Routine IELoadWorld(std::shared_ptr<WorldDataW> world, bool showGUI, LoadFinish finish);
    engine::Routine IESwapLands(std::shared_ptr<WorldDataW> worldData);
    engine::Routine IEDestroyLands();
    engine::Routine IELoadLand(std::shared_ptr<StageData> stage);
    void RaiseProgress();
    void FindLandToGo(const std::string& landID);
    static ListWorldDataW* Worlds();

    std::shared_ptr<WorldDataW> currentWorld_;
    bool isInitilized_ = false;
    bool isLoading_ = false;
    int currentProgress_ = 0;
    int totalProgress_ = 0;
};
