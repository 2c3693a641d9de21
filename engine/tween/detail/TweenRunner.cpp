#include "engine/tween/detail/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/core/Transform.h"
#include "engine/core/ViewCull.h"
#include "engine/tween/detail/SafeCall.h"

namespace engine::tween::detail {

namespace {

/// Time tolerance: sums of frame times land on loop ends and durations despite rounding
/// (six frames of 1/60 s finish a 0.1 s tween).
constexpr double kEpsilon = 1e-6;
/// Loop ends handled one by one in a single step; beyond this the callbacks of the skipped
/// loops are dropped (an endless tween far shorter than a frame).
constexpr std::int64_t kMaxLoopsPerStep = 1000;

template <class P>
constexpr bool kIsPlugin = !std::is_same_v<P, std::monostate>;

/// Set while StepUnseen replays steps: every decoration counts as out of view.
bool gUnseen = false;

/// Step's common case: playing on inside the current loop (no delay left, no loop end
/// reached, not a sequence).
bool InCommonStep(const TweenCore& c) {
    return c.started && c.delayDone && c.playing && !c.complete && !c.killed && !c.isSequence &&
           c.preparedLoop == c.completedLoops && !c.TargetDead();
}

}  // namespace

double TweenRunner::TotalDuration(const TweenCore& core) {
    if (core.duration <= 0) return 0;
    if (core.IsInfinite()) return std::numeric_limits<double>::infinity();
    return core.duration * core.loops;
}

std::int64_t TweenRunner::LoopAt(const TweenCore& core, double position) {
    if (core.duration <= 0) return 0;
    // A loop owns its end instant: landing exactly on a loop's end shows that loop's end.
    auto loop = static_cast<std::int64_t>(std::ceil((position - kEpsilon) / core.duration)) - 1;
    if (!core.IsInfinite()) loop = std::min<std::int64_t>(loop, core.loops - 1);
    return std::max<std::int64_t>(loop, 0);
}

// -- Steps --------------------------------------------------------------------------------

void TweenRunner::Step(std::uint32_t index, double deltaTime) {
    TweenCore& c = pool_[index];
    if (c.killed || !c.playing || c.complete) return;
    if (c.TargetDead()) {
        Drop(index);
        return;
    }
    if (!c.delayDone) {
        c.elapsedDelay += deltaTime;
        if (c.elapsedDelay + kEpsilon < c.delay) return;
        deltaTime = std::max(0.0, c.elapsedDelay - c.delay);
        c.delayDone = true;
    }
    Move(index, c.position + deltaTime, true, true);
}

bool TweenRunner::StepInPass(std::uint32_t index, double deltaTime, const ViewCull::Sight*& sight) {
    TweenCore& c = pool_[index];
    // What Step and Move's common case would do, without their calls.
    if (InCommonStep(c)) {
        const double target = c.position + deltaTime;
        const double loopStart = static_cast<double>(c.completedLoops) * c.duration;
        if (target >= c.position && target < loopStart + c.duration - kEpsilon) {
            c.position = target;
            bool shown = true;
            if (c.cullAt) {
                if (!sight) sight = &ViewCull::ThisFrame();
                shown = sight->Sees(c.cullAt->position(), c.cullRadius);
            }
            // Out of view, a decoration keeps only its clock (and its callback).
            if (shown && !WritePlugin(c, c.completedLoops, target - loopStart, true)) return false;
            if (c.hasOnUpdate) SafeCall(c, c.more().onUpdate);
            return !shown;
        }
    }
    Step(index, deltaTime);
    return false;
}

void TweenRunner::StepUnseen(std::uint32_t index, double deltaTime, std::int64_t steps) {
    TweenCore& c = pool_[index];
    const bool outer = gUnseen;
    gUnseen = true;
    while (steps > 0) {
        if (InCommonStep(c)) {
            // Inside a loop only the clock moves: the same additions StepInPass makes.
            const double loopEnd = static_cast<double>(c.completedLoops) * c.duration + c.duration - kEpsilon;
            double position = c.position;
            for (; steps > 0; --steps) {
                const double target = position + deltaTime;
                if (!(target >= position && target < loopEnd)) break;
                position = target;
            }
            c.position = position;
            if (steps == 0) break;
        }
        Step(index, deltaTime);
        --steps;
    }
    gUnseen = outer;
}

void TweenRunner::Startup(TweenCore& c) {
    c.started = true;
    // Settle "no ease chosen" once, rather than at every step.
    if (c.ease == Ease::Unset) c.ease = c.isSequence ? kDefaultSequenceEase : kDefaultEase;
    if (!c.isSequence) {
        std::visit(
            [&](auto& p) {
                using P = std::decay_t<decltype(p)>;
                if constexpr (std::is_same_v<P, PathPlugin>) {
                    p.Startup(c);
                } else if constexpr (kIsPlugin<P>) {
                    p.Startup(c.relative);
                }
            },
            c.plugin);
    }
    if (c.speedBased && !c.isSequence) {
        const double speed = c.duration;
        const double length = std::visit(
            [&](auto& p) -> double {
                using P = std::decay_t<decltype(p)>;
                if constexpr (std::is_same_v<P, PathPlugin>) {
                    return p.Length(c);
                } else if constexpr (kIsPlugin<P>) {
                    return p.Length();
                } else {
                    return 0.0;
                }
            },
            c.plugin);
        c.duration = speed > 0 ? length / speed : 0;
    }
    // An instant tween has nothing to loop.
    if (c.duration <= 0) c.loops = 1;
}

bool TweenRunner::Move(std::uint32_t index, double target, bool callbacks, bool completion) {
    TweenCore& c = pool_[index];
    // The common case, kept short: forward inside the current loop, no loop end reached.
    if (c.started && !c.complete && target >= c.position && c.preparedLoop == c.completedLoops) {
        const double loopStart = static_cast<double>(c.completedLoops) * c.duration;
        if (target < loopStart + c.duration - kEpsilon) {
            c.position = target;
            if (c.isSequence) {
                if (!ApplyAt(index, c.completedLoops, target - loopStart, callbacks)) return false;
            } else {
                // A decoration out of view keeps only its clock (this is never its last step:
                // that ends a loop).
                const bool culled = c.cullAt && callbacks && OutOfView(c);
                if (culled && !c.hasOnUpdate) return true;
                if (!culled && !WritePlugin(c, c.completedLoops, target - loopStart, callbacks)) return false;
            }
            return !callbacks || !c.hasOnUpdate || SafeCall(c, c.more().onUpdate);
        }
    }

    return MoveFully(index, target, callbacks, completion);
}

bool TweenRunner::MoveFully(std::uint32_t index, double target, bool callbacks, bool completion) {
    TweenCore& c = pool_[index];
    if (!c.started) {
        Startup(c);
        if (!SafeCall(c, c.more().onStart)) return false;
    }
    const double duration = c.duration;
    const double total = TotalDuration(c);
    target = std::max(0.0, target);
    if (!c.IsInfinite() && target >= total - kEpsilon) target = total;
    if (c.complete && target >= total) return true;  // already there, already reported
    if (target < c.position) return MoveBackward(index, target, callbacks);

    // Step 1: finish each loop whose end this move passes.
    const std::int64_t last = LoopAt(c, target);
    if (last - c.completedLoops > kMaxLoopsPerStep) c.completedLoops = last - 1;
    for (std::int64_t loop = c.completedLoops; loop < last; ++loop) {
        if (!ApplyAt(index, loop, duration, callbacks)) return false;
        c.position = static_cast<double>(loop + 1) * duration;
        c.completedLoops = loop + 1;
        if (callbacks && !SafeCall(c, c.more().onStepComplete)) return false;
    }

    // Step 2: the new place inside its loop.
    const bool ended = !c.IsInfinite() && target >= total;
    c.position = target;
    const double loopPosition = ended ? duration : target - static_cast<double>(last) * duration;
    if (!ApplyAt(index, last, loopPosition, callbacks)) return false;
    if (callbacks && c.hasOnUpdate && !SafeCall(c, c.more().onUpdate)) return false;
    if (!ended) {
        // Exactly on the end of a loop: that loop is complete now, the next starts later.
        if (loopPosition >= duration - kEpsilon && c.completedLoops <= last) {
            c.completedLoops = last + 1;
            if (callbacks && !SafeCall(c, c.more().onStepComplete)) return false;
        }
        return true;
    }

    // Step 3: the end of the last loop.
    c.completedLoops = c.loops;
    c.complete = true;
    if (callbacks && !SafeCall(c, c.more().onStepComplete)) return false;
    if (completion) {
        if (!SafeCall(c, c.more().onComplete)) return false;
        if (!c.nested && c.autoKill) Kill(index, false);
    }
    return !c.killed;
}

bool TweenRunner::MoveBackward(std::uint32_t index, double target, bool callbacks) {
    TweenCore& c = pool_[index];
    c.complete = false;
    const std::int64_t loop = LoopAt(c, target);
    if (loop != LoopAt(c, c.position)) {
        // Across loop starts: from the very start again, quietly.
        Rewind(index);
        return Move(index, target, false, false);
    }
    c.position = target;
    const double loopPosition = target - static_cast<double>(loop) * c.duration;
    c.completedLoops = loopPosition >= c.duration - kEpsilon ? loop + 1 : loop;
    if (!ApplyAt(index, loop, loopPosition, callbacks)) return false;
    return !callbacks || !c.hasOnUpdate || SafeCall(c, c.more().onUpdate);
}

void TweenRunner::PrepareLoop(std::uint32_t index, std::int64_t loop) {
    TweenCore& c = pool_[index];
    c.preparedLoop = loop;
    // Yoyo loops turn round where they are; the others begin again from the start.
    if (loop == 0 || c.loopType == LoopType::Yoyo) return;
    if (c.isSequence) {
        RewindChildren(index);
    } else if (auto* path = std::get_if<PathPlugin>(&c.plugin)) {
        path->ResetLap();
    }
}

bool TweenRunner::ApplyAt(std::uint32_t index, std::int64_t loop, double loopPosition, bool callbacks) {
    TweenCore& c = pool_[index];
    if (loop != c.preparedLoop) PrepareLoop(index, loop);
    const double duration = c.duration;
    const bool backward = c.loopType == LoopType::Yoyo && (loop % 2) == 1;
    loopPosition = std::clamp(loopPosition, 0.0, std::max(0.0, duration));
    const double played = backward ? duration - loopPosition : loopPosition;
    const float t = duration > 0 ? static_cast<float>(played / duration) : 1.f;

    if (c.isSequence) {
        double time = 0;
        if (duration > 0)
            time = c.ease == Ease::Linear
                       ? played
                       : std::clamp(duration * EaseValue(c.ease, t, c.easeParams), 0.0, duration);
        return MoveChildren(index, c.sequenceTime, time, callbacks);
    }

    return ApplyPlugin(c, loop, loopPosition, callbacks);
}

bool TweenRunner::OutOfView(const TweenCore& c) {
    return gUnseen || !ViewCull::IsVisible(c.cullAt->position(), c.cullRadius);
}

bool TweenRunner::ShowsNothing(const TweenCore& c, bool callbacks) {
    // Only a regular step of a decoration skips; its last write always lands.
    if (!c.cullAt || !callbacks) return false;
    if (!c.IsInfinite() && c.position >= TotalDuration(c) - kEpsilon) return false;
    return OutOfView(c);
}

bool TweenRunner::ApplyPlugin(TweenCore& c, std::int64_t loop, double loopPosition, bool callbacks) {
    return ShowsNothing(c, callbacks) || WritePlugin(c, loop, loopPosition, callbacks);
}

bool TweenRunner::WritePlugin(TweenCore& c, std::int64_t loop, double loopPosition, bool callbacks) {
    const bool backward = c.loopType == LoopType::Yoyo && (loop % 2) == 1;
    const double played = backward ? c.duration - loopPosition : loopPosition;
    const float t = c.duration > 0 ? static_cast<float>(played / c.duration) : 1.f;
    const ApplyStep step{EaseValue(c.ease, t, c.easeParams),
                         c.loopType == LoopType::Incremental ? static_cast<int>(loop) : 0, backward,
                         callbacks};
    // Only a path's waypoint callbacks can take the tween over from inside Apply.
    if (std::holds_alternative<PathPlugin>(c.plugin)) {
        const TweenWatch watch(c);
        c.apply(c, step);
        return watch.Same();
    }
    if (c.apply) c.apply(c, step);
    return true;
}

// -- Sequences ----------------------------------------------------------------------------

bool TweenRunner::RunItemCallback(TweenCore& sequence, SequenceItem& item) {
    return SafeCall(sequence, item.callback);
}

bool TweenRunner::MoveChild(std::uint32_t sequence, const SequenceItem& item, double localTime,
                            bool callbacks) {
    TweenCore& child = pool_[item.child];
    if (child.TargetDead()) {
        Drop(sequence);
        return false;
    }
    const double position = std::clamp(localTime, 0.0, TotalDuration(child));
    return Move(item.child, position, callbacks, callbacks);
}

bool TweenRunner::MoveChildren(std::uint32_t index, double from, double to, bool callbacks) {
    TweenCore& c = pool_[index];
    const TweenWatch watch(c);
    c.sequenceTime = to;
    auto& items = c.more().items;
    // Times on the timeline are sums of frame times: an item counts as reached a hair early
    // going forwards and a hair late going backwards, so each is crossed once per pass.
    if (to >= from) {
        // Forwards, earliest first, so later parts win where they animate the same value.
        for (size_t i = 0; i < items.size(); ++i) {
            SequenceItem& item = items[i];
            const double start = item.start - kEpsilon;
            if (start > to) break;
            if (item.child == kNoSlot) {
                if (callbacks && from < start && !RunItemCallback(c, item)) return false;
                continue;
            }
            if (from >= 0 && item.end - kEpsilon <= from && item.end > item.start)
                continue;  // passed already
            if (!MoveChild(index, item, to - item.start, callbacks) || !watch.Same()) return false;
        }
        return true;
    }
    // Backwards, latest first, so the earliest part's start value is what remains.
    for (size_t i = items.size(); i-- > 0;) {
        SequenceItem& item = items[i];
        const double start = item.start + kEpsilon;
        if (start >= from) continue;  // not reached yet
        if (item.child == kNoSlot) {
            if (callbacks && to <= start && !RunItemCallback(c, item)) return false;
            continue;
        }
        TweenCore& child = pool_[item.child];
        if (item.end + kEpsilon < to || !child.started) continue;
        if (item.end <= item.start) {
            // An instant part has no values to wind back; it just runs again when next reached.
            child.complete = false;
            child.completedLoops = 0;
            continue;
        }
        if (!MoveChild(index, item, to - item.start, callbacks) || !watch.Same()) return false;
    }
    return true;
}

void TweenRunner::RewindChildren(std::uint32_t index) {
    TweenCore& c = pool_[index];
    // Already rewound: moving "back" from -1 would start the parts at time 0 instead.
    if (c.sequenceTime > 0) MoveChildren(index, c.sequenceTime, 0, false);
    c.sequenceTime = -1;
}

// -- Control ------------------------------------------------------------------------------

void TweenRunner::Rewind(std::uint32_t index) {
    TweenCore& c = pool_[index];
    if (c.started) {
        if (c.isSequence) {
            RewindChildren(index);
        } else {
            c.preparedLoop = 0;
            const ApplyStep step{EaseValue(c.ease, 0.f, c.easeParams), 0, false, false};
            if (c.apply) c.apply(c, step);
            // The first waypoint is reported again when play resumes from the start.
            if (auto* path = std::get_if<PathPlugin>(&c.plugin)) path->ResetLap();
        }
    }
    c.position = 0;
    c.completedLoops = 0;
    c.preparedLoop = 0;
    c.complete = false;
}

void TweenRunner::BumpTree(std::uint32_t index) {
    TweenCore& c = pool_[index];
    ++c.epoch;
    for (const SequenceItem& item : c.more().items)
        if (item.child != kNoSlot) BumpTree(item.child);
}

void TweenRunner::InvalidateTree(std::uint32_t index) {
    TweenCore& c = pool_[index];
    if (!c.killed) TweenPool::Invalidate(c);
    for (const SequenceItem& item : c.more().items)
        if (item.child != kNoSlot) InvalidateTree(item.child);
}

std::uint32_t TweenRunner::RootOf(std::uint32_t index) {
    while (pool_[index].more().parent != kNoSlot) index = pool_[index].more().parent;
    return index;
}

void TweenRunner::Kill(std::uint32_t index, bool complete) {
    TweenCore& c = pool_[index];
    if (c.killed) return;
    if (complete && !c.complete) {
        Complete(index);
        if (c.killed) return;  // the completion ended it (and ran OnKill)
    }
    InvalidateTree(index);
    std::function<void()> onKill = std::move(c.more().onKill);
    c.more().onKill = nullptr;
    if (onKill) onKill();
}

void TweenRunner::Drop(std::uint32_t index) {
    InvalidateTree(RootOf(index));
}

void TweenRunner::Complete(std::uint32_t index) {
    TweenCore& c = pool_[index];
    if (c.killed || c.complete) return;
    BumpTree(index);
    if (!c.started) {
        Startup(c);
        if (!SafeCall(c, c.more().onStart)) return;
    }
    // An endless tween ends with its current loop.
    if (c.IsInfinite())
        c.loops = static_cast<int>(std::min<std::int64_t>(LoopAt(c, c.position) + 1, 1 << 30));
    c.delayDone = true;
    Move(index, TotalDuration(c), false, true);
}

void TweenRunner::Goto(std::uint32_t index, double seconds, bool andPlay) {
    TweenCore& c = pool_[index];
    if (c.killed) return;
    BumpTree(index);
    c.delayDone = true;
    if (!c.started) {
        Startup(c);
        if (!SafeCall(c, c.more().onStart)) return;
    }
    const TweenWatch watch(c);
    Move(index, std::clamp(seconds, 0.0, TotalDuration(c)), false, true);
    if (watch.Same() && !c.complete) c.playing = andPlay;
}

void TweenRunner::Restart(std::uint32_t index, bool includeDelay) {
    TweenCore& c = pool_[index];
    if (c.killed) return;
    BumpTree(index);
    Rewind(index);
    if (includeDelay) {
        c.delayDone = false;
        c.elapsedDelay = 0;
    }
    c.playing = true;
}

}  // namespace engine::tween::detail
