#pragma once
// One simulated frame, in the engine's fixed order:
//   Input → UI events → Start/Update → routines → tweens → fixed steps (FixedUpdate, physics,
//   triggers; 50 Hz of game time) → LateUpdate → end-of-frame destroys → scene load → settings
//   commit → render.
// Engine modules add their work to a stage at a named place (SystemOrder); within a stage,
// systems run by that place, and systems of the same place in the order they were added.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

enum class LoopStage { Input, UIEvents, Tweens, FixedStep, LateTweens, EndOfFrame, Commit, Render, Count };

/// Where a system runs within its stage, lowest first. Every engine system has its place here,
/// so the order inside a stage is written once instead of following who subscribed first.
enum class SystemOrder : int {
    // LoopStage::Input
    InputDevices = 100,       // keys, mouse, touches, axes (engine/input)
    PhysicsQueryReset = 200,  // the debug view's list of this frame's queries (engine/physics)
    AssetDelivery = 300,      // finished asynchronous asset loads (engine/assets)
    Haptics = 400,            // scheduled haptic impulses (engine/platform)
    WebDelivery = 500,        // finished web requests (engine/platform)
    // LoopStage::UIEvents
    UIEvents = 100,  // pointer events of the EventSystem (engine/ui)
    // LoopStage::Tweens and LoopStage::LateTweens
    Tweens = 100,
    // LoopStage::FixedStep
    PhysicsStep = 100,  // collider sync, character moves, trigger callbacks (engine/physics)
    FixedTweens = 200,  // tweens on the physics step see the step's results
    // LoopStage::EndOfFrame (after the deferred destroys)
    SceneLoad = 100,  // a load requested during the frame (engine/assets SceneLoader)
    Audio = 200,      // mixer and sources (engine/audio)
    // LoopStage::Commit
    SettingsCommit = 100,  // the settings store's transaction (engine/platform)
    // LoopStage::Render
    Render = 100,
    /// Systems without a place of their own (tests, tools) run after every named one.
    Unplaced = 1 << 20,
};

class Scene;

class FrameLoop {
public:
    static FrameLoop& Get();

    Connection AddSystem(LoopStage stage, SystemOrder order, std::function<void()> system);
    /// At SystemOrder::Unplaced.
    Connection AddSystem(LoopStage stage, std::function<void()> system) {
        return AddSystem(stage, SystemOrder::Unplaced, std::move(system));
    }

    /// Simulates one frame of `unscaledDelta` real seconds in the active scene.
    void RunFrame(double unscaledDelta);
    /// Physics steps run in this frame (0 at time scale 0).
    int fixedStepsThisFrame() const { return fixedSteps_; }
    /// Most fixed steps one frame may run, so a long hitch cannot snowball.
    int maxFixedStepsPerFrame = 8;
    /// Game frames per second of the simulation (headless and windowed alike).
    static constexpr int kSimulationHz = 60;

    /// Starts over (tests): no accumulated time.
    void ResetAccumulator() { accumulator_ = 0; }

private:
    struct Stage;
    void RunStage(LoopStage stage);
    std::shared_ptr<Stage> stages_[static_cast<int>(LoopStage::Count)];
    double accumulator_ = 0;
    int fixedSteps_ = 0;
};

}  // namespace engine
