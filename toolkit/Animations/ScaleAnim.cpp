#include "toolkit/Animations/ScaleAnim.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace OrvikExtension::Animation {

namespace tw = engine::tween;

void ScaleAnim::OnPlay() {
    pulse_.Kill();
    engine::Transform* t = transform();
    t->SetLocalScale(originalScale);
    pulse_ = tw::NewSequence()
                 .Append(tw::Scale(t, targetScale, time).SetEase(tw::Ease::InOutSine))
                 .Append(tw::Scale(t, originalScale, time2).SetEase(tw::Ease::InOutSine))
                 .SetLoops(-1)
                 .SetUnscaled();
}

void ScaleAnim::OnStop() {
    pulse_.Kill();
    transform()->SetLocalScale(originalScale);
}

}  // namespace OrvikExtension::Animation
