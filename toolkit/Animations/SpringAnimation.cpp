#include "toolkit/Animations/SpringAnimation.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace OrvikExtension::Animation {

namespace tw = engine::tween;

void SpringAnimation::Play(std::function<void()> finish) {
    Stop();
    // The finish of the spring just completed may itself have started a spring: this one wins.
    spring_.Kill();

    engine::Transform* t = transform();
    t->SetLocalScale(originalScale);
    spring_ = tw::NewSequence()
                  .Append(tw::Scale(t, scaleUp, timeScaleUp).SetEase(tw::Ease::InOutSine))
                  .Append(tw::Scale(t, originalScale, timeScaleDown).SetEase(tw::Ease::InOutSine))
                  .SetUnscaled()
                  .OnComplete(std::move(finish));
}

void SpringAnimation::Stop() {
    // Taken out first, so a finish that plays again starts a fresh spring.
    tw::Sequence running = std::exchange(spring_, tw::Sequence{});
    running.Complete();
}

void SpringAnimation::SetUpScale(float scale) {
    const engine::Vec3 current = transform()->localScale();
    originalScale = current;
    scaleUp = current * scale;
}

void SpringAnimation::OnDisable() {
    Stop();
}

}  // namespace OrvikExtension::Animation
