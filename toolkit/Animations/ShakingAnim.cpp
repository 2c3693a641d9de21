/*
 * Runs an endless shake held in shake_ and restores the position saved in Awake.
 */
#include "toolkit/Animations/ShakingAnim.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace tw = engine::tween;

void ShakingAnim::Awake() {
    // Saved before a shake moves the object, since OnStop returns to it.
    rootPosition = transform()->localPosition();
    LoopingAnim::Awake();
}

void ShakingAnim::OnPlay() {
    shake_.Kill();
    constexpr int kVibrato = 10;
    constexpr float kRandomness = 90.f;
    shake_ = tw::ShakeLocalPosition(transform(), timeDo, strength, kVibrato, kRandomness, /*fadeOut=*/true)
                 .SetEase(tw::Ease::Linear)
                 .SetLoops(-1);
}

void ShakingAnim::OnStop() {
    // Ended first, so that no later write undoes the restore.
    shake_.Kill();
    transform()->SetLocalPosition(rootPosition);
}
