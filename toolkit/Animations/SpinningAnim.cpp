/*
 * Turns a per-axis choice into one relative rotation tween, started from the rotation saved in
 * Awake.
 */
#include "toolkit/Animations/SpinningAnim.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace OrvikExtension::Animation {

namespace tw = engine::tween;

namespace {
// spinY with reverseY gives (0, -360, 0); a full turn ends where it began, so the loop shows no
// jump.
float TurnAbout(bool spin, bool reverse) {
    if (!spin) return 0.f;
    return reverse ? -360.f : 360.f;
}
}  // namespace

void SpinningAnim::Awake() {
    rootRotation = transform()->localRotation();
    LoopingAnim::Awake();
}

void SpinningAnim::OnPlay() {
    // Restores rootRotation too; otherwise a replay would start from a half-finished turn.
    OnStop();
    const engine::Vec3 turn{TurnAbout(spinX, reverseX), TurnAbout(spinY, reverseY),
                            TurnAbout(spinZ, reverseZ)};
    // With no axis chosen the tween still runs, turning nothing.
    spin_ = tw::LocalRotateBy(transform(), turn, timeDo)
                .SetEase(tw::Ease::Linear)
                .SetLoops(-1)
                .SetUnscaled()
                .SetCullOutOfView(ViewCullAnchor(/*movesColliders=*/false), kShowRadius);
}

void SpinningAnim::OnStop() {
    spin_.Kill();
    transform()->SetLocalRotation(rootRotation);
}

}  // namespace OrvikExtension::Animation
