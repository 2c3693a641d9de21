#pragma once
// Internal: the one owner of every tween. It keeps the pool, a list of root tweens per update
// type, and the tweens created since the last pass; it joins the frame loop on first use.
// Killed tweens keep their slot (their handles already stale) until a pass of their list frees
// it, so no slot changes owner while one of its callbacks may still be running.
//
// Parking: an endless decoration that runs no callback and steps out of view is parked. It keeps
// its place in the list, but a pass only asks whether its place is seen (from a small record of
// its own, without reading the tween); its clock stands still while the manager logs every
// pass's times. When it is seen again, or anything reaches it (a handle's call, a kill or
// completion by id or target), it is woken: its clock takes every step it missed, as the same
// additions in the same order, so it stands exactly where it would have stood.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UpdateType.h"
#include "engine/tween/detail/TweenPool.h"
#include "engine/tween/detail/TweenRunner.h"

namespace engine::tween::detail {

class TweenManager {
public:
    static TweenManager& Get();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    TweenPool& pool() { return pool_; }
    TweenRunner& runner() { return runner_; }

    /// A new root tween in a fresh slot; it is stepped from the next pass of its update type.
    TweenHandle CreateRoot();
    /// The live tween a handle names (woken, if it was parked), or nullptr.
    TweenCore* Resolve(TweenHandle handle) {
        TweenCore* core = pool_.Resolve(handle.index, handle.generation);
        if (core && core->parked) Wake(handle.index);
        return core;
    }
    /// Brings a parked tween's clock to where it would be now and puts it back on the pass.
    void Wake(std::uint32_t index);
    /// Parked tweens (tests, benchmarks).
    int ParkedCount() const;

    /// Steps every root tween of `type`: by `deltaTime`, or `unscaledDeltaTime` for unscaled
    /// ones (fixed tweens always take `deltaTime`).
    void Update(UpdateType type, double deltaTime, double unscaledDeltaTime);
    bool IsUpdating() const { return updating_ > 0; }

    /// Calls `action(index)` for every live root tween that `match(core)` accepts, among
    /// those that existed when the call began (tweens created meanwhile are not visited).
    template <class Match, class Action>
    int ForEachRoot(Match&& match, Action&& action);

    /// Live root tweens (not killed, not inside a sequence), complete ones kept alive included.
    int ActiveCount();
    /// Drops every tween at once, without callbacks (tests, new runs).
    void Reset();

private:
    /// What a pass reads of a parked tween: where it shows, and whether its target lives.
    struct Parked {
        const Transform* at = nullptr;
        const engine::detail::Liveness* targetLive = nullptr;
        float radius = 0;
    };
    /// Passes from `firstPass` on (to the next run's) had these times.
    struct ClockRun {
        double deltaTime, unscaledDeltaTime;
        std::int64_t firstPass;
    };
    static constexpr std::size_t kClockRuns = 64;

    TweenManager();
    void FlushCreated();
    void ReleaseTree(std::uint32_t index);
    /// Parks `index` (just stepped out of view in pass `pass`) if it may be.
    void MaybePark(std::uint32_t index, std::int64_t pass);
    void Unpark(std::uint32_t index);
    /// Steps a parked tween by the passes of its type from its parkedPass up to `endPass`.
    void CatchUp(std::uint32_t index, std::int64_t endPass);
    /// Logs this pass's times for the parked tweens of `type`.
    void LogClock(int type, std::int64_t pass, double deltaTime, double unscaledDeltaTime);

    TweenPool pool_;
    TweenRunner runner_{pool_};
    std::array<std::vector<std::uint32_t>, kUpdateTypeCount> lists_;
    std::vector<std::uint32_t> created_;
    int updating_ = 0;
    std::array<Connection, kUpdateTypeCount> hooks_;

    /// By slot; `at` is null for tweens not parked.
    std::vector<Parked> parked_;
    std::array<int, kUpdateTypeCount> parkedCount_{};
    /// Passes begun, per update type.
    std::array<std::int64_t, kUpdateTypeCount> passes_{};
    /// The times of the passes since the earliest park, per update type (empty when none is).
    std::array<std::vector<ClockRun>, kUpdateTypeCount> clock_;
    /// The pass under way: its type (-1 for none) and how far its loop has come.
    int passType_ = -1;
    std::size_t passAt_ = 0;
};

template <class Match, class Action>
int TweenManager::ForEachRoot(Match&& match, Action&& action) {
    int count = 0;
    auto visit = [&](std::vector<std::uint32_t>& list) {
        const size_t n = list.size();
        for (size_t i = 0; i < n && i < list.size(); ++i) {
            const std::uint32_t index = list[i];
            TweenCore& core = pool_[index];
            if (core.killed || core.nested || !match(core)) continue;
            if (core.parked) {
                Wake(index);
                if (core.killed) continue;  // its target had gone: dropped, as a pass would have
            }
            action(index);
            ++count;
        }
    };
    for (auto& list : lists_) visit(list);
    visit(created_);
    return count;
}

}  // namespace engine::tween::detail
