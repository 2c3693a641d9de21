#pragma once
// Playground prop: moves its object back and forth along `travel` from where it started, easing
// at both ends (a sine ping-pong), on game time. Characters standing on it ride along when they
// parent themselves to it (DemoCharacterController does).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace demo {

class DemoPlatformMover : public engine::Component {
public:
    /// World offset from the start to the far end, units.
    engine::Vec3 travel{0.f, 0.f, 6.f};
    /// Seconds for a whole trip there and back (> 0).
    float period = 6.f;

    void Start() override;
    void Update();

private:
    engine::Vec3 start_{0.f};
    double time_ = 0;
};

}  // namespace demo
