#pragma once
// The running side of an animator controller: parameter values, the live state and its time, a
// cross-fade in progress, and the blended pose. Pure logic over a controller; the Animator
// component owns one and writes its pose to the rig.
//
// Each Update(dt):
//   1. Transition check: any-state transitions first, then the live state's own, in content
//      order; the first whose conditions all hold (and whose exit time is reached) fires. The
//      triggers it tested are consumed. Only one transition fires per update; a transition may
//      interrupt a cross-fade (the fade then starts from the pose as it was blended).
//   2. Time: the live state (and the state fading out) advance by dt × speed / clip length.
//   3. Events: the live state's clip events whose normalised time was passed in this update are
//      collected, once per pass of the clip (a looping clip raises them again on each loop, also
//      several times when one step spans several loops), and delivered in time order after the
//      update, so a listener may change the animator safely. Events of a state fading out are
//      not raised. Entering a state counts its start time as passed.
// Normalised times are unwrapped: 2.25 is a quarter into the third loop.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Pose.h"

namespace engine {

class AnimatorStateMachine {
public:
    using EventSink = std::function<void(std::string_view name)>;

    AnimatorStateMachine() = default;
    explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller) {
        SetController(std::move(controller));
    }

    /// Starts over with this controller (defaults, default state).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    /// Parameters back to their defaults, the default state at time 0, no fade.
    void Reset();

    // -- Parameters (by index in the controller; see AnimatorController::FindParameter) ----
    float GetFloat(int p) const { return values_[static_cast<size_t>(p)].f; }
    int GetInteger(int p) const { return values_[static_cast<size_t>(p)].i; }
    bool GetBool(int p) const { return values_[static_cast<size_t>(p)].b; }
    void SetFloat(int p, float v) { values_[static_cast<size_t>(p)].f = v; }
    void SetInteger(int p, int v) { values_[static_cast<size_t>(p)].i = v; }
    void SetBool(int p, bool v) { values_[static_cast<size_t>(p)].b = v; }
    /// A trigger stays set until a transition consumes it or it is reset.
    void SetTrigger(int p) { values_[static_cast<size_t>(p)].b = true; }
    void ResetTrigger(int p) { values_[static_cast<size_t>(p)].b = false; }

    // -- States ------------------------------------------------------------------------
    /// Jumps to a state at once (no fade).
    void Play(int state, float normalizedTime = 0.f);
    /// Fades from the current pose to a state over `duration` seconds.
    void CrossFade(int state, float duration, float normalizedTime = 0.f);

    /// Advances by `dt` seconds (negative or non-finite steps count as 0); events go to `sink`.
    void Update(float dt, const EventSink& sink = {});
    /// The blended pose now: one entry per joint of the controller's table.
    void Evaluate(Pose& out) const;

    int currentState() const { return current_.state; }
    const std::string& currentStateName() const;
    /// Unwrapped normalised time of the live state.
    double currentNormalizedTime() const { return current_.time; }
    bool isInTransition() const { return fading_; }
    /// 0..1 of the cross-fade in progress (1 when none).
    float transitionProgress() const;
    /// The state fading out (-1 when none, or when fading from a blended snapshot).
    int previousState() const { return fading_ && !fromSnapshot_ ? previous_.state : -1; }
    /// Counts state entries (re-entering the same state counts too).
    int enterCount() const { return enterCount_; }
    size_t jointCount() const { return controller_ ? controller_->joints.size() : 0; }

private:
    struct Instance {
        int state = 0;
        double time = 0;  // unwrapped normalised time
    };
    struct Value {
        float f = 0.f;
        int i = 0;
        bool b = false;
    };

    bool ConditionsHold(const AnimatorTransition& t) const;
    const AnimatorTransition* FindTransition() const;
    void Enter(int state, float normalizedTime, float fadeSeconds);
    double NormalizedRate(const Instance& inst) const;
    void CollectEvents(const AnimationClip& clip, double from, double to, bool includeFrom);
    void SampleInstance(const Instance& inst, Pose& out) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    Instance current_;
    Instance previous_;
    bool enteredThisStep_ = true;  // the live state's start time has not been passed yet
    bool fading_ = false;
    bool fromSnapshot_ = false;
    float fadeTime_ = 0.f;
    float fadeDuration_ = 0.f;
    int enterCount_ = 0;
    Pose snapshot_;
    mutable Pose scratch_;
    std::vector<const std::string*> pendingEvents_;
};

}  // namespace engine
