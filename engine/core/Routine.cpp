/*
 * Drives coroutines frame by frame. An awaitable writes its wait into the promise of the routine
 * it suspends, and Tick later steps the entries whose wait is over. A routine awaited by another
 * hangs off its parent's promise, so the scheduler holds only the outermost one and Step works
 * down to the innermost. Finishing, being stopped and losing the owner all lead to Kill, which
 * frees the coroutine and leaves a dead entry until nothing is running.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Once this returns the coroutine goes to its final suspend, so a failed routine counts as
// finished and a parent awaiting it carries on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

namespace {
void Suspend(Routine::Handle h, RoutineWait::Kind kind, double until = 0) {
    auto& w = h.promise().wait;
    w.kind = kind;
    w.until = until;
    w.frame = Time::frameCount();
    w.predicate = nullptr;
}

bool WaitIsOver(const RoutineWait& w) {
    // Nothing resumes in the frame it suspended in: a wait always lasts at least a frame.
    if (Time::frameCount() <= w.frame && w.kind != RoutineWait::Kind::None) return false;
    switch (w.kind) {
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::GameTime: return Time::time() + Time::kEpsilon >= w.until;
        case RoutineWait::Kind::RealTime: return Time::unscaledTime() + Time::kEpsilon >= w.until;
        // An empty predicate counts as met, so the wait ends at the first step in a later frame.
        case RoutineWait::Kind::Until: return !w.predicate || w.predicate();
        // Step handles this kind itself, by stepping the child.
        case RoutineWait::Kind::Child: return false;
    }
    return true;
}
}  // namespace

bool Routine::await_suspend(Handle parent) {
    // Ownership must leave the awaited Routine here, or its destructor would destroy the child
    // while the parent still waits on it.
    Handle child = Release();
    child.resume();
    if (child.done()) {
        child.destroy();
        return false;  // the child finished at once: carry on without suspending
    }
    auto& p = parent.promise();
    p.child = child;
    p.wait = RoutineWait{};
    p.wait.kind = RoutineWait::Kind::Child;
    p.wait.frame = Time::frameCount();
    return true;
}

bool Routine::Step(Handle h) {
    auto& p = h.promise();
    if (p.wait.kind == RoutineWait::Kind::Child) {
        // If A awaits B and B awaits C, the end of C resumes B, and if B then ends, A resumes too,
        // all in one call.
        if (!p.child.done() && !Step(p.child)) return false;
        p.child.destroy();
        // Cleared before the resume below, which may store a new child here.
        p.child = {};
    } else if (!WaitIsOver(p.wait)) {
        return false;
    }
    p.wait = RoutineWait{};
    h.resume();
    return h.done();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Kind::GameTime, Time::time() + seconds_);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Kind::RealTime, Time::unscaledTime() + seconds_);
}
void NextFrame::await_suspend(Routine::Handle h) const { Suspend(h, RoutineWait::Kind::NextFrame); }
void WaitUntil::await_suspend(Routine::Handle h) {
    Suspend(h, RoutineWait::Kind::Until);
    h.promise().wait.predicate = std::move(predicate_);
}
void WaitWhile::await_suspend(Routine::Handle h) {
    Suspend(h, RoutineWait::Kind::Until);
    auto pred = std::move(predicate_);
    h.promise().wait.predicate = [pred] { return !pred || !pred(); };
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = ++nextId_;
    entry->owner = owner;
    // Without an owner this stays null, and OwnerGone then lets the routine run to its end.
    entry->ownerLive = owner ? owner->liveness() : nullptr;
    entry->handle = h;
    Entry* e = entry.get();
    entries_.push_back(std::move(entry));
    // The first run may stop, start or clear routines: entries stay in place until it is over.
    ++ticking_;
    e->running = true;
    h.resume();
    e->running = false;
    --ticking_;
    if (h.done() || e->stopRequested) {
        // A routine stopped during its first run still returns its id, though IsRunning is already
        // false for it; 0 is kept for one that finished.
        const RoutineId id = h.done() && !e->stopRequested ? 0 : e->id;
        Kill(*e);
        EraseDeadIfIdle();
        return id;
    }
    return e->id;
}

void RoutineScheduler::Kill(Entry& e) {
    if (e.dead) return;
    // Set before the destroy, because destructors of the routine's locals may call Stop and must
    // find this entry already dead.
    e.dead = true;
    if (e.handle) e.handle.destroy();
    e.handle = {};
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_) {
        if (e->id != id || e->dead) continue;
        if (e->running)
            e->stopRequested = true;  // destroyed when it next suspends
        else
            Kill(*e);
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_) {
        if (e->owner != owner || e->dead) continue;
        // A coroutine may only be destroyed while suspended, so a running one is just marked.
        if (e->running)
            e->stopRequested = true;
        else
            Kill(*e);
    }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (auto& e : entries_)
        if (e->id == id) return !e->dead && !e->stopRequested;
    return false;
}

bool RoutineScheduler::OwnerGone(const Entry& e) const {
    if (!e.ownerLive) return false;
    // The flag is checked first because owner may point to freed memory once it is false.
    if (!e.ownerLive->alive) return true;
    return !e.owner->gameObject()->activeInHierarchy();
}

void RoutineScheduler::Tick() {
    ++ticking_;
    // Routines started during this pass had their first run in Start, so they are first stepped in
    // the next Tick.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* e = entries_[i].get();
        if (e->dead) continue;
        if (OwnerGone(*e)) {
            Kill(*e);
            continue;
        }
        e->running = true;
        const bool finished = Routine::Step(e->handle);
        e->running = false;
        if (finished || e->stopRequested) Kill(*e);
    }
    --ticking_;
    EraseDeadIfIdle();
}

void RoutineScheduler::EraseDeadIfIdle() {
    // ticking_ counts nesting: a Start inside Tick takes it to 2 and back to 1, so nothing is
    // erased under Tick's loop.
    if (ticking_ == 0) std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

void RoutineScheduler::Clear() {
    // A routine that is running (it may be the one calling Clear) ends when it next suspends.
    for (auto& e : entries_)
        if (e->running)
            e->stopRequested = true;
        else
            Kill(*e);
    EraseDeadIfIdle();
}

// Includes running routines already asked to stop, which IsRunning reports as false.
size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->dead; }));
}

}  // namespace engine
