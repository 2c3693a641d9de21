/*
 * Implements the handle side of tweens: setters, controls and queries that look up the pooled core
 * behind a handle and act on it. A setter writes into the core and returns the handle itself, even
 * when the lookup fails, so chains never break. Pausing and playing flip a flag, while killing,
 * completing, restarting and jumping go to the manager's runner. Tweens inside a sequence refuse
 * control calls and timing changes, because the sequence owns their layout and playback. Tween and
 * Sequence share this code through explicit instantiations at the end.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/detail/TweenManager.h"

namespace engine::tween {

using detail::TweenCore;
using detail::TweenManager;
using detail::TweenRunner;

namespace {

// Gives null for an empty or stale handle, so callers test the result before use. The handle is
// resolved anew in every call and the pointer is not kept, since a callback may end the tween
// between two calls.
TweenCore* Find(detail::TweenHandle handle) {
    return TweenManager::Get().Resolve(handle);
}

// Timing of a nested tween is part of its sequence's layout, fixed when it was added.
bool RefuseNestedTiming(const TweenCore& c, const char* what) {
    // True means refused and already logged, so callers just skip their change. It takes a
    // reference, which is why callers test the pointer first.
    if (!c.nested) return false;
    Log::Error("Tween: {} of a tween inside a sequence is fixed when it is added; ignored", what);
    return true;
}

// Playback counterpart of RefuseNestedTiming: a part paused or killed alone would fall out of step
// with its sequence.
bool RefuseNestedControl(const TweenCore& c, const char* what) {
    if (!c.nested) return false;
    Log::Error("Tween: {} on a tween inside a sequence; control the sequence instead", what);
    return true;
}

}  // namespace

// -- Settings -----------------------------------------------------------------------------

template <class Self>
Self& BasicTween<Self>::SetEase(Ease ease) {
    // Passes the default marker for the first parameter, so a curve set without numbers does not
    // inherit those of an earlier SetEase.
    return SetEase(ease, EaseParams::kUseDefault, 0.f);
}

template <class Self>
Self& BasicTween<Self>::SetEase(Ease ease, float overshootOrAmplitude) {
    return SetEase(ease, overshootOrAmplitude, 0.f);
}

template <class Self>
Self& BasicTween<Self>::SetEase(Ease ease, float amplitude, float period) {
    if (TweenCore* c = Find(handle_)) {
        // A started tween has settled "no ease chosen" already; settle a new one the same way.
        if (ease == Ease::Unset && c->started) ease = c->isSequence ? kDefaultSequenceEase : kDefaultEase;
        // Not refused for nested tweens: the curve changes how a loop looks, not how long it
        // lasts.
        c->ease = ease;
        c->easeParams = {amplitude, period};
    }
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetLoops(int loops, LoopType type) {
    if (TweenCore* c = Find(handle_); c && !RefuseNestedTiming(*c, "SetLoops")) {
        // Any negative count becomes -1 and zero becomes 1, so -5 is stored as -1, 0 as 1 and 3 as
        // 3.
        c->loops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
        // Repeating a loop of no length would get nowhere, and an endless one would have no end.
        // This is checked only once started, because a speed-based tween does not know its
        // duration before that.
        if (c->started && c->duration <= 0) c->loops = 1;
    }
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetDelay(float seconds) {
    if (TweenCore* c = Find(handle_); c && !RefuseNestedTiming(*c, "SetDelay")) {
        // A negative delay counts as none.
        c->delay = std::max(0.f, seconds);
    }
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetId(std::string_view id) {
    if (TweenCore* c = Find(handle_)) {
        // The flag is separate from the text, so an empty string still counts as an id that was
        // set. The text is copied, so the caller's string may go away after the call.
        c->more().hasTextId = true;
        c->more().idText.assign(id);
    }
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetId(const Object* id) {
    // Kept apart from the text id, so a tween can carry both at once.
    if (TweenCore* c = Find(handle_)) c->more().idObject = id;
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetTarget(const Object* target) {
    if (TweenCore* c = Find(handle_)) {
        c->more().targetObject = target;
        // The liveness is fetched now, while the target surely exists, so its end can be noticed
        // later without touching the object. A null target clears both fields.
        c->targetLive = target ? target->liveness() : nullptr;
    }
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetCullOutOfView(const Transform* shownAt, float radius) {
    if (TweenCore* c = Find(handle_)) {
        // A path reports its waypoints as it passes them, so it always moves.
        c->cullAt = std::holds_alternative<detail::PathPlugin>(c->plugin) ? nullptr : shownAt;
        c->cullRadius = radius;
    }
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetUnscaled(bool unscaled) {
    if (TweenCore* c = Find(handle_)) c->unscaled = unscaled;
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetUpdateType(UpdateType type) {
    if (TweenCore* c = Find(handle_)) c->updateType = type;
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetSpeedBased(bool speedBased) {
    // Three cases are refused, each with its own message: nested tweens, sequences, and tweens
    // already started. At the start the speed has been turned into a duration, for example 10
    // units at 5 units per second into 2 seconds, so switching later would misread that number.
    TweenCore* c = Find(handle_);
    if (!c || RefuseNestedTiming(*c, "SetSpeedBased")) return self();
    if (c->isSequence) {
        Log::Error("Tween: a sequence cannot be speed-based; ignored");
    } else if (c->started) {
        Log::Error("Tween: SetSpeedBased after the tween started; ignored");
    } else {
        c->speedBased = speedBased;
    }
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetRelative(bool relative) {
    if (TweenCore* c = Find(handle_)) {
        // The end value is settled from the start value at the start, so a later change would come
        // too late.
        if (c->started)
            Log::Error("Tween: SetRelative after the tween started; ignored");
        else
            c->relative = relative;
    }
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetAutoKill(bool autoKill) {
    if (TweenCore* c = Find(handle_)) c->autoKill = autoKill;
    return self();
}

// -- Callbacks ----------------------------------------------------------------------------

template <class Self>
Self& BasicTween<Self>::OnStart(std::function<void()> callback) {
    if (TweenCore* c = Find(handle_)) c->more().onStart = std::move(callback);
    return self();
}

template <class Self>
Self& BasicTween<Self>::OnUpdate(std::function<void()> callback) {
    if (TweenCore* c = Find(handle_)) {
        // Must be read before the move on the next line, since a moved-from std::function has no
        // specified content. An empty callback clears the flag again.
        c->hasOnUpdate = static_cast<bool>(callback);
        c->more().onUpdate = std::move(callback);
    }
    return self();
}

template <class Self>
Self& BasicTween<Self>::OnStepComplete(std::function<void()> callback) {
    if (TweenCore* c = Find(handle_)) {
        // Unlike hasOnUpdate, this flag is never lowered here: replacing the callback with an
        // empty one leaves it true, so a true flag does not prove that onStepComplete holds a
        // function.
        c->hasOnStepComplete = c->hasOnStepComplete || static_cast<bool>(callback);
        c->more().onStepComplete = std::move(callback);
    }
    return self();
}

template <class Self>
Self& BasicTween<Self>::OnComplete(std::function<void()> callback) {
    if (TweenCore* c = Find(handle_)) c->more().onComplete = std::move(callback);
    return self();
}

template <class Self>
Self& BasicTween<Self>::OnKill(std::function<void()> callback) {
    if (TweenCore* c = Find(handle_)) c->more().onKill = std::move(callback);
    return self();
}

template <class Self>
Self& BasicTween<Self>::OnWaypointChange(std::function<void(int)> callback) {
    if (TweenCore* c = Find(handle_)) c->more().onWaypointChange = std::move(callback);
    return self();
}

// -- Control ------------------------------------------------------------------------------

template <class Self>
void BasicTween<Self>::Kill(bool complete) {
    // The runner takes a bare slot index with no generation, so the lookup just before is what
    // ensures the slot still belongs to this tween.
    if (TweenCore* c = Find(handle_); c && !RefuseNestedControl(*c, "Kill"))
        TweenManager::Get().runner().Kill(handle_.index, complete);
}

template <class Self>
void BasicTween<Self>::Complete() {
    if (TweenCore* c = Find(handle_); c && !RefuseNestedControl(*c, "Complete"))
        TweenManager::Get().runner().Complete(handle_.index);
}

template <class Self>
void BasicTween<Self>::Pause() {
    // Only the flag changes; position, delay and loops stay, so Play carries on from the same
    // point.
    if (TweenCore* c = Find(handle_); c && !RefuseNestedControl(*c, "Pause")) c->playing = false;
}

template <class Self>
void BasicTween<Self>::Play() {
    // Does not clear complete, so a tween kept alive at its end is still not playing after this;
    // Restart or Goto is the way back.
    if (TweenCore* c = Find(handle_); c && !RefuseNestedControl(*c, "Play")) c->playing = true;
}

template <class Self>
void BasicTween<Self>::TogglePause() {
    if (TweenCore* c = Find(handle_); c && !RefuseNestedControl(*c, "TogglePause")) c->playing = !c->playing;
}

template <class Self>
void BasicTween<Self>::Restart(bool includeDelay) {
    // Also works on a completed tween as long as SetAutoKill(false) kept it alive; otherwise its
    // handle is stale and nothing happens.
    if (TweenCore* c = Find(handle_); c && !RefuseNestedControl(*c, "Restart"))
        TweenManager::Get().runner().Restart(handle_.index, includeDelay);
}

template <class Self>
void BasicTween<Self>::Goto(float seconds, bool andPlay) {
    if (TweenCore* c = Find(handle_); c && !RefuseNestedControl(*c, "Goto"))
        TweenManager::Get().runner().Goto(handle_.index, seconds, andPlay);
}

// -- Queries ------------------------------------------------------------------------------

template <class Self>
bool BasicTween<Self>::IsActive() const {
    return Find(handle_) != nullptr;
}

template <class Self>
bool BasicTween<Self>::IsPlaying() const {
    TweenCore* c = Find(handle_);
    if (!c) return false;
    auto& pool = TweenManager::Get().pool();
    const TweenCore* root = c;
    while (root->more().parent != detail::kNoSlot) root = &pool[root->more().parent];
    // A nested tween cannot be paused itself, so the outermost sequence decides. For a tween in
    // sequence A inside sequence B, the walk ends at B and reads its flag, while the tween's own
    // completion still counts.
    return root->playing && !root->complete && !c->complete;
}

template <class Self>
bool BasicTween<Self>::IsComplete() const {
    // A tween that was killed on completing answers false here, because its handle no longer
    // resolves.
    const TweenCore* c = Find(handle_);
    return c && c->complete;
}

template <class Self>
float BasicTween<Self>::ElapsedPercentage(bool includeLoops) const {
    const TweenCore* c = Find(handle_);
    // The order of these checks matters: a completed tween of zero duration gives 1, and only then
    // does the duration test keep the divisions below from dividing by zero.
    if (!c || !c->started) return 0.f;
    if (c->complete) return 1.f;
    if (c->duration <= 0) return 0.f;
    if (includeLoops && !c->IsInfinite())
        return static_cast<float>(c->position / TweenRunner::TotalDuration(*c));
    // Takes the whole loops before the current one off the position. With a duration of 2 and a
    // position of 5, loop index 2 leaves 5 - 2 * 2 = 1, which is 0.5 of the loop. Endless tweens
    // always come this way, having no finite total to divide by.
    const double inLoop =
        c->position - static_cast<double>(TweenRunner::LoopAt(*c, c->position)) * c->duration;
    // The clamp keeps rounding at a loop's edge from giving a value just outside 0 to 1.
    return static_cast<float>(std::clamp(inLoop / c->duration, 0.0, 1.0));
}

template <class Self>
float BasicTween<Self>::Elapsed(bool includeLoops) const {
    const TweenCore* c = Find(handle_);
    if (!c || !c->started) return 0.f;
    if (includeLoops) return static_cast<float>(c->position);
    // At the end the last loop is reported as full, rather than relying on which loop the exact
    // end position falls in.
    if (c->complete) return static_cast<float>(c->duration);
    return static_cast<float>(c->position -
                              static_cast<double>(TweenRunner::LoopAt(*c, c->position)) * c->duration);
}

template <class Self>
float BasicTween<Self>::Duration(bool includeLoops) const {
    const TweenCore* c = Find(handle_);
    // A speed-based tween knows its duration only once it has measured its way.
    if (!c || (c->speedBased && !c->started)) return 0.f;
    if (!includeLoops) return static_cast<float>(c->duration);
    // Endless loops make this total infinite, and the float result stays infinite, so callers
    // should test for that before doing arithmetic with it.
    const double total = TweenRunner::TotalDuration(*c);
    return std::isinf(total) ? std::numeric_limits<float>::infinity() : static_cast<float>(total);
}

template <class Self>
int BasicTween<Self>::CompletedLoops() const {
    const TweenCore* c = Find(handle_);
    // The counter is 64 bits wide, so it is capped at the largest int before narrowing; a very
    // long endless tween stays there instead of wrapping to a negative count.
    return c ? static_cast<int>(std::min<std::int64_t>(c->completedLoops, std::numeric_limits<int>::max()))
             : 0;
}

// The members are defined only in this source file and the headers declare these instantiations
// extern, so without these two lines callers would fail to link. A further handle type deriving
// from BasicTween needs its own line here.
template class BasicTween<Tween>;
template class BasicTween<Sequence>;

}  // namespace engine::tween
