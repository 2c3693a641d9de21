#pragma once
// A lift: waits at startPos; when the character steps into its trigger it travels to
// destination in timeMove seconds (linear, stepped with the physics update) and stays there
// until it is reset (a reset trigger, the character's revive, or its land loading again).
#include "engine/tween/Tween.h"
#include "game/course/TransporterC2.h"

class LiftC2 : public TransporterC2 {
public:
    /// Travel time from start to destination, seconds of game time. Default 1.
    float timeMove = 1.f;
    /// Start point (not a child of the lift).
    engine::Transform* startPos = nullptr;
    /// End point (not a child of the lift).
    engine::Transform* destination = nullptr;
    /// The travel tween while it runs.
    engine::tween::Tween moveTween;

    /// Base reset; the travel is stopped where it is (without completing) and the lift put at
    /// startPos.
    void ResetPosition() override;
    /// Base Go; travels to destination.
    void Go() override;
};
