#pragma once
// Internal: making a root tween around a plugin.
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/TweenManager.h"

namespace engine::tween::detail {

/// A new tween playing `plugin` over `duration` seconds (or at that speed, once speed-based).
template <class P>
Tween MakeTween(const char* what, float duration, P&& plugin) {
    if (!std::isfinite(duration) || duration < 0.f) {
        Log::Error("Tween: {} got duration {}; using 0", what, duration);
        duration = 0.f;
    }
    auto& manager = TweenManager::Get();
    const TweenHandle handle = manager.CreateRoot();
    TweenCore& core = manager.pool()[handle.index];
    core.duration = duration;
    core.SetPlugin(std::forward<P>(plugin));
    return Tween(handle);
}

/// The core behind a handle just made (always valid right after MakeTween).
inline TweenCore& CoreOf(Tween tween) {
    return TweenManager::Get().pool()[tween.handle().index];
}

template <class G, class S>
bool CheckAccessors(const char* what, const G& getter, const S& setter) {
    if (getter && setter) return true;
    Log::Error("Tween: {} needs both a getter and a setter; no tween made", what);
    return false;
}

}  // namespace engine::tween::detail
