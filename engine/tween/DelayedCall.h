#pragma once
// A callback after a wait: a tween of nothing whose completion runs the callback. Kill it to
// cancel; Complete it to run the callback now.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine::tween {

/// Runs `callback` once `seconds` have passed: of game time, or of real time (playing on while
/// the game is paused) with `ignoreTimeScale`.
Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = false);

}  // namespace engine::tween
