/*
 * Runs an endless two-part swing held in swing_: OnPlay replaces a running swing and begins again
 * at startAngle, and OnStop kills it and sets the Z angle to rest.
 */
#include "toolkit/Animations/ClockWiseAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace OrvikExtension::Animation {

namespace tw = engine::tween;

void ClockWiseAnimation::OnPlay() {
    // Without this, playing twice would leave two sequences turning the same transform.
    swing_.Kill();
    engine::Transform* t = transform();
    // Each LocalRotate is given just its end, so the first half needs the object placed at
    // startAngle.
    t->SetLocalEulerAngles(startAngle);
    const engine::Transform* shownAt = ViewCullAnchor(/*movesColliders=*/true);
    swing_ =
        tw::NewSequence()
            .Append(tw::LocalRotate(t, endAngle, timeDo).SetEase(ease).SetCullOutOfView(shownAt, kShowRadius))
            .Append(
                tw::LocalRotate(t, startAngle, timeDo).SetEase(ease).SetCullOutOfView(shownAt, kShowRadius))
            .SetLoops(-1)
            .SetUnscaled();
}

void ClockWiseAnimation::OnStop() {
    swing_.Kill();
    engine::Transform* t = transform();
    engine::Vec3 euler = t->localEulerAngles();
    euler.z = rootAngle;
    t->SetLocalEulerAngles(euler);
}

}  // namespace OrvikExtension::Animation
