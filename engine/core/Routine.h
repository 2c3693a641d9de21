#pragma once
// Routines: C++20 coroutines owned by the component that starts them, resumed once per frame
// by the scene's scheduler after Update.
//
//   Routine IEBlink() {
//       co_await WaitForSeconds(0.5f);        // game time: stands still at time scale 0
//       co_await WaitForSecondsRealtime(1);   // real time
//       co_await NextFrame();
//       auto ready = [this] { return loaded; };   // build lambdas as named locals first
//       co_await WaitUntil(ready);
//       co_await IEOther();                   // runs the other routine to its end
//   }
//   StartCoroutine(IEBlink());
//
// A routine stops when its owner is destroyed or its object becomes inactive, or through
// StopCoroutine / StopAllCoroutines. Parameters are copied into the routine; references and
// lambda captures of a temporary closure dangle (g++ 12), so pass values.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct Liveness;
}
class Component;

struct RoutineWait {
    enum class Kind { None, NextFrame, GameTime, RealTime, Until, Child };
    Kind kind = Kind::None;
    double until = 0;
    std::int64_t frame = 0;  // frame in which the routine suspended
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;
        ~promise_type() {
            if (child) child.destroy();
        }
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(h_, {}); }
    bool IsValid() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it as a child: it starts at once, and the awaiting routine goes on
    // when the child ends (in the same frame).
    bool await_ready() const noexcept { return !h_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

    /// Advances a routine whose wait is over; true when it has finished.
    static bool Step(Handle h);

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

class WaitForSeconds {
public:
    explicit WaitForSeconds(double seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    double seconds_;
};

class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(double seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    double seconds_;
};

class NextFrame {
public:
    NextFrame() {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool await_ready() const { return predicate_ && predicate_(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    std::function<bool()> predicate_;
};

class WaitWhile {
public:
    explicit WaitWhile(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool await_ready() const { return !predicate_ || !predicate_(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    std::function<bool()> predicate_;
};

/// Identifies a started routine for StopCoroutine; 0 means none.
using RoutineId = std::uint64_t;

/// Runs the routines of one scene.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    /// Runs the routine up to its first wait; 0 if it finished at once.
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineId id) const;
    /// Resumes every routine whose wait is over.
    void Tick();
    /// Stops every routine; safe from inside a routine (that one ends at its next wait).
    void Clear();
    size_t Count() const;

private:
    struct Entry {
        RoutineId id;
        const Component* owner;
        std::shared_ptr<detail::Liveness> ownerLive;
        Routine::Handle handle;
        bool running = false;
        bool stopRequested = false;
        bool dead = false;
    };
    void Kill(Entry& e);
    /// Drops finished entries unless a routine is running (its entry must stay where it is).
    void EraseDeadIfIdle();
    bool OwnerGone(const Entry& e) const;
    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 0;
    int ticking_ = 0;
};

}  // namespace engine
