#pragma once
// Internal: how a tween's time moves. Steps play a root tween forward (delay, loops,
// callbacks); control calls jump it; sequences pass their timeline on to their parts.
#include <cstdint>

#include "engine/core/ViewCull.h"
#include "engine/tween/detail/TweenPool.h"

namespace engine::tween::detail {

class TweenRunner {
public:
    explicit TweenRunner(TweenPool& pool) : pool_(pool) {}

    /// One update of a root tween by `deltaTime` seconds of its clock.
    void Step(std::uint32_t index, double deltaTime);
    /// Step, for a pass over many root tweens: the common step (playing on inside the current
    /// loop) is done in place, and decorations ask `sight`, read at the first that needs it.
    /// Returns true when the step was a decoration's common step out of view (it wrote nothing).
    bool StepInPass(std::uint32_t index, double deltaTime, const ViewCull::Sight*& sight);
    /// `steps` steps of `deltaTime` each, taken as though the tween stood out of view all along:
    /// the same sums of time and loop ends as those steps, nothing written. Only for tweens that
    /// run no callback on the way (the manager's parked decorations).
    void StepUnseen(std::uint32_t index, double deltaTime, std::int64_t steps);

    void Kill(std::uint32_t index, bool complete);
    void Complete(std::uint32_t index);
    void Goto(std::uint32_t index, double seconds, bool andPlay);
    void Restart(std::uint32_t index, bool includeDelay);
    /// Ends the tween (and the sequence it belongs to) without callbacks: its target is gone.
    void Drop(std::uint32_t index);

    /// Seconds of all loops: 0 for instant tweens, infinity for endless ones.
    static double TotalDuration(const TweenCore& core);
    /// The loop `position` falls in (clamped to the last loop).
    static std::int64_t LoopAt(const TweenCore& core, double position);

private:
    /// Plays `index` to `target` seconds into its loops. `callbacks` runs the step callbacks
    /// on the way; `completion` runs OnComplete (and the auto-kill) on reaching the end.
    /// Returns false when a callback took the tween over (the caller must stop).
    bool Move(std::uint32_t index, double target, bool callbacks, bool completion);
    /// Move's general case (starting, loop ends, completion, going back), kept out of line so
    /// the common step stays small.
    [[gnu::noinline]] bool MoveFully(std::uint32_t index, double target, bool callbacks, bool completion);
    bool MoveBackward(std::uint32_t index, double target, bool callbacks);
    bool ApplyAt(std::uint32_t index, std::int64_t loop, double loopPosition, bool callbacks);
    /// ApplyAt for tweens that are not sequences, once their loop is prepared.
    static bool ApplyPlugin(TweenCore& core, std::int64_t loop, double loopPosition, bool callbacks);
    /// ApplyPlugin once the tween is known to show.
    static bool WritePlugin(TweenCore& core, std::int64_t loop, double loopPosition, bool callbacks);
    /// A decoration out of view in a regular step (not its last): it writes nothing.
    static bool ShowsNothing(const TweenCore& core, bool callbacks);
    /// A decoration (cullAt set) whose place is out of the main camera's view.
    static bool OutOfView(const TweenCore& core);
    bool MoveChildren(std::uint32_t index, double from, double to, bool callbacks);
    bool MoveChild(std::uint32_t sequence, const SequenceItem& item, double localTime, bool callbacks);
    bool RunItemCallback(TweenCore& sequence, SequenceItem& item);
    /// Winds every part back to its start value (latest first) and marks the timeline rewound.
    void RewindChildren(std::uint32_t index);
    void PrepareLoop(std::uint32_t index, std::int64_t loop);
    void Rewind(std::uint32_t index);
    void Startup(TweenCore& core);
    /// Makes every step in progress on this tween or its parts stop (a control call took over).
    void BumpTree(std::uint32_t index);
    void InvalidateTree(std::uint32_t index);
    std::uint32_t RootOf(std::uint32_t index);

    TweenPool& pool_;
};

}  // namespace engine::tween::detail
