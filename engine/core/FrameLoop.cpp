#include "engine/core/FrameLoop.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

FrameLoop& FrameLoop::Get() {
    static FrameLoop loop;
    return loop;
}

Connection FrameLoop::AddSystem(LoopStage stage, std::function<void()> system) {
    return stages_[static_cast<int>(stage)].Subscribe(std::move(system));
}

void FrameLoop::RunFrame(double unscaledDelta) {
    Scene& scene = Scene::Active();
    Time::BeginFrame(unscaledDelta);

    RunStage(LoopStage::Input);
    RunStage(LoopStage::UIEvents);

    scene.FlushStarts();
    scene.RunPhase(FramePhase::Update);
    scene.routines().Tick();
    RunStage(LoopStage::Tweens);

    accumulator_ += Time::deltaTime();
    fixedSteps_ = 0;
    const double step = Time::fixedDeltaTime();
    while (accumulator_ + Time::kEpsilon >= step && fixedSteps_ < maxFixedStepsPerFrame) {
        accumulator_ -= step;
        ++fixedSteps_;
        Time::BeginFixedStep();
        scene.FlushStarts();
        scene.RunPhase(FramePhase::FixedUpdate);
        RunStage(LoopStage::FixedStep);
        Time::EndFixedStep();
    }
    if (fixedSteps_ == maxFixedStepsPerFrame && accumulator_ > step) accumulator_ = 0;

    scene.FlushStarts();
    scene.RunPhase(FramePhase::LateUpdate);
    RunStage(LoopStage::LateTweens);

    scene.FlushDestroys();
    RunStage(LoopStage::EndOfFrame);
    RunStage(LoopStage::Commit);
    RunStage(LoopStage::Render);
}

}  // namespace engine
