/*
 * Runs an animator controller: holds parameter values, picks transitions, advances time, raises
 * clip events and blends the pose. Update looks for a transition, lets Enter switch the live
 * state, then moves time on and delivers events. Evaluate reads the same state and time to build a
 * pose without advancing anything. Parameters, states and clips are reached by index into the
 * shared controller, so values_ must keep the order of its parameter list.
 */
#include "engine/anim/AnimatorStateMachine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Smooth start and end of a cross-fade weight, so a fade never jerks as it begins or ends.
float EaseInOut(float t) {
    // Smoothstep: the slope is zero at both ends. A progress of 0.25 gives 0.0625 × 2.5 = 0.156,
    // and 0.5 stays 0.5.
    t = Clamp01(t);
    return t * t * (3.f - 2.f * t);
}
// A step covering more loops than this raises each event at most this many times.
constexpr double kMaxLoopsPerStep = 16.0;
}  // namespace

// A rejected controller counts as null: the previous one is still dropped and Reset leaves no
// parameter values, so no parameter index is valid until a usable controller is set.
void AnimatorStateMachine::SetController(std::shared_ptr<const AnimatorController> controller) {
    // A controller made in code without states (or with a bad default) has nothing to play.
    if (controller && (controller->states.empty() || controller->defaultState < 0 ||
                       static_cast<size_t>(controller->defaultState) >= controller->states.size())) {
        Log::Error("Animator controller '{}' has no state to start in; ignored", controller->name);
        controller = nullptr;
    }
    controller_ = std::move(controller);
    Reset();
}

void AnimatorStateMachine::Reset() {
    values_.clear();
    // These point at names owned by the former controller, which may already be released; clearing
    // the list does not read them.
    pendingEvents_.clear();
    fading_ = false;
    fromSnapshot_ = false;
    enterCount_ = 0;
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters) {
        Value v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // Only a Bool takes its default here; a Trigger starts unset.
        v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
        values_.push_back(v);
    }
    // With zero fade seconds this is a plain cut. It also leaves enterCount_ at 1, as the default
    // state counts as an entry.
    Enter(controller_->defaultState, 0.f, 0.f);
}

const std::string& AnimatorStateMachine::currentStateName() const {
    static const std::string none;
    if (!controller_) return none;
    return controller_->states[static_cast<size_t>(current_.state)].name;
}

float AnimatorStateMachine::transitionProgress() const {
    // Also keeps the division below away from a zero duration.
    if (!fading_ || fadeDuration_ <= 0.f) return 1.f;
    return Clamp01(fadeTime_ / fadeDuration_);
}

// An empty condition list holds, so such a transition waits on its exit time alone, or fires at
// the next check if it has none.
bool AnimatorStateMachine::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values_[static_cast<size_t>(c.parameter)];
        const AnimatorParameterType type = controller_->parameters[static_cast<size_t>(c.parameter)].type;
        const float number = type == AnimatorParameterType::Float ? v.f : static_cast<float>(v.i);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Thresholds are stored as floats, so they are rounded to the nearest integer: 2.6
                // compares as 3.
                ok = v.i == static_cast<int>(std::lround(c.threshold));
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v.i != static_cast<int>(std::lround(c.threshold));
                break;
        }
        if (!ok) return false;
    }
    // Time is unwrapped, so an exit time of 0.9 on a looping clip stays satisfied from 0.9
    // onwards, at 1.5 too. The small tolerance absorbs rounding in the summed steps.
    if (t.hasExitTime && current_.time + 1e-9 < t.exitTime) return false;
    return true;
}

const AnimatorTransition* AnimatorStateMachine::FindTransition() const {
    for (int index : controller_->anyState) {
        const AnimatorTransition& t = controller_->transitions[static_cast<size_t>(index)];
        // Without this, an any-state transition whose conditions stay true would restart its own
        // target on every update. A state's own transitions to itself are not filtered.
        if (t.to == current_.state && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t)) return &t;
    }
    for (int index : controller_->states[static_cast<size_t>(current_.state)].transitions) {
        const AnimatorTransition& t = controller_->transitions[static_cast<size_t>(index)];
        if (ConditionsHold(t)) return &t;
    }
    return nullptr;
}

// Makes a state live, by a cut or by a fade from what was showing. The source of the fade has to
// be captured before current_ is overwritten below.
void AnimatorStateMachine::Enter(int state, float normalizedTime, float fadeSeconds) {
    if (fadeSeconds > 0.f) {
        if (fading_) {
            // Interrupting a fade: start the new one from the pose as it is blended now.
            Pose blended;
            // Goes to a local pose because Evaluate may be reading snapshot_ as its blend source.
            Evaluate(blended);
            snapshot_.swap(blended);
            fromSnapshot_ = true;
        } else {
            previous_ = current_;
            fromSnapshot_ = false;
        }
        fading_ = true;
        fadeTime_ = 0.f;
        fadeDuration_ = fadeSeconds;
    } else {
        fading_ = false;
        fromSnapshot_ = false;
    }
    current_.state = state;
    current_.time = std::isfinite(normalizedTime) ? std::max(0.f, normalizedTime) : 0.0;
    // Lets the next CollectEvents include an event placed exactly at the start time.
    enteredThisStep_ = true;
    ++enterCount_;
}

void AnimatorStateMachine::Play(int state, float normalizedTime) {
    if (!controller_ || state < 0 || static_cast<size_t>(state) >= controller_->states.size()) return;
    Enter(state, normalizedTime, 0.f);
}

