#pragma once
// Internal: running a tween's callback so that the callback may do anything to the tween:
// kill it, restart it, replace the very callback that is running, create other tweens.
#include <cstdint>
#include <functional>

#include "engine/tween/detail/TweenCore.h"

namespace engine::tween::detail {

/// Remembers a tween's generation and epoch, to tell afterwards whether anything took it over.
struct TweenWatch {
    explicit TweenWatch(const TweenCore& core)
        : core(&core), generation(core.generation), epoch(core.epoch) {}
    /// Still the same tween, not killed, not moved by a control call.
    bool Same() const { return core->generation == generation && core->epoch == epoch; }
    const TweenCore* core;
    std::uint32_t generation, epoch;
};

/// Runs `slot` (if set). The function is moved out while it runs, so replacing or clearing it
/// from inside is safe; it goes back unless the tween died or a new one was set meanwhile.
/// Returns whether the tween is still the same, untouched tween.
template <class... Args>
bool SafeCall(TweenCore& core, std::function<void(Args...)>& slot, Args... args) {
    if (!slot) return true;
    const TweenWatch watch(core);
    std::function<void(Args...)> running = std::move(slot);
    slot = nullptr;
    running(args...);
    if (core.generation == watch.generation && !core.killed && !slot) slot = std::move(running);
    return watch.Same();
}

}  // namespace engine::tween::detail
