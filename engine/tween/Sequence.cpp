/*
 * Assembles a timeline of child tweens and callbacks inside a pooled TweenCore that is looked up
 * by handle on each call. Two cursors steer placement: duration is where Append continues, and
 * lastItemStart is where Join lines up. The chained methods lead to AddTween, AddCallback or a
 * direct shift of the times, and those refuse changes once the sequence has started or been
 * nested. A refused call still returns the sequence, so a chain carries on without that part.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/detail/TweenManager.h"

namespace engine::tween {

using detail::SequenceItem;
using detail::TweenCore;
using detail::TweenManager;

namespace {

// The sequence if parts may still be added to it.
TweenCore* OpenSequence(detail::TweenHandle handle) {
    TweenCore* s = TweenManager::Get().Resolve(handle);
    if (!s) return nullptr;
    if (s->started || s->nested) {
        Log::Error(
            "Sequence: parts can only be added before it first steps, and not once it is inside another "
            "sequence; ignored");
        return nullptr;
    }
    return s;
}

void InsertItem(TweenCore& s, SequenceItem item) {
    // Kept in order of start time (in order of adding among equal starts).
    const auto at = std::upper_bound(s.more().items.begin(), s.more().items.end(), item.start,
                                     [](double t, const SequenceItem& i) { return t < i.start; });
    s.more().items.insert(at, std::move(item));
}

void AddTween(detail::TweenHandle sequence, double at, Tween tween) {
    TweenCore* s = OpenSequence(sequence);
    if (!s) return;
    TweenCore* c = TweenManager::Get().Resolve(tween.handle());
    if (!c) {
        Log::Error("Sequence: the tween to add has already ended (or was never made); ignored");
        return;
    }
    // A tween has a single parent, so one already nested or running is refused, as is adding the
    // sequence to itself.
    if (c == s || c->nested || c->started) {
        Log::Error("Sequence: a tween joins one sequence, before it first steps; ignored");
        return;
    }
    // Guard: the timeline needs each part's length now.
    if (c->speedBased) {
        Log::Error("Sequence: a speed-based tween cannot join a sequence; it plays its speed as seconds");
        c->speedBased = false;
    }
    if (c->IsInfinite()) {
        Log::Warning("Sequence: endless loops inside a sequence play once");
        // Must happen before the length is worked out below, since an endless part has no end to
        // place on the timeline.
        c->loops = 1;
    }
    // From here on, if the child is itself a sequence, OpenSequence rejects further parts for it,
    // so the length recorded below stays valid.
    c->nested = true;
    c->more().parent = sequence.index;
    c->playing = true;
    // A 2 second tween with 3 loops and a delay of 1, added at 4, runs from 5 to 11.
    const double length = c->duration <= 0 ? 0.0 : c->duration * c->loops;
    const double start = std::max(0.0, at) + c->delay;
    SequenceItem item;
    item.start = start;
    item.end = start + length;
    item.child = tween.handle().index;
    const double end = item.end;
    InsertItem(*s, std::move(item));
    // A part inserted inside the existing timeline must not shorten it.
    s->duration = std::max(s->duration, end);
    // Stored without the delay, so a joined tween lines up with the requested time and applies
    // only its own delay.
    s->more().lastItemStart = std::max(0.0, at);
}

void AddCallback(detail::TweenHandle sequence, double at, std::function<void()> callback) {
    TweenCore* s = OpenSequence(sequence);
    if (!s) return;
    SequenceItem item;
    // A callback has no length. It leaves lastItemStart alone, so a Join after it still lines up
    // with the tween added before.
    item.start = item.end = std::max(0.0, at);
    item.callback = std::move(callback);
    InsertItem(*s, std::move(item));
    s->duration = std::max(s->duration, std::max(0.0, at));
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
    // The lookup here only reads the current end; AddTween checks whether the sequence is still
    // open.
    if (TweenCore* s = TweenManager::Get().Resolve(handle_)) AddTween(handle_, s->duration, tween);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (TweenCore* s = TweenManager::Get().Resolve(handle_))
        AddTween(handle_, s->more().lastItemStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    AddTween(handle_, atSeconds, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A gap needs no item: moving the end is enough to make the next Append start later.
    if (TweenCore* s = OpenSequence(handle_)) s->duration += std::max(0.f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenCore* s = OpenSequence(handle_);
    if (!s || seconds <= 0) return *this;
    // Shifting every item by the same amount keeps the list sorted, so nothing is inserted again.
    for (SequenceItem& item : s->more().items) {
        item.start += seconds;
        item.end += seconds;
    }
    s->duration += seconds;
    // Moves along with the items, so a later Join still meets the same tween.
    s->more().lastItemStart += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenCore* s = TweenManager::Get().Resolve(handle_))
        AddCallback(handle_, s->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    AddCallback(handle_, atSeconds, std::move(callback));
    return *this;
}

Sequence NewSequence() {
    auto& manager = TweenManager::Get();
    const detail::TweenHandle handle = manager.CreateRoot();
    // Marked before the handle is handed out, so no caller sees it as a plain tween.
    manager.pool()[handle.index].isSequence = true;
    return Sequence(handle);
}

}  // namespace engine::tween
