#pragma once
#include <cstdint>

namespace engine::tween {

/// Which step of the frame loop advances a tween.
enum class UpdateType : std::uint8_t {
    /// Once per frame, after component updates and routines (LoopStage::Tweens).
    Normal,
    /// Once per physics step, by the fixed step of game time (LoopStage::FixedStep); such a
    /// tween stands still while physics does not run (time scale 0).
    Fixed,
    /// Once per frame, after LateUpdate (LoopStage::LateTweens).
    Late,
};
inline constexpr int kUpdateTypeCount = 3;

}  // namespace engine::tween
