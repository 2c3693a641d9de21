#pragma once
// A swing about the local axes: from startAngle to endAngle in timeDo, then back in timeDo,
// forever, on real time (it swings while the game is paused). With the defaults the object
// rocks between -15 and 15 degrees about Z, half a second each way.
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "toolkit/Animations/LoopingAnim.h"

namespace OrvikExtension::Animation {

class ClockWiseAnimation : public LoopingAnim {
public:
    /// Seconds (real time) of each half swing. Default 0.5.
    float timeDo = 0.5f;
    /// Local Euler degrees the swing starts from and comes back to. Default (0, 0, -15).
    engine::Vec3 startAngle{0.f, 0.f, -15.f};
    /// Local Euler degrees of the far end of the swing. Default (0, 0, 15).
    engine::Vec3 endAngle{0.f, 0.f, 15.f};
    /// Curve of each half swing. Default InOutSine.
    engine::tween::Ease ease = engine::tween::Ease::InOutSine;
    /// Local Z angle, degrees, the object is left at by Stop. Default 0.
    float rootAngle = 0.f;

protected:
    /// Local rotation = startAngle, then the endless swing.
    void OnPlay() override;
    /// Ends the swing; the local Z angle becomes rootAngle (X and Y stay).
    void OnStop() override;

private:
    engine::tween::Sequence swing_;
};

}  // namespace OrvikExtension::Animation
