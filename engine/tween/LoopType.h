#pragma once
#include <cstdint>

namespace engine::tween {

/// How a tween with several loops plays each one after the first.
enum class LoopType : std::uint8_t {
    /// Every loop starts again from the start value.
    Restart,
    /// Loops alternate forward and backward (start → end → start ...).
    Yoyo,
    /// Each loop continues from where the last ended, adding the same change again
    /// (0 → 1, then 1 → 2, ...). Sequences, shakes and punches treat it as Restart.
    Incremental,
};

}  // namespace engine::tween
