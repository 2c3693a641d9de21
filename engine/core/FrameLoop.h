#pragma once
// One simulated frame, in the engine's fixed order:
//   Input → UI events → Start/Update → routines → tweens → fixed steps (FixedUpdate, physics,
//   triggers; 50 Hz of game time) → LateUpdate → end-of-frame destroys → settings commit → render.
// Engine modules add their work to a stage; within a stage, systems run in the order added.
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"

namespace engine {

enum class LoopStage { Input, UIEvents, Tweens, FixedStep, LateTweens, EndOfFrame, Commit, Render, Count };

class Scene;

class FrameLoop {
public:
    static FrameLoop& Get();

    Connection AddSystem(LoopStage stage, std::function<void()> system);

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
    void RunStage(LoopStage stage) { stages_[static_cast<int>(stage)].Invoke(); }
    Event<> stages_[static_cast<int>(LoopStage::Count)];
    double accumulator_ = 0;
    int fixedSteps_ = 0;
};

}  // namespace engine
