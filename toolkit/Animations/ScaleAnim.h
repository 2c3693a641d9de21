#pragma once
// A pulse: the local scale goes from originalScale to targetScale in `time`, back in `time2`,
// forever, in-out-sine, on real time (it pulses while the game is paused).
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "toolkit/Animations/LoopingAnim.h"

namespace OrvikExtension::Animation {

class ScaleAnim : public LoopingAnim {
public:
    /// Local scale at rest and at both ends of each pulse. Default (1, 1, 1).
    engine::Vec3 originalScale{1.f};
    /// Local scale in the middle of each pulse. Default (0.9, 0.9, 0.9).
    engine::Vec3 targetScale{0.9f};
    /// Seconds (real time) towards targetScale. Default 0.5.
    float time = 0.5f;
    /// Seconds (real time) back to originalScale. Default 0.5.
    float time2 = 0.5f;

protected:
    void OnPlay() override;
    /// Ends the pulse; the scale becomes originalScale.
    void OnStop() override;

private:
    engine::tween::Sequence pulse_;
};

}  // namespace OrvikExtension::Animation
