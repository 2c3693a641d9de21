#pragma once
// A spring's squash: the local scale is set to originalScale, grows to scaleUp in timeScaleUp,
// shrinks back to originalScale in timeScaleDown (both in-out-sine, real time), then `finish`
// runs. Playing again while a spring runs first completes the running one at once (its scale
// lands on originalScale and its finish runs), so every Play's finish runs exactly once unless
// the object is destroyed first.
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "toolkit/Animations/SingleAnimation.h"

namespace OrvikExtension::Animation {

class SpringAnimation : public SingleAnimation {
public:
    /// Real seconds of the growth. Default 0.1.
    float timeScaleUp = 0.1f;
    /// Real seconds of the way back. Default 0.2.
    float timeScaleDown = 0.2f;
    /// Local scale at rest. Default (1, 1, 1).
    engine::Vec3 originalScale{1.f};
    /// Local scale at the top of the squash. Default (1.2, 1.2, 1.2).
    engine::Vec3 scaleUp{1.2f};

    void Play(std::function<void()> finish) override;
    /// Completes a running spring at once: the scale lands on originalScale and its finish runs.
    void Stop() override;
    /// originalScale = the current local scale; scaleUp = the current local scale x `scale`.
    void SetUpScale(float scale);
    bool IsPlaying() const { return spring_.IsActive(); }

    /// A disabled spring completes (its finish still runs once).
    void OnDisable() override;

private:
    engine::tween::Sequence spring_;
};

}  // namespace OrvikExtension::Animation
