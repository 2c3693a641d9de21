/*
 * Plays in two stages that share one tween handle: a wait of delayPlay, then the scaling itself.
 * Completion is reported at the start or after the second stage, depending on mustWait.
 */
#include "toolkit/GUI/GraphicScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/DelayedCall.h"
#include "engine/tween/TransformTweens.h"

namespace OrvikExtension::Animation {

GraphicScale::GraphicScale() {
    hiddenConfigs.Scale = engine::Vec3(0.f);
}

void GraphicScale::PlayAnimation(GraphicState state, std::function<void()> finish) {
    // Step 1: without waiting, completion counts now.
    if (!mustWait && finish) finish();
    // Step 2: from the other state's scale.
    transform()->SetLocalScale(GetOpositeConfigs(state).Scale);
    // Step 3: after the delay, the tween to this state's scale.
    KillAnimation();
    // Copied, because the delayed callback runs after this call and a captured reference could
    // outlive the component.
    const ScaleConfigs to = GetConfigs(state);
    engine::WeakRef<GraphicScale> self(this);
    doingTween = engine::tween::DelayedCall(
                     delayPlay,
                     [self, to, finish = std::move(finish)] {
                         GraphicScale* me = self.Get();
                         if (!me) return;
                         // Takes over the handle from the delay, so KillAnimation stops whichever
                         // stage is running.
                         me->doingTween = engine::tween::Scale(me->transform(), to.Scale, to.TimeDo)
                                              .SetEase(to.Ease)
                                              .SetUnscaled()
                                              .OnComplete([self, finish] {
                                                  // Testing mustWait again avoids a second report.
                                                  // When waiting, delayPlay 0.2 and TimeDo 0.5 report
                                                  // after 0.7 seconds.
                                                  if (self && self->mustWait && finish) finish();
                                              });
                     },
                     true)
                     .SetTarget(this);
}

void GraphicScale::ApplyConfigs(const ScaleConfigs& configs) {
    transform()->SetLocalScale(configs.Scale);
}

}  // namespace OrvikExtension::Animation
