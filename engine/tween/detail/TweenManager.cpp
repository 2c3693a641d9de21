#include "engine/tween/detail/TweenManager.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::tween::detail {

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}

TweenManager::TweenManager() {
    FrameLoop& loop = FrameLoop::Get();
    hooks_[static_cast<int>(UpdateType::Normal)] =
        loop.AddSystem(LoopStage::Tweens, SystemOrder::Tweens,
                       [this] { Update(UpdateType::Normal, Time::deltaTime(), Time::unscaledDeltaTime()); });
    hooks_[static_cast<int>(UpdateType::Fixed)] =
        loop.AddSystem(LoopStage::FixedStep, SystemOrder::FixedTweens,
                       [this] { Update(UpdateType::Fixed, Time::fixedDeltaTime(), Time::fixedDeltaTime()); });
    hooks_[static_cast<int>(UpdateType::Late)] =
        loop.AddSystem(LoopStage::LateTweens, SystemOrder::Tweens,
                       [this] { Update(UpdateType::Late, Time::deltaTime(), Time::unscaledDeltaTime()); });
}

TweenHandle TweenManager::CreateRoot() {
    const std::uint32_t index = pool_.Allocate();
    created_.push_back(index);
    return {index, pool_[index].generation};
}

void TweenManager::Update(UpdateType type, double deltaTime, double unscaledDeltaTime) {
    if (updating_ > 0) {
        Log::Error("Tweens: Update called from inside a tween update; ignored");
        return;
    }
    ++updating_;
    FlushCreated();
    // One pass steps the list and drops what ended, in place. Tweens created by callbacks
    // meanwhile wait in created_ for the next pass.
    auto& list = lists_[static_cast<int>(type)];
    const size_t count = list.size();
    size_t kept = 0;
    const ViewCull::Sight* sight = nullptr;
    for (size_t i = 0; i < count; ++i) {
        const std::uint32_t index = list[i];
        const TweenCore& core = pool_[index];
        if (!core.killed && !core.nested && core.updateType == type) {
            const bool realTime = core.unscaled && type != UpdateType::Fixed;
            runner_.StepInPass(index, realTime ? unscaledDeltaTime : deltaTime, sight);
        }
        if (core.killed) {
            // No callback of it is running any more, so its slot can go back to the pool.
            ReleaseTree(index);
        } else if (core.nested) {
            // Now owned by its sequence.
        } else if (core.updateType != type) {
            lists_[static_cast<int>(core.updateType)].push_back(index);
        } else {
            list[kept++] = index;
        }
    }
    list.resize(kept);
    --updating_;
}

void TweenManager::FlushCreated() {
    for (const std::uint32_t index : created_) {
        TweenCore& core = pool_[index];
        if (core.killed) {
            ReleaseTree(index);
        } else if (!core.nested) {
            lists_[static_cast<int>(core.updateType)].push_back(index);
        }
    }
    created_.clear();
}

void TweenManager::ReleaseTree(std::uint32_t index) {
    TweenCore& core = pool_[index];
    for (const SequenceItem& item : core.more().items)
        if (item.child != kNoSlot) ReleaseTree(item.child);
    if (!core.killed) TweenPool::Invalidate(core);
    pool_.Release(index);
}

int TweenManager::ActiveCount() {
    return ForEachRoot([](const TweenCore&) { return true; }, [](std::uint32_t) {});
}

void TweenManager::Reset() {
    if (updating_ > 0) {
        Log::Error("Tweens: Reset called from inside a tween update; killing every tween instead");
        ForEachRoot([](const TweenCore&) { return true; }, [this](std::uint32_t i) { runner_.Drop(i); });
        return;
    }
    pool_.ReleaseAll();
    for (auto& list : lists_) list.clear();
    created_.clear();
}

}  // namespace engine::tween::detail
