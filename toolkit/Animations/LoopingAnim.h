#pragma once
// Base of the decorative looping animations designers drop onto interface elements and scene
// objects. When it plays is set in the template:
//   autoPlay && !startInEnable   Play once, when the component starts.
//   startInEnable                Play every time the component is enabled (each time a screen
//                                opens), from the animation's start state.
//   neither                      never by itself; game code calls Play().
// Tween-driven animations keep running while their object is disabled (a tween is not a part
// of the object; destroying the object ends the tweens that target it), and an enable replays
// them only with startInEnable. Routine-driven ones (the loading text, the colour cycle) lose
// their routine when the object goes inactive, so they stop on disable and, when they were
// playing, play again from their start state on the next enable: otherwise a loading text
// hidden once would stay frozen for good.
//
// Deriving animations implement OnPlay (start from the documented start state, replacing a run
// already going) and OnStop (end every tween and routine, restore the documented state).
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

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
    /// Where this animation shows, for tweens that skip their writes while it is out of the main
    /// camera's view (Tween::SetCullOutOfView): this object's transform when it stands in the
    /// 3-D scene, carries no solid collider in its subtree (the character may stand on it) and,
    /// for an animation that moves or resizes (`movesColliders`), no collider at all. Else
    /// nullptr, never culled: interface elements are drawn over the view, and what play
    /// touches keeps moving.
    const engine::Transform* ViewCullAnchor(bool movesColliders) const;
    /// World units around the object's origin its animation may show in (a prop or a model).
    static constexpr float kShowRadius = 2.f;
    /// True for animations driven by a routine of their own, which cannot outlive an inactive
    /// object: they stop on disable and resume on enable.
    virtual bool IsRoutineDriven() const { return false; }

private:
    bool isPlaying_ = false;
    bool resumeOnEnable_ = false;
};

}  // namespace OrvikExtension::Animation
