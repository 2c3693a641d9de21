#include "engine/tween/detail/TweenManager.h"

#include <algorithm>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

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
    // Filled only while something is parked; a log that fills up is folded into the clocks.
    for (auto& runs : clock_) runs.reserve(kClockRuns);
}

TweenHandle TweenManager::CreateRoot() {
    const std::uint32_t index = pool_.Allocate();
    // Every slot has its parking record (they grow with the pool, a chunk at a time).
    if (parked_.size() < pool_.capacity()) parked_.resize(pool_.capacity());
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
    const int t = static_cast<int>(type);
    const std::int64_t pass = passes_[t]++;
    if (parkedCount_[t] > 0) LogClock(t, pass, deltaTime, unscaledDeltaTime);
    passType_ = t;
    // One pass steps the list and drops what ended, in place. Tweens created by callbacks
    // meanwhile wait in created_ for the next pass.
    auto& list = lists_[t];
    const size_t count = list.size();
    size_t kept = 0;
    const ViewCull::Sight* sight = nullptr;
    // Nothing parks ahead of the loop: with none parked now, no entry needs its record read.
    const bool anyParked = parkedCount_[t] > 0;
    for (size_t i = 0; i < count; ++i) {
        passAt_ = i;
        const std::uint32_t index = list[i];
        const TweenCore& core = pool_[index];
        if (const Parked* p = anyParked ? &parked_[index] : nullptr; p && p->at) {
            // Parked: only its place is looked at, unless its target has gone (then the step
            // below drops it, as it drops any tween whose target went).
            if (!p->targetLive || p->targetLive->alive) {
                if (!sight) sight = &ViewCull::ThisFrame();
                if (!sight->Sees(p->at->position(), p->radius)) {
                    list[kept++] = index;
                    continue;
                }
            }
            // Seen (or gone): the steps it missed, then this pass's step as usual.
            CatchUp(index, pass);
            Unpark(index);
        }
        if (!core.killed && !core.nested && core.updateType == type) {
            const bool realTime = core.unscaled && type != UpdateType::Fixed;
            if (runner_.StepInPass(index, realTime ? unscaledDeltaTime : deltaTime, sight))
                MaybePark(index, pass);
        }
        if (core.killed) {
            // No callback of it is running any more, so its slot can go back to the pool.
            if (core.parked) Unpark(index);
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
    passType_ = -1;
    --updating_;
}

void TweenManager::MaybePark(std::uint32_t index, std::int64_t pass) {
    TweenCore& c = pool_[index];
    // Only endless tweens that run nothing on the way: a parked tween must have nothing to say
    // until it is seen again. Paths are never culled; sequences run their parts' callbacks.
    if (!c.IsInfinite() || c.isSequence || c.hasOnUpdate || c.hasOnStepComplete || !c.cullAt || c.killed ||
        c.nested || !c.playing || c.complete)
        return;
    const int t = static_cast<int>(c.updateType);
    // Its place worked out once now, so each pass reads it without working anything out.
    (void)c.cullAt->localToWorldMatrix();
    c.parked = true;
    c.parkedPass = pass + 1;
    parked_[index] = {c.cullAt, c.targetLive.get(), c.cullRadius};
    ++parkedCount_[t];
}

void TweenManager::Unpark(std::uint32_t index) {
    TweenCore& c = pool_[index];
    c.parked = false;
    parked_[index] = {};
    const int t = static_cast<int>(c.updateType);
    if (--parkedCount_[t] == 0) clock_[t].clear();
}

void TweenManager::Wake(std::uint32_t index) {
    TweenCore& c = pool_[index];
    if (!c.parked) return;
    const int t = static_cast<int>(c.updateType);
    std::int64_t end = passes_[t];
    if (passType_ == t) {
        // Woken from inside a pass of its own type: if the pass has not reached it yet, it will
        // take this pass's step there, so it catches up to the pass before.
        const auto& list = lists_[t];
        if (std::find(list.begin() + static_cast<std::ptrdiff_t>(passAt_) + 1, list.end(), index) !=
            list.end())
            --end;
    }
    CatchUp(index, end);
    Unpark(index);
}

void TweenManager::CatchUp(std::uint32_t index, std::int64_t endPass) {
    TweenCore& c = pool_[index];
    const int t = static_cast<int>(c.updateType);
    const auto& runs = clock_[t];
    std::int64_t from = c.parkedPass;
    if (from >= endPass || runs.empty()) return;
    const bool realTime = c.unscaled && c.updateType != UpdateType::Fixed;
    // The run holding `from`, then run by run.
    auto run = std::upper_bound(runs.begin(), runs.end(), from,
                                [](std::int64_t pass, const ClockRun& r) { return pass < r.firstPass; });
    if (run != runs.begin()) --run;
    for (; run != runs.end() && from < endPass; ++run) {
        const std::int64_t runEnd = run + 1 != runs.end() ? (run + 1)->firstPass : passes_[t];
        const std::int64_t stop = std::min(runEnd, endPass);
        if (stop > from)
            runner_.StepUnseen(index, realTime ? run->unscaledDeltaTime : run->deltaTime, stop - from);
        from = std::max(from, stop);
    }
    c.parkedPass = endPass;
}

void TweenManager::LogClock(int type, std::int64_t pass, double deltaTime, double unscaledDeltaTime) {
    auto& runs = clock_[static_cast<size_t>(type)];
    if (!runs.empty() && runs.back().deltaTime == deltaTime &&
        runs.back().unscaledDeltaTime == unscaledDeltaTime)
        return;
    if (runs.size() == kClockRuns) {
        // Full (the times keep changing): every parked clock of this type takes its steps now.
        for (const std::uint32_t index : lists_[static_cast<size_t>(type)])
            if (pool_[index].parked) CatchUp(index, pass);
        runs.clear();
    }
    runs.push_back({deltaTime, unscaledDeltaTime, pass});
}

int TweenManager::ParkedCount() const {
    int n = 0;
    for (const int c : parkedCount_) n += c;
    return n;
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
    int count = 0;
    auto visit = [&](const std::vector<std::uint32_t>& list) {
        for (const std::uint32_t index : list)
            if (!pool_[index].killed && !pool_[index].nested) ++count;
    };
    for (const auto& list : lists_) visit(list);
    visit(created_);
    return count;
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
    std::fill(parked_.begin(), parked_.end(), Parked{});
    parkedCount_.fill(0);
    for (auto& runs : clock_) runs.clear();
}

}  // namespace engine::tween::detail
