#pragma once
// A timeline of tweens and callbacks played as one tween: it loops, eases (Linear by
// default), pauses, completes and is killed as a whole. Parts are added before the sequence
// first steps; each nested tween captures its start value when the timeline first reaches
// it, so "rotate to A, then back to where it was" works as written.
//
//     tween::NewSequence()
//         .Append(tween::LocalRotate(t, endAngle, 0.5f))
//         .Append(tween::LocalRotate(t, startAngle, 0.5f))
//         .SetLoops(-1);
//
// A tween can join one sequence, only before it first steps; it then belongs to the sequence
// (its own Kill/Pause/... calls are ignored), its target still guards it (a destroyed target
// stops the whole sequence), and endless loops inside a sequence play once. Callbacks on the
// timeline run when playback crosses their time, forwards or (yoyo) backwards.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine::tween {

class Sequence final : public BasicTween<Sequence> {
public:
    /// An empty handle (not active). Make sequences with NewSequence().
    Sequence() = default;
    explicit Sequence(detail::TweenHandle handle) : BasicTween(handle) {}

    /// Adds `tween` at the end of the timeline.
    Sequence& Append(Tween tween);
    /// Adds `tween` at the same start as the last appended or inserted one.
    Sequence& Join(Tween tween);
    /// Adds `tween` at `atSeconds` from the start (the timeline grows when needed).
    Sequence& Insert(float atSeconds, Tween tween);
    /// Adds `seconds` of nothing at the end.
    Sequence& AppendInterval(float seconds);
    /// Adds `seconds` of nothing at the start (everything already added moves later).
    Sequence& PrependInterval(float seconds);
    /// Runs `callback` when playback reaches the current end of the timeline.
    Sequence& AppendCallback(std::function<void()> callback);
    /// Runs `callback` when playback reaches `atSeconds`.
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    operator Tween() const { return Tween(handle_); }
};

extern template class BasicTween<Sequence>;

/// A new, empty sequence; it starts playing at the next tween step.
Sequence NewSequence();

}  // namespace engine::tween
