#pragma once
// One finger on the screen in this frame.
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    /// Small id, stable while the finger stays down; the lowest free number when it lands (0 first).
    int fingerId = 0;
    /// Screen pixels, origin bottom-left, +y up.
    Vec2 position{0.f, 0.f};
    /// Movement since the previous frame, in pixels (zero in the Began frame).
    Vec2 deltaPosition{0.f, 0.f};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
