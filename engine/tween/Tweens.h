#pragma once
// The tween manager's public face: control of tweens by id or target, and the update passes.
// The manager joins the frame loop by itself when the first tween is made: normal tweens step
// at LoopStage::Tweens, fixed ones at every LoopStage::FixedStep, late ones at
// LoopStage::LateTweens. Only root tweens are found by id or target (not the parts of a
// sequence).
#include <cstddef>
#include <string_view>

#include "engine/tween/UpdateType.h"

namespace engine {
class Object;
}

namespace engine::tween {

class Tweens {
public:
    /// Joins the frame loop now. The app calls this at start-up so that the tween systems
    /// hold a fixed place among the systems of each stage; otherwise the first tween made
    /// joins it.
    static void Init();

    /// Kills every tween with this id (completing each first when `complete`); returns how many.
    static int Kill(std::string_view id, bool complete = false);
    static int Kill(const Object* id, bool complete = false);
    /// Kills every tween whose target (SetTarget) is `target`.
    static int KillTarget(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);

    static int Complete(std::string_view id);
    static int Complete(const Object* id);
    static int Pause(std::string_view id);
    static int Pause(const Object* id);
    static int Play(std::string_view id);
    static int Play(const Object* id);
    /// Whether a live tween with this id is playing (not paused, not complete).
    static bool IsTweening(std::string_view id);
    static bool IsTweening(const Object* id);

    /// Live root tweens (complete tweens kept alive with SetAutoKill(false) included).
    static int ActiveCount();
    /// Slots of the tween pool, and those in use (killed tweens hold theirs until the next
    /// update pass of their type).
    static std::size_t PoolCapacity();
    static std::size_t PoolInUse();

    /// One update pass by hand (the frame loop calls this; tests and benchmarks may too).
    /// Seconds: `deltaTime` of game time, `unscaledDeltaTime` of real time.
    static void Update(UpdateType type, float deltaTime, float unscaledDeltaTime);
    /// Drops every tween at once without callbacks (tests, new runs).
    static void Reset();
};

}  // namespace engine::tween
