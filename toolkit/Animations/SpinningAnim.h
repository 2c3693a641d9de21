#pragma once
// A spinner: one full turn about each chosen local axis every timeDo seconds, linear, forever,
// on real time. Each turn is added to the rotation the object has when it starts, so a spinner
// placed at an angle keeps that angle as its axis of turning.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "toolkit/Animations/LoopingAnim.h"

namespace OrvikExtension::Animation {

class SpinningAnim : public LoopingAnim {
public:
    /// Turn about the local X / Y / Z axis. Default false each.
    bool spinX = false;
    bool spinY = false;
    bool spinZ = false;
    /// Turn the other way (-360 degrees per turn) about that axis. Default false each.
    bool reverseX = false;
    bool reverseY = false;
    bool reverseZ = false;
    /// Seconds (real time) of one full turn. Default 5.
    float timeDo = 5.f;
    /// Local rotation Stop restores: the one the object had when the component was created.
    engine::Quat rootRotation = engine::IdentityQuat();

    void Awake() override;

protected:
    /// Stops first (back to rootRotation), then turns by 360 degrees per enabled axis.
    void OnPlay() override;
    /// Ends the turning; the local rotation becomes rootRotation.
    void OnStop() override;

private:
    engine::tween::Tween spin_;
};

}  // namespace OrvikExtension::Animation
