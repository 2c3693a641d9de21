#include "engine/core/FrameLoop.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// The systems of one stage, kept sorted by place. Running is safe while systems are added
// (they run from the next frame on) or removed (not called again).
struct FrameLoop::Stage final : detail::EventStateBase {
    struct Slot {
        std::uint64_t id;
        int order;
        std::function<void()> system;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Slot>> slots;
    std::uint64_t nextId = 0;
    int running = 0;
    bool unsorted = false;  // systems were added while the stage ran

    void Remove(std::uint64_t id) override {
        for (auto& s : slots)
            if (s->id == id) s->alive = false;
        if (running == 0) Compact();
    }
    void Compact() {
        std::erase_if(slots, [](const std::shared_ptr<Slot>& s) { return !s->alive; });
        if (!unsorted) return;
        std::stable_sort(slots.begin(), slots.end(), [](auto& a, auto& b) { return a->order < b->order; });
        unsorted = false;
    }
    void Run() {
        const size_t count = slots.size();
        ++running;
        for (size_t i = 0; i < count && i < slots.size(); ++i) {
            Slot* slot = slots[i].get();
            if (slot->alive) slot->system();
        }
        if (--running == 0) Compact();
    }
};

FrameLoop& FrameLoop::Get() {
    static FrameLoop loop;
    return loop;
}

Connection FrameLoop::AddSystem(LoopStage stage, SystemOrder order, std::function<void()> system) {
    auto& s = stages_[static_cast<int>(stage)];
    if (!s) s = std::make_shared<Stage>();
    auto slot =
        std::make_shared<Stage::Slot>(Stage::Slot{++s->nextId, static_cast<int>(order), std::move(system)});
    const std::uint64_t id = slot->id;
    auto at = s->slots.end();
    // While the stage runs, a new system goes to the end so the running walk does not shift;
    // the next compaction puts it in its place.
    if (s->running != 0)
        s->unsorted = true;
    else
        at = std::upper_bound(
            s->slots.begin(), s->slots.end(), slot->order,
            [](int order, const std::shared_ptr<Stage::Slot>& x) { return order < x->order; });
    s->slots.insert(at, std::move(slot));
    return Connection(s, id);
}

void FrameLoop::RunStage(LoopStage stage) {
    auto& s = stages_[static_cast<int>(stage)];
    if (!s) return;
    std::shared_ptr<Stage> keep = s;  // a system may remove every system of its stage
    keep->Run();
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
