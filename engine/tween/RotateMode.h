#pragma once
#include <cstdint>

namespace engine::tween {

/// How a rotation tween given in Euler degrees turns.
enum class RotateMode : std::uint8_t {
    /// To the target orientation the short way (quaternion slerp); 360 degrees is no turn.
    Fast,
    /// Each Euler angle runs from the current one to the target one as numbers, so targets
    /// beyond 360 degrees spin the whole way.
    FastBeyond360,
    /// Adds the Euler delta about the object's own axes, spinning the whole way (360 is a full
    /// turn back to the start).
    LocalAxisAdd,
    /// Adds the Euler delta about the parent's (world) axes, spinning the whole way.
    WorldAxisAdd,
};

}  // namespace engine::tween
