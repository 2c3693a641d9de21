/*
 * Builds the wait from a tween whose payload is an empty std::monostate, leaving just its duration
 * and completion callback to matter.
 */
#include "engine/tween/DelayedCall.h"

#include <variant>

#include "engine/tween/detail/TweenFactory.h"

namespace engine::tween {

Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    Tween tween = detail::MakeTween("DelayedCall", seconds, std::monostate{});
    tween.SetUnscaled(ignoreTimeScale).OnComplete(std::move(callback));
    return tween;
}

}  // namespace engine::tween
