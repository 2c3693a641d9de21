#pragma once
// Base of the decorative looping animations designers drop onto interface elements and scene
// objects. When it plays is set in the template:
//   autoPlay && !startInEnable   Play once, when the component starts.
//   startInEnable                Play every time the component is enabled (each time a screen
//                                opens), from the animation's start state.
//   neither                      never by itself; game code calls Play().
// Disabling (or destroying) the component stops a playing animation, so no tween outlives the
// object it moves. An animation that was playing when it was disabled plays again from its
// start state when the component is enabled again.
//
// Deriving animations implement OnPlay (start from the documented start state, replacing a run
// already going) and OnStop (end every tween and routine, restore the documented state).
#include "engine/core/Component.h"

namespace OrvikExtension::Animation {

class LoopingAnim : public engine::Component {
public:
    /// Play when the component starts (unless startInEnable). Default true.
    bool autoPlay = true;
    /// Play every time the component is enabled. Default false.
    bool startInEnable = false;

    /// Starts the animation from its start state (again, if it was playing).
    void Play();
    /// Ends the animation and puts the object in the animation's documented rest state.
    void Stop();
    /// Play was called and Stop has not been since.
    bool IsPlaying() const { return isPlaying_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnPlay() = 0;
    virtual void OnStop() = 0;

private:
    bool isPlaying_ = false;
    bool resumeOnEnable_ = false;
};

}  // namespace OrvikExtension::Animation
