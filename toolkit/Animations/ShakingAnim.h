#pragma once
// A restless shake of the local position: a shake of `strength` over timeDo seconds of game
// time (vibrato 10, randomness 90, fading out, linear), repeated forever. Stop puts the object
// back at the local position it had when the component was created.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "toolkit/Animations/LoopingAnim.h"

class ShakingAnim : public OrvikExtension::Animation::LoopingAnim {
public:
    /// Seconds of game time of one shake. Default 0.
    float timeDo = 0.f;
    /// Largest offset, units, along each axis. Default 0.
    float strength = 0.f;
    /// Local position Stop restores: the one the object had when the component was created.
    engine::Vec3 rootPosition{0.f};

    void Awake() override;

protected:
    void OnPlay() override;
    /// Ends the shake; the local position becomes rootPosition.
    void OnStop() override;

private:
    engine::tween::Tween shake_;
};
