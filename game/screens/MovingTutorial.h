#pragma once
// The moving hand that shows how to use the joystick: it travels through the `paths` points in
// order, in a loop, until the player first moves (a joystick deflection above 0.01 on either
// axis), then hides.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

class MovingTutorial : public engine::Component {
public:
    /// Seconds per pass through the points.
    float time = 2.f;
    /// The hand graphic moved (its object).
    engine::WeakRef<engine::GameObject> hand;
    /// The points of the hand's path, in order (their local positions are read at start).
    std::vector<engine::WeakRef<engine::GameObject>> paths;

    void Start() override;
    void OnDestroy() override;
    /// Hides the hint when the input leaves the dead zone.
    void OnMoveInput(engine::Vec2 input);

private:
    engine::tween::Tween pathTween_;
};
