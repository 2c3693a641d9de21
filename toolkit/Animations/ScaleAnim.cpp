/*
 * Builds one endless two-step scale sequence, held in pulse_ so that a replay or a stop can end
 * it.
 */
#include "toolkit/Animations/ScaleAnim.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace OrvikExtension::Animation {

namespace tw = engine::tween;

void ScaleAnim::OnPlay() {
    // Killed before the scale is reset, or the old pulse could write over it.
    pulse_.Kill();
    engine::Transform* t = transform();
    t->SetLocalScale(originalScale);
    // Any collider in the subtree, even a trigger, gives nullptr here, and the pulse is then not
    // culled.
    const engine::Transform* shownAt = ViewCullAnchor(/*movesColliders=*/true);
    pulse_ = tw::NewSequence()
                 .Append(tw::Scale(t, targetScale, time)
                             .SetEase(tw::Ease::InOutSine)
                             .SetCullOutOfView(shownAt, kShowRadius))
                 .Append(tw::Scale(t, originalScale, time2)
                             .SetEase(tw::Ease::InOutSine)
                             .SetCullOutOfView(shownAt, kShowRadius))
                 .SetLoops(-1)
                 .SetUnscaled();
}

void ScaleAnim::OnStop() {
    pulse_.Kill();
    transform()->SetLocalScale(originalScale);
}

}  // namespace OrvikExtension::Animation
