#pragma once
// A breathing fade: the alpha is set to `fade`, rises to fadeFull in timeDo, falls back to
// `fade` in timeDo2, in-out-sine, `loop` times (-1 forever), on real time. It fades mainSR, a
// world sprite; with none set, the first of a world sprite, an interface graphic (image, text)
// or a canvas group on the same object. The tweens carry this component as their id.
#include "engine/core/WeakRef.h"
#include "engine/render/WorldSprite.h"
#include "engine/tween/Sequence.h"
#include "toolkit/Animations/ColorTarget.h"
#include "toolkit/Animations/LoopingAnim.h"

namespace OrvikExtension::Animation {

class FadingSpriteRenderer : public LoopingAnim {
public:
    /// The sprite faded; empty: looked up on the same object (see the header comment).
    engine::WeakRef<engine::WorldSprite> mainSR;
    /// Seconds (real time) from `fade` up to fadeFull. Default 1.
    float timeDo = 1.f;
    /// Seconds (real time) from fadeFull down to `fade`. Default 1.
    float timeDo2 = 1.f;
    /// Alpha at the top of each breath and after Stop. Default 1.
    float fadeFull = 1.f;
    /// Alpha at the bottom of each breath. Default 0.5.
    float fade = 0.5f;
    /// Breaths (up and down) to play, -1 for ever. Default -1.
    int loop = -1;

    void Awake() override;

protected:
    void OnPlay() override;
    /// Ends the tweens carrying this component's id; the alpha becomes fadeFull.
    void OnStop() override;

private:
    ColorTarget Target() const;
};

}  // namespace OrvikExtension::Animation