void AnimatorStateMachine::CrossFade(int state, float duration, float normalizedTime) {
    if (!controller_ || state < 0 || static_cast<size_t>(state) >= controller_->states.size()) return;
    // A negative or non-finite duration becomes a cut.
    Enter(state, normalizedTime, std::isfinite(duration) ? std::max(0.f, duration) : 0.f);
}

// Normalised time gained per second: speed 1.5 on a 2-second clip gives 0.75. A state without a
// clip counts as one second long, so its exit times still work.
double AnimatorStateMachine::NormalizedRate(const Instance& inst) const {
    const AnimatorState& s = controller_->states[static_cast<size_t>(inst.state)];
    double speed = s.speed;
    if (s.speedParameter >= 0) speed *= values_[static_cast<size_t>(s.speedParameter)].f;
    // Playing backwards is not supported: events and exit times assume time only grows.
    if (!std::isfinite(speed) || speed < 0) speed = 0;
    const double length = s.clip >= 0 ? controller_->clips[static_cast<size_t>(s.clip)].length : 1.0;
    return speed / length;
}

// Collects events in the interval (from, to], so one lying on the border of two steps is raised
// once; includeFrom closes the lower end as well.
void AnimatorStateMachine::CollectEvents(const AnimationClip& clip, double from, double to,
                                         bool includeFrom) {
    if (clip.events.empty() || to < from) return;
    if (!clip.loop) {
        for (const ClipEvent& e : clip.events) {
            const double t = e.normalizedTime;
            if ((t > from || (includeFrom && t >= from)) && t <= to) pendingEvents_.push_back(&e.name);
        }
        return;
    }
    // Keeps the latest loops and drops the earlier ones: a step from 0 to 40 is scanned from 24.
    if (to - from > kMaxLoopsPerStep) from = to - kMaxLoopsPerStep;
    // Shifts each event into every loop touched. From 0.9 to 2.2, an event at 0.1 is tested at
    // 0.1, 1.1 and 2.1, and the last two are raised.
    for (double loop = std::floor(from); loop <= std::floor(to); loop += 1.0) {
        for (const ClipEvent& e : clip.events) {
            const double t = loop + e.normalizedTime;
            if ((t > from || (includeFrom && t >= from)) && t <= to) pendingEvents_.push_back(&e.name);
        }
    }
}

void AnimatorStateMachine::Update(float dt, const EventSink& sink) {
    if (!controller_) return;
    if (!std::isfinite(dt) || dt < 0.f) dt = 0.f;

    // 1. Transitions.
    if (const AnimatorTransition* t = FindTransition()) {
        for (const AnimatorCondition& c : t->conditions)
            if (controller_->parameters[static_cast<size_t>(c.parameter)].type ==
                AnimatorParameterType::Trigger)
                values_[static_cast<size_t>(c.parameter)].b = false;
        // Entering before time advances gives the new state the whole step, and makes `from` below
        // its start offset.
        Enter(t->to, t->offset, t->duration);
    }

    // 2. Time.
    const double from = current_.time;
    current_.time += dt * NormalizedRate(current_);
    if (fading_) {
        // A snapshot is a frozen pose, with no time to advance.
        if (!fromSnapshot_) previous_.time += dt * NormalizedRate(previous_);
        // A fade begun in this update already counts this step: 0.05 s of a 0.2 s fade gives
        // progress 0.25.
        fadeTime_ += dt;
        if (fadeTime_ >= fadeDuration_) fading_ = false;
    }

    // 3. Events of the live state, delivered once the step is complete.
    const AnimatorState& state = controller_->states[static_cast<size_t>(current_.state)];
    if (state.clip >= 0)
        CollectEvents(controller_->clips[static_cast<size_t>(state.clip)], from, current_.time,
                      enteredThisStep_);
    // Cleared before delivery, so a listener that enters a state sets it again for the next
    // update.
    enteredThisStep_ = false;
    if (pendingEvents_.empty()) return;
    // A listener may swap the controller: keep this one (and its event names) alive meanwhile.
    std::shared_ptr<const AnimatorController> keep = controller_;
    std::vector<const std::string*> events;
    // Iterate over a local list: a listener may call back into this object and change
    // pendingEvents_.
    events.swap(pendingEvents_);
    if (sink)
        for (const std::string* name : events) sink(*name);
    events.clear();
    if (pendingEvents_.empty()) pendingEvents_.swap(events);  // keep the buffer's capacity
}

void AnimatorStateMachine::SampleInstance(const Instance& inst, Pose& out) const {
    ResetPose(out, controller_->joints.size());
    const AnimatorState& s = controller_->states[static_cast<size_t>(inst.state)];
    if (s.clip < 0) return;
    const AnimationClip& clip = controller_->clips[static_cast<size_t>(s.clip)];
    // A one-shot clip holds its last pose once played through.
    const double normalized = clip.loop ? inst.time : std::min(inst.time, 1.0);
    // Converts to seconds. Looping time is passed unwrapped: 2.25 on a 2-second clip asks for 4.5.
    clip.Sample(normalized * clip.length, out);
}

void AnimatorStateMachine::Evaluate(Pose& out) const {
    if (!controller_) {
        out.clear();
        return;
    }
    SampleInstance(current_, out);
    if (!fading_) return;
    const Pose* from = &snapshot_;
    if (!fromSnapshot_) {
        // scratch_ is a reused member, so this const method still writes to the object.
        SampleInstance(previous_, scratch_);
        from = &scratch_;
    }
    // The live pose in `out` is both an input and the destination; the weight moves from the old
    // pose towards it.
    BlendPoses(*from, out, EaseInOut(transitionProgress()), out);
}

}  // namespace engine
