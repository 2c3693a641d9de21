#pragma once
// `obby --headless --autopilot [--world W] [--until-stage N]`: the game played by a pilot that
// uses only what a player uses. Each frame, before the frame runs, it looks at the scene the way
// a player looks at the screen and answers through the input backend:
//   - a screen asking something (role selection, stage clear, death, gift, rating, a local ad,
//     a new land) gets a tap on the button that goes on (the death screen: replay);
//   - otherwise the character is steered with the on-screen joystick (a finger held in its area
//     and moved toward the wanted direction, relative to the camera's yaw) along the current
//     land's route hints (RouteHintC2), jumping with Space where a hint says jump.
// The character is never moved directly. Per stage it reports whether the stage was finished,
// how many deaths it took and its game time; a stage not finished within its budget ends the
// run with exit code 1.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace engine {
class GameObject;
class ScriptedInputBackend;
}  // namespace engine
class PlayerW;
class ListWorldDataW;
class RouteHintC2;
class Stage;

namespace obby {

struct AutopilotStageReport {
    std::string id;
    int globalNumber = 0;  // 1-based, as the play screen counts stages
    bool reached = false;
    bool finished = false;
    int deaths = 0;
    float gameTime = 0.f;  // seconds of game time from its checkpoint to the next
};

class Autopilot {
public:
    struct Settings {
        /// Stage numbers (1-based, global) to play: from `first` to `last` inclusive.
        int first = 1;
        int last = 0;
        /// Game seconds a stage may take before the run fails.
        float stageBudget = 120.f;
        /// Ids of the stages `first`..`last`, in order.
        std::vector<std::string> stageIds;
    };

    Autopilot(engine::ScriptedInputBackend& input, Settings settings);
    ~Autopilot();

    /// Looks at the scene and queues this frame's input. Call before each frame.
    void Tick();
    /// Every planned stage finished, or one failed: stop running frames.
    bool Done() const { return done_; }
    bool Succeeded() const { return done_ && !failed_; }
    const std::vector<AutopilotStageReport>& Reports() const { return reports_; }
    /// The per-stage table, one line per stage.
    std::string Table() const;

private:
    bool PassScreens();
    /// The land's route flies from here on: an offer of a vehicle is taken, not declined.
    bool RouteAsksForFlight() const;
    void Steer(PlayerW& player, Stage& land);
    void SetStick(engine::Vec2 direction);
    void ReleaseStick();
    void Jump();
    void OnStageReached(int number);
    void Fail(const std::string& why);

    engine::ScriptedInputBackend& input_;
    Settings settings_;
    std::vector<AutopilotStageReport> reports_;
    bool done_ = false;
    bool failed_ = false;
    std::int64_t frame_ = 0;

    // Which land the route belongs to, and the hint being followed.
    Stage* land_ = nullptr;
    std::vector<RouteHintC2*> hints_;
    size_t hintIndex_ = 0;
    bool jumped_ = false;
    float stuckSince_ = -1.f;
    int current_ = 0;  // global number of the stage being played (0: none yet)
    float stageStart_ = 0.f;
    bool wasAlive_ = true;
    bool revived_ = false;
    engine::Connection reviveHook_;
    engine::Connection stickHook_;

    // The screens found so far, in the order of the table of screens.
    std::array<engine::WeakRef<engine::GameObject>, 7> screens_;

    // The joystick finger and the last tap.
    bool stickDown_ = false;
    engine::Vec2 stickOrigin_{0.f};
    std::int64_t stickDownFrame_ = 0;
    engine::Vec2 stickReading_{0.f};  // the joystick's reading in the last frame
    std::int64_t lastTapFrame_ = -1000;
    bool spaceDown_ = false;
    // An offer taken for its rewarded ad: the frame the ad came up (-1: not up yet), so the ad
    // is watched to its reward instead of closed at once.
    bool takingOffer_ = false;
    std::int64_t adUpSince_ = -1;
};

/// Stores the first stage of world `world` (1-based) as reached, as a player arriving there
/// has it (call on a fresh data directory, before the first frame); returns the number of
/// stages before that world.
int StartAtWorld(const ListWorldDataW& worlds, int world);
/// The same from the shipped world list; false with `error` for a world the game lacks.
bool StartAtWorld(int world, std::string& error);
/// The directory is missing or empty.
bool IsFreshDataDirectory(const std::string& dir);

/// Runs the autopilot headless on the booted game; returns the exit code (0: every planned
/// stage finished).
int RunAutopilot(const AppOptions& options);
/// `obby --autopilot`: a fresh data directory (--data-dir if given, which must be empty or
/// absent, else a new one under the system's temporary folder), the main scene unless --scene,
/// boot, RunAutopilot, shutdown.
int RunAutopilotFromFreshData(AppOptions options);

}  // namespace obby
