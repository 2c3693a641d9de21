#pragma once
// Internal: the one owner of every tween. It keeps the pool, a list of root tweens per update
// type, and the tweens created since the last pass; it joins the frame loop on first use.
// Killed tweens keep their slot (their handles already stale) until a pass of their list frees
// it, so no slot changes owner while one of its callbacks may still be running.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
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
    TweenCore* Resolve(TweenHandle handle) { return pool_.Resolve(handle.index, handle.generation); }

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
    TweenManager();
    void FlushCreated();
    void ReleaseTree(std::uint32_t index);

    TweenPool pool_;
    TweenRunner runner_{pool_};
    std::array<std::vector<std::uint32_t>, kUpdateTypeCount> lists_;
    std::vector<std::uint32_t> created_;
    int updating_ = 0;
    std::array<Connection, kUpdateTypeCount> hooks_;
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
            action(index);
            ++count;
        }
    };
    for (auto& list : lists_) visit(list);
    visit(created_);
    return count;
}

}  // namespace engine::tween::detail
