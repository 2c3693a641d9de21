#pragma once
// A handle to a running tween: a small value (slot index + generation) that stays harmless
// once its tween has ended; every call on a stale or empty handle does nothing and every
// query answers "not active". Tweens live in pooled storage owned by the tween manager
// (Tweens.h), so creating and ending them allocates nothing once the pool is warm.
//
// Settings are chainable and meant to be made right after creation:
//     tween::Move(transform, to, 0.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo)
//         .SetId("lift").OnComplete([this] { Arrived(); });
// Timing settings (delay, loops, speed-based, relative) take effect when the tween starts,
// which is at its first step after the delay; a tween inside a sequence keeps the timing it
// had when it was added.
//
// Callbacks run on the main thread while the tween steps. They may kill, restart or create
// tweens, including the one calling; a tween killed by its own callback runs nothing more
// except OnKill. Order within one step: OnStart (once, when it first starts), OnWaypointChange,
// OnUpdate, OnStepComplete (end of each loop), OnComplete (end of the last loop), OnKill
// (when it ends, by completion or Kill). A tween whose target object is destroyed is dropped
// silently: no callback runs, since callbacks usually touch the target.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/UpdateType.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace engine::tween {

namespace detail {
struct TweenHandle {
    std::uint32_t index = 0xffffffffu;
    /// 0 never names a live tween.
    std::uint32_t generation = 0;
    bool operator==(const TweenHandle&) const = default;
};
}  // namespace detail

template <class Self>
class BasicTween {
public:
    // -- Settings (chainable) ---------------------------------------------------------------
    /// Curve of each loop; Ease::Unset means kDefaultEase (OutQuad), Linear for sequences.
    Self& SetEase(Ease ease);
    /// Back: overshoot (default 1.70158). Elastic: amplitude (default 1).
    Self& SetEase(Ease ease, float overshootOrAmplitude);
    /// Elastic: amplitude and period (fraction of the loop; default 0.3, 0.45 for InOut).
    Self& SetEase(Ease ease, float amplitude, float period);
    /// Number of loops (1 by default, -1 for ever; 0 counts as 1) and how each repeats.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Seconds to wait before the first loop (once, not per loop).
    Self& SetDelay(float seconds);
    /// A string id for Tweens::Kill(id) and friends.
    Self& SetId(std::string_view id);
    /// An object used as id (a component or game object), compared by identity.
    Self& SetId(const Object* id);
    /// The object this tween animates: when it is destroyed the tween stops by itself without
    /// running callbacks. Builders that take a Transform set its game object for you.
    Self& SetTarget(const Object* target);
    /// Runs on real time, ignoring the time scale (keeps playing while the game is paused).
    Self& SetUnscaled(bool unscaled = true);
    /// Which step of the frame advances it (Normal by default; Fixed for physics-driven movers).
    Self& SetUpdateType(UpdateType type);
    /// The duration given at creation is a speed instead (units, or degrees, per second);
    /// the duration becomes the distance to cover / that speed when the tween starts.
    Self& SetSpeedBased(bool speedBased = true);
    /// The end value given is an offset from the value at the start.
    Self& SetRelative(bool relative = true);
    /// With false, a completed tween stays alive (paused at its end) until killed, so it can
    /// be restarted. True by default.
    Self& SetAutoKill(bool autoKill);
    /// For decorations nothing reads (spins, bobs, swings), never for what play depends on:
    /// while a sphere of `radius` around `shownAt` is out of the main camera's view
    /// (engine/core/ViewCull.h) its steps write nothing. Its clock runs on, so once seen again
    /// it shows the value it would have had; its callbacks run as usual, and the last step of
    /// a finite tween, control calls (Goto, Complete, Restart) and paths always write.
    /// `shownAt` must live as long as the tween's target (usually it is the target's own
    /// transform); nullptr turns culling off. Off by default.
    Self& SetCullOutOfView(const Transform* shownAt, float radius = 0.f);

    // -- Callbacks (chainable; each replaces the previous one of its kind) -----------------
    Self& OnStart(std::function<void()> callback);
    Self& OnUpdate(std::function<void()> callback);
    Self& OnStepComplete(std::function<void()> callback);
    Self& OnComplete(std::function<void()> callback);
    Self& OnKill(std::function<void()> callback);
    /// Path tweens: called with the index of each waypoint reached, in order of travel
    /// (index 0 when the path starts from its first waypoint).
    Self& OnWaypointChange(std::function<void(int)> callback);

    // -- Control (ignored on tweens inside a sequence: control the sequence) --------------
    /// Ends it; with `complete`, first jumps to the end and runs OnComplete. OnKill runs.
    void Kill(bool complete = false);
    /// Jumps to the end of its last loop (the end of the current loop for endless tweens) and
    /// runs OnComplete; the loops skipped run no OnStepComplete.
    void Complete();
    void Pause();
    void Play();
    void TogglePause();
    /// Back to its start values and playing; with `includeDelay` its delay runs again.
    void Restart(bool includeDelay = true);
    /// Jumps to `seconds` into its loops (delay skipped) without running callbacks on the way;
    /// reaching the end completes it. It stays paused unless `andPlay`.
    void Goto(float seconds, bool andPlay = false);

    // -- Queries --------------------------------------------------------------------------
    /// Alive: neither killed nor finished (a completed tween with SetAutoKill(false) is active).
    bool IsActive() const;
    /// Active, not paused and not complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Progress 0..1 of all loops (of the current loop for endless tweens or with false).
    float ElapsedPercentage(bool includeLoops = true) const;
    /// Seconds played, delay not included.
    float Elapsed(bool includeLoops = true) const;
    /// Seconds of one loop or of all loops (infinity for endless ones).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    /// Internal: the pooled slot this handle names.
    detail::TweenHandle handle() const { return handle_; }
    bool operator==(const BasicTween& other) const { return handle_ == other.handle_; }

protected:
    BasicTween() = default;
    explicit BasicTween(detail::TweenHandle handle) : handle_(handle) {}
    Self& self() { return static_cast<Self&>(*this); }
    detail::TweenHandle handle_;
};

class Tween final : public BasicTween<Tween> {
public:
    /// An empty handle (not active).
    Tween() = default;
    explicit Tween(detail::TweenHandle handle) : BasicTween(handle) {}
};

extern template class BasicTween<Tween>;

}  // namespace engine::tween
