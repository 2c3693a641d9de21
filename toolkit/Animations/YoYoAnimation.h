#pragma once
// A bob between two points along a local axis: from the first point to the second in timeDo,
// an optional stay, back to the first, an optional stay, forever, after a one-time delay.
// The points come from the object's resting local position L: where it stood when it first
// played. Later plays reuse it, so a bob stopped halfway and played again (a screen hidden and
// shown) does not creep from wherever the stop left it:
//   Positive  L .. L + distance      Center  L - distance/2 .. L + distance/2
//   Negative  L - distance .. L      `reverse` swaps the two.
// With the defaults the object bobs 0.1 units upwards from where it stands, one second each way.
// With alwayUpdate (the default) moves and waits run on real time, otherwise on game time.
#include <optional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "toolkit/Animations/AnimAxis.h"
#include "toolkit/Animations/AnimPivot.h"
#include "toolkit/Animations/LoopingAnim.h"

namespace OrvikExtension::Animation {

class YoYoAnimation : public LoopingAnim {
public:
    /// Start at the second point and bob towards the first. Default false.
    bool reverse = false;
    /// Units between the two points. Default 0.1.
    float distance = 0.1f;
    /// Seconds of each move. Default 1.
    float timeDo = 1.f;
    /// Seconds at the first point before the first move (once per Play). Default 0.
    float timeDelay = 0.f;
    /// Stay at each end: timeStay1 seconds at the second point, timeStay2 at the first. Default false.
    bool useStay = false;
    float timeStay1 = 0.f;
    float timeStay2 = 0.f;
    /// Curve of each move. Default InOutSine.
    engine::tween::Ease ease = engine::tween::Ease::InOutSine;
    /// Local axis of the bob. Default Y.
    AnimAxis axis = AnimAxis::Y;
    /// Where the travel lies relative to the starting position. Default Positive.
    AnimPivot pivot = AnimPivot::Positive;
    /// Run on real time (keeps bobbing while the game is paused). Default true.
    bool alwayUpdate = true;
    /// Size, in units, of the end-point markers of an editing view (the game itself draws none).
    /// Default 0.1.
    float gizmosSize = 0.1f;

    /// The two local points a bob resting at local position `from` moves between, first then
    /// second.
    std::pair<engine::Vec3, engine::Vec3> Points(engine::Vec3 from) const;
    /// Forgets the resting position, so the next Play takes it from where the object stands
    /// (for code that moves the object on purpose).
    void ResetRestPosition() { restPosition_.reset(); }

protected:
    /// Puts the object at the first point and starts the bob.
    void OnPlay() override;
    /// Ends the move in progress where it is.
    void OnStop() override;

private:
    engine::tween::Sequence bob_;
    std::optional<engine::Vec3> restPosition_;
};

}  // namespace OrvikExtension::Animation
